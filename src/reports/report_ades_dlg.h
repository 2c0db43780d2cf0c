// CReportADESDlg, the logic of the ADES report window.
#pragma once

#include "reports/report_text_dlg.h"

class CReportADESDlg : public CReportTextDlg {
 public:
  CReportADESDlg() : CReportTextDlg(REPORT_FORMAT_ADES) {}
};
