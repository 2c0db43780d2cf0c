/*
 * Fetches a small text file over HTTPS and compares the build number in it with a fixed threshold.
 * StartUpdateCheck hands copies of the host and path to a worker, which saves the answer in the
 * application-data folder and posts MSG_JOB_FINISHED. HandleMessage then calls ShowVersionInfo,
 * which reads that saved file, so the file on disk is the only thing passed from the download to
 * the display. Lines for the log view travel as MSG_LOG_TEXT messages back to the same object,
 * where they get their time stamp.
 */
#include "core/check_updates_dlg.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "core/app_data_paths.h"
#include "core/debug_log.h"
#include "core/local_time_stamp.h"
#include "core/file_utils.h"
#include "core/https_transfers.h"
#include "core/message_codes.h"
#include "core/service_hosts.h"
#include "core/status_log.h"
#include "platform/dispatch.h"

namespace {

constexpr size_t kMaxVersionTextLength = 254;

std::string ResponseFilePath() { return GetAppDataDir() + "/" + kVersionResponseFile; }

// The integer at the start of the line (after blanks); 0 when it does not start with one.
int LeadingInteger(const std::string& line) {
  // strtol stops at the first character that is not a digit and saturates on overflow; the clamps
  // then keep a value too large for int from wrapping into a small or negative one.
  const long value = std::strtol(line.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// getline removes only the line feed, so a file with CR LF line ends would otherwise show a
// carriage return inside the brackets.
void StripCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

CCheckUpdatesDlg::CCheckUpdatesDlg(CheckUpdatesView* view) : m_pView(view) {
  CopyTextBounded(m_szHost, MakerDownloadHost().c_str(), sizeof m_szHost);
  CopyTextBounded(m_szRemotePath, kLatestVersionPath, sizeof m_szRemotePath);
}

void CCheckUpdatesDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_JOB_FINISHED) {
    ShowVersionInfo();
    return;
  }
  if (code != MSG_LOG_TEXT) return;
  // The text is taken over before the view is checked, so it is released even when there is no
  // view to show it.
  const auto text = TakeMessageText(wParam);
  if (!m_pView || !text) return;
  if (lParam == 1) {
    m_pView->AddText(text.get());
    return;
  }
  m_pView->AddText(LocalLogTimeStamp());
  m_pView->AddText(text.get());
  m_pView->AddText("\r\n");
  m_pView->ScrollToBottom();
}

void CCheckUpdatesDlg::StartUpdateCheck() {
  if (m_szHost[0] == '\0') {
    AddOutputLine(kNoUpdateSourceText);
    return;
  }
  *m_busy = true;
  // The worker gets its own strings, a handle and the shared flag instead of the raw object
  // pointer, so it does not depend on the object's members while downloading.
  platform::DispatchAsync([host = std::string(m_szHost), path = std::string(m_szRemotePath),
                           notify = WndHandle(this), busy = m_busy] {
    DownloadVersionInfo(host, path, notify);
    *busy = false;
  });
}

bool CCheckUpdatesDlg::DownloadVersionInfo(const std::string& host, const std::string& remotePath, WndHandle notify) {
  const std::string localPath = ResponseFilePath();
  WriteDebugLog("szRemotePath=[" + remotePath + "]");
  int status = 0;
  char errText[kHttpErrorTextSize];
  const bool ok = HttpDownload(host.c_str(), 443, remotePath.c_str(), localPath.c_str(), &status, errText);
  if (ok) {
    // The result is announced by message, so the worker does not touch the view itself.
    notify.Deliver(MessageEnvelope::Plain(MSG_JOB_FINISHED, 0, 0), MessageDelivery::kPost);
  } else {
    AddStatus("DownloadVersionInfo: Failed to download file.", true);
  }
  return ok;
}

void CCheckUpdatesDlg::ShowVersionInfo() {
  std::ifstream in(ResponseFilePath(), std::ios::binary);
  if (!in) {
    AddOutputLine("Unable to open response file.");
    return;
  }
  std::string version;
  std::string buildLine;
  std::getline(in, version);
  // The first line is the version to show, the second the build number. A missing second line
  // stays empty and counts as 0.
  std::getline(in, buildLine);
  in.close();
  StripCarriageReturn(version);
  if (version.size() > kMaxVersionTextLength) version.resize(kMaxVersionTextLength);
  StripCarriageReturn(buildLine);
  AddOutputLine(std::string("Current version=[") + kRunningVersion + "]");
  AddOutputLine(" Latest version=[" + version + "]");
  // The verdict rests on the build number alone, not on the version text: 13891 reports a newer
  // version, 13890 reports up-to-date.
  if (LeadingInteger(buildLine) >= kNewerBuildThreshold) {
    AddOutputLine("A newer version is available.");
    AddOutputLine(std::string("Please visit ") + kProductWebSite + " for more details.");
  } else {
    AddOutputLine("Current installed version is up-to-date.");
  }
}

void CCheckUpdatesDlg::AddOutputLine(const std::string& text) {
  // The 0 selects the time-stamped form in HandleMessage, which also adds the line end and scrolls
  // down.
  SendMessage(MSG_LOG_TEXT, MessagePayload::Text(text), 0);
}
