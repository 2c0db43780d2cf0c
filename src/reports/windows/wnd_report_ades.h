// WndReportADES, the ADES report window; its logic is CReportADESDlg.
#pragma once

#include "reports/report_ades_dlg.h"
#include "reports/windows/wnd_report_text.h"

// Binds the shared report text window to CReportADESDlg; the static_cast in getDlgReportADES is
// valid only because makeLogic creates exactly that type, and it gives null before load and after
// close.
class WndReportADES : public WndReportText {
  Q_OBJECT

 public:
  using WndReportText::WndReportText;
  CReportADESDlg* getDlgReportADES() const { return static_cast<CReportADESDlg*>(logic()); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(getDlgReportADES()); }
  MyTextView* txtReport() const { return textView(); }

 protected:
  std::unique_ptr<CReportTextDlg> makeLogic() const override { return std::make_unique<CReportADESDlg>(); }
};
