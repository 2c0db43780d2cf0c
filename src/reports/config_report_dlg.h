// The logic of the report parameters window: its own copy of the record and the checks of the
// typed values before they are saved.
#pragma once

#include <string>

#include "core/wnd.h"
#include "reports/obs_persons_involved.h"

class ReportHost;

// The texts of the window's fields, as typed.
struct REPORT_PARAMETER_TEXTS {
  std::string submitter;
  std::string observers;
  std::string measurers;
  std::string emailALCDEF;
  std::string emailAC2;
  std::string omitFluxThreshold;
  std::string omitMedianMagThreshold;
};

// The number of characters (UTF-8 code points) of a text.
int CountTextCharacters(const std::string& text);

// What the logic asks of its window: show the record again. Main thread.
class ReportParametersView {
 public:
  virtual ~ReportParametersView() = default;
  virtual void UpdateControls() = 0;
};

class CConfigReportDlg : public CWnd {
 public:
  // Starts from the defaults; call ReadRecord for what the settings file holds.
  CConfigReportDlg();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  OBS_PERSONS_INVOLVED& Record() { return m_record; }
  // Re-reads the record from the settings file.
  void ReadRecord();
  // Checks the texts in the window's order and copies each accepted one into the record; stops at
  // the first text out of its limits with an "Error" alert naming the field. Then reads both
  // thresholds (no number gives 0, a negative value 0). False when a text was refused.
  bool ValidateInput(const REPORT_PARAMETER_TEXTS& texts);
  // The OK button: validates, saves the record and makes the host re-read its copy. False, with
  // nothing saved, when a text was refused.
  bool Apply(const REPORT_PARAMETER_TEXTS& texts);
  // Re-reads the record and has the window show it (the active observatory profile changed).
  void RefreshContents();
  // The window (not owned); null while there is none.
  void SetView(ReportParametersView* view) { m_pView = view; }
  // The host told of saved parameters (not owned; null: none).
  void SetReportHost(ReportHost* host) { m_reportHost = host; }

 private:
  OBS_PERSONS_INVOLVED m_record;
  ReportHost* m_reportHost = nullptr;
  ReportParametersView* m_pView = nullptr;
};
