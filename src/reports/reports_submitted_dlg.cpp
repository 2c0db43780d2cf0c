// The submitted-reports browser's logic.
#include "reports/reports_submitted_dlg.h"

#include "core/file_utils.h"
#include "reports/report_archive.h"

// Fills the table from the archive folder and shows the selected file's text. Table and m_reports
// share one order, so a selected index picks its record directly.
void CReportsSubmittedDlg::LoadReportList() {
  m_reports = ListSubmittedReports(ReportArchiveDir());
  if (m_pView) m_pView->SetReportRows(m_reports);
}

void CReportsSubmittedDlg::ShowSelectedReport() {
  if (!m_pView) return;
  const int index = m_pView->SelectedReportIndex();
  // Covers -1, the answer for no selection.
  if (index < 0 || index >= static_cast<int>(m_reports.size())) return;
  std::string text;
  if (!ReadTextFile(m_reports[static_cast<size_t>(index)].path, text)) text = kCannotOpenReportText;
  m_pView->SetContentsText(text);
}
