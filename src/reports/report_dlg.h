// CReportDlg, the logic of the MPC 1992 report window, with the header rewrite the submission
// window uses for the acknowledgement lines.
#pragma once

#include <string>
#include <string_view>

#include "reports/report_text_dlg.h"

// The MPC 1992 header with one line set: right after the first line that begins with "NUM " comes
// key + value + CR LF, and every line beginning with key is dropped (both compared without regard
// to case). A text without a "NUM " line only loses its key lines. Lines keep their line ends;
// blank lines stay with the line before them.
std::string RewriteReportHeaderLine(std::string_view text, std::string_view key, std::string_view value);

class CReportDlg : public CReportTextDlg {
 public:
  CReportDlg() : CReportTextDlg(REPORT_FORMAT_MPC1992) {}
  // Rewrites the text in the window (RewriteReportHeaderLine).
  void SetHeaderLine(const char* key, const char* value);
};
