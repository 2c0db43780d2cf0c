// CReportTextDlg, what the two report windows' logic classes share: the report file they show,
// loading it into the window's text, and copying, saving and submitting what the text holds then
// (the user's edits included).
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "reports/report_sources.h"
#include "reports/report_text_view.h"

class CReportTextDlg : public CWnd {
 public:
  explicit CReportTextDlg(int submitFormat) : m_submitFormat(submitFormat) {}
  // Neither report window takes messages.
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's text (not owned; null detaches it).
  void SetView(ReportTextView* view) { m_pView = view; }

  void SetReportPath(const std::string& path) { m_reportPath = path; }
  const std::string& GetReportPath() const { return m_reportPath; }
  // Reads the whole file at the report path into the text; a file that cannot be read changes
  // nothing. Whether it was read.
  bool LoadReport();
  // The text as it stands now (with the user's edits).
  std::string GetReportText() const;
  void SetReportText(const std::string& text);
  bool IsReportEmpty() const { return GetReportText().empty(); }
  // Puts the text on the clipboard, then "Copied OK".
  void CopyToClipboard();
  // Writes the text, exactly, to the file the save panel names; false when cancelled or failed
  // (the failure after an error box).
  bool SaveToFile();
  // Opens the submission window for this window's format.
  void SendToMPC();
  int GetSubmitFormat() const { return m_submitFormat; }

 private:
  std::string m_reportPath;
  std::string m_content;  // the loaded file while no view shows it
  ReportTextView* m_pView = nullptr;
  int m_submitFormat;
};
