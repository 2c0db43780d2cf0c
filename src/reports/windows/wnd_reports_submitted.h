// WndReportsSubmitted, the submitted-reports browser: a table of the archived reports ("Num",
// "Date"; a header click sorts) and the text of the selected one, over a CReportsSubmittedDlg.
#pragma once

#include <QPointer>
#include <QTableWidget>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "reports/reports_submitted_dlg.h"

class WndReportsSubmitted : public MyWindowController, public ReportsSubmittedView {
  Q_OBJECT

 public:
  explicit WndReportsSubmitted(std::string windowNibName);
  ~WndReportsSubmitted() override;
  void doClose() override;
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgReportsSubmitted()); }
  CReportsSubmittedDlg* getDlgReportsSubmitted() const { return m_pDlg.get(); }

  // ReportsSubmittedView.
  void SetReportRows(const std::vector<SUBMITTED_REPORT_MPC>& records) override;
  int SelectedReportIndex() const override;
  void SetContentsText(const std::string& text) override;

  QTableWidget* tblReports() const { return m_tblReports; }
  MyTextView* txtContents() const { return m_txtContents; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CReportsSubmittedDlg> m_pDlg;
  QPointer<QTableWidget> m_tblReports;
  QPointer<MyTextView> m_txtContents;
};
