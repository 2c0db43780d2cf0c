// WndReport, the MPC 1992 report window; its logic is CReportDlg.
#pragma once

#include "reports/report_dlg.h"
#include "reports/windows/wnd_report_text.h"

// Binds the shared report text window to CReportDlg: makeLogic creates that type, which is what
// makes the static_cast in getDlgReport valid, so the two must change together.
class WndReport : public WndReportText {
  Q_OBJECT

 public:
  using WndReportText::WndReportText;
  CReportDlg* getDlgReport() const { return static_cast<CReportDlg*>(logic()); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgReport()); }
  MyTextView* txtReportMPC() const { return textView(); }

 protected:
  std::unique_ptr<CReportTextDlg> makeLogic() const override { return std::make_unique<CReportDlg>(); }
};
