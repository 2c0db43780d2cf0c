// CReportsSubmittedDlg, the logic of the submitted-reports browser: the list of archived reports
// and the text of the one selected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "reports/submitted_reports.h"

// What the browser's logic asks of its window: the table rows and the text view.
class ReportsSubmittedView {
 public:
  virtual ~ReportsSubmittedView() = default;
  // Replaces the table's rows: one per record, numbered from 1 in list order.
  virtual void SetReportRows(const std::vector<SUBMITTED_REPORT_MPC>& records) = 0;
  // The record index of the first selected row, -1 when none.
  virtual int SelectedReportIndex() const = 0;
  virtual void SetContentsText(const std::string& text) = 0;
};

constexpr const char* kNoReportSelectedText = "<No report selected>\r\n";
constexpr const char* kCannotOpenReportText = "<Error: Cannot open selected file.>\r\n";

class CReportsSubmittedDlg : public CWnd {
 public:
  // view is not owned and may be null.
  explicit CReportsSubmittedDlg(ReportsSubmittedView* view) : m_pView(view) {}
  void HandleMessage(int, int64_t, int64_t) override {}

  // Lists every file below the archive folder of the application-data folder, newest first.
  void LoadReportList();
  // Shows the first selected report's text, or the error line when it cannot be read.
  void ShowSelectedReport();
  const std::vector<SUBMITTED_REPORT_MPC>& Reports() const { return m_reports; }

 private:
  std::vector<SUBMITTED_REPORT_MPC> m_reports;
  ReportsSubmittedView* m_pView = nullptr;
};
