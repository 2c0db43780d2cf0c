// The shared operations of the report windows' logic.
#include "reports/report_text_dlg.h"

#include <span>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_box.h"

// Moves report text between a file, the window's view and the outside. While a view is attached it
// is the source of the text, so user edits reach the clipboard and the saved file; m_content
// serves only without one. Saving and submitting need a view, because it supplies the path and the
// submission window.
bool CReportTextDlg::LoadReport() {
  std::string text;
  if (m_reportPath.empty() || !ReadTextFile(m_reportPath, text)) return false;
  SetReportText(text);
  return true;
}

std::string CReportTextDlg::GetReportText() const { return m_pView ? m_pView->GetReportViewText() : m_content; }

void CReportTextDlg::SetReportText(const std::string& text) {
  // Kept even when a view shows the text, so GetReportText still has the loaded text once the view
  // is detached.
  m_content = text;
  if (m_pView) m_pView->SetReportViewText(text);
}

void CReportTextDlg::CopyToClipboard() {
  if (m_pView) m_pView->PutTextOnClipboard(GetReportText());
  MessageBox("Info", "Copied OK", MessageBoxStyle::kInfo);
}

bool CReportTextDlg::SaveToFile() {
  if (!m_pView) return false;
  const std::optional<std::string> path = m_pView->ChooseReportSavePath();
  if (!path) return false;
  const std::string text = GetReportText();
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!WriteFileAtomic(*path, bytes)) {
    MessageBox("Error", "Could not open file for writing", MessageBoxStyle::kCritical);
    return false;
  }
  return true;
}

void CReportTextDlg::SendToMPC() {
  if (m_pView) m_pView->OpenReportSubmission(m_submitFormat);
}
