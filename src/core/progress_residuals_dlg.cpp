// The residuals progress window's logic.
#include "core/progress_residuals_dlg.h"

#include <algorithm>

void CProgressResidualsDlg::Init() {
  if (m_pView) {
    m_pView->SetBarRange(0, 1);
    m_pView->SetBarValue(0);
  }
  SetAborting(false);
}

void CProgressResidualsDlg::SetAborting(bool aborting) {
  m_bAbort = aborting;
  if (m_pView) m_pView->SetAbortingVisible(aborting);
}

void CProgressResidualsDlg::SetProgress(int index, int count) {
  if (!m_pView) return;
  const int shown = std::min(index, count);
  m_pView->SetBarRange(0, count);
  m_pView->SetBarValue(shown);
  m_pView->SetProgressText(std::to_string(shown + 1) + "/" + std::to_string(count));
}
