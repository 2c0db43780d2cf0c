/*
 * Keeps the latest progress text and a cancel flag, forwarding both when connected.
 */
#include "astrometry/progress_vizier_dlg.h"

void CProgressVizierDlg::SetProgress(const std::string& text) {
  m_text = text;
  if (m_pView) m_pView->SetProgressText(text);
}

void CProgressVizierDlg::OnCancel() {
  m_bShouldAbort = true;
  if (m_onCancel) m_onCancel();
}
