// CSendReportDlg, the logic of the submission window: the acknowledgement fields and target
// settings, the duplicate question, and the submission on a worker with its log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/wnd.h"
#include "reports/send_report_host.h"
#include "reports/send_report_view.h"
#include "reports/settings_send_report.h"

// Sends text to the window as a time-stamped log line.
void SendLogLine(CWnd* window, const std::string& text);

class CSendReportDlg : public CWnd {
 public:
  // view and host are not owned; either may be null.
  CSendReportDlg(SendReportView* view, SendReportHost* host);

  // MSG_LOG_TEXT and MSG_OBS_LIST_REFRESH; other codes are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // 100 MPC 1992 or 200 ADES: reads the settings, takes the AC2 address of the report parameters
  // and fills the fields and pop-ups.
  void SetReportFormat(int format);
  void OnSelChangeTargetType(int row);
  void OnSelChangeMode(int mode);
  // The Send button: checks the report, asks about placeholder report people, checks the fields,
  // asks about duplicates, starts the submission.
  void OnSend();

  bool IsBusy() const { return m_busy; }
  int GetReportFormat() const { return m_reportFormat; }
  const SETTINGS_SEND_REPORT& Settings() const { return *m_settings; }
  const std::string& Host() const { return m_host; }
  void SetHost(const std::string& host) { m_host = host; }

 private:
  void StartSubmission(std::vector<std::pair<std::string, std::string>> fields);
  void LogLine(const std::string& text);

  std::unique_ptr<SETTINGS_SEND_REPORT> m_settings;
  std::string m_host;
  // From the start of a submission until its end message is handled (main thread).
  bool m_busy = false;
  int m_reportFormat = -1;
  SendReportView* m_pView = nullptr;
  SendReportHost* m_pHost = nullptr;
};
