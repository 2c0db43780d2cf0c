// The log-file window's logic.
#include "core/log_file_dlg.h"

// Holds one text until UpdateText shows it; an empty text still counts as present.
void CLogFileDlg::SetText(const char* bytes, size_t length) {
  m_text.emplace(bytes && length > 0 ? std::string(bytes, length) : std::string());
}

void CLogFileDlg::UpdateText() {
  if (m_text && m_pView) m_pView->ShowLogText(*m_text);
}
