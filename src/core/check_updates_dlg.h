// The update check: downloads the latest-version file from the maker's download host on a worker
// and says in the log view of its window whether a newer build exists.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/check_updates_view.h"
#include "core/wnd.h"

constexpr const char* kRunningVersion = "13.8.9";
// A latest-version file whose build number is this or more names a newer version.
constexpr int kNewerBuildThreshold = 13891;
constexpr const char* kLatestVersionPath = "/version/latest_version_macintosh.txt";
// The downloaded copy in the application-data folder, replaced by each check.
constexpr const char* kVersionResponseFile = "response_version_info.txt";
constexpr const char* kNoUpdateSourceText = "No update source is set (NORVEX_DOWNLOAD_HOST).";

class CCheckUpdatesDlg : public CWnd {
 public:
  // Takes the host from MakerDownloadHost() and the remote path kLatestVersionPath; view (not
  // owned, may be null) is the window's log view.
  explicit CCheckUpdatesDlg(CheckUpdatesView* view);

  // MSG_LOG_TEXT (wParam a text it frees; lParam 1 plain, 0 time-stamped line) and
  // MSG_JOB_FINISHED (ShowVersionInfo); other messages are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Runs DownloadVersionInfo on the global pool; busy until it has finished. Without a download
  // host it only says so in the log view.
  void StartUpdateCheck();
  bool IsBusy() const { return *m_busy; }

  // Downloads remotePath from host into the response file. Success posts MSG_JOB_FINISHED to
  // notify; failure adds "DownloadVersionInfo: Failed to download file." to the status log.
  static bool DownloadVersionInfo(const std::string& host, const std::string& remotePath, WndHandle notify);
  // Reads the response file and writes the current and latest versions and the verdict as
  // time-stamped lines.
  void ShowVersionInfo();
  // A time-stamped line in the log view, sent to this object as MSG_LOG_TEXT.
  void AddOutputLine(const std::string& text);

  const char* Host() const { return m_szHost; }
  const char* RemotePath() const { return m_szRemotePath; }

 private:
  char m_szHost[256] = {};
  char m_szRemotePath[256] = {};
  // Shared with the worker, which clears it when done even if this object is gone by then.
  std::shared_ptr<std::atomic<bool>> m_busy = std::make_shared<std::atomic<bool>>(false);
  CheckUpdatesView* m_pView = nullptr;
};
