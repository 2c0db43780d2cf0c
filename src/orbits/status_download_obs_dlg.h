// CStatusDownloadObsDlg, the logic of the download-status window: a status text with a running
// count, a progress bar and the abort flag that long download jobs read.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/wnd.h"

class StatusDownloadObsView {
 public:
  virtual ~StatusDownloadObsView() = default;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetProgress(int percent) = 0;
};

class CStatusDownloadObsDlg : public CWnd {
 public:
  explicit CStatusDownloadObsDlg(StatusDownloadObsView& view) : m_view(view) {}

  // MSG_DOWNLOAD_STATUS: wParam 0 percentage, 1 a new text (freed here), 2 item number, 3 total.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;
  // The abort button; nothing clears the flag while the window lives.
  void OnAbort() { m_aborted = true; }
  bool IsAborted() const { return m_aborted.load(); }

  const std::string& StatusText() const { return m_status; }
  int32_t Current() const { return m_current; }
  int32_t Total() const { return m_total; }

 private:
  void ShowCounts();

  StatusDownloadObsView& m_view;
  std::string m_status;
  int32_t m_current = 0;
  int32_t m_total = 1;
  std::atomic<bool> m_aborted{false};
};
