// The command-syntax window's logic.
#include "automation/cmd_syntax_dlg.h"

void CCmdSyntaxDlg::SetText(const char* text) {
  if (text) {
    m_text.emplace(text);
  } else {
    m_text.reset();
  }
  UpdateText();
}

void CCmdSyntaxDlg::UpdateText() {
  if (m_pView) m_pView->ShowCmdText(m_text ? *m_text : std::string());
}
