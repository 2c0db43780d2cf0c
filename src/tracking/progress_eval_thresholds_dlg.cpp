// The threshold-evaluation progress window's logic.
#include "tracking/progress_eval_thresholds_dlg.h"

// Keeps the progress value and text and passes them on to the view when there is one, until an
// abort makes SetText and SetValue do nothing. Nothing clears the abort flag, not even
// InitProgress, so an aborted window stays aborted.
void CProgressEvalThresholdsDlg::InitProgress() {
  m_nValue = 0;
  if (m_pView == nullptr) return;
  m_pView->SetBarRange(0, 100);
  m_pView->SetBarValue(0);
}

void CProgressEvalThresholdsDlg::SetText(const std::string& text) {
  if (m_bAborted) return;
  m_szText = text;
  if (m_pView != nullptr) m_pView->SetProgressText(text);
}

void CProgressEvalThresholdsDlg::SetValue(int percent) {
  if (m_bAborted) return;
  m_nValue = percent;
  if (m_pView != nullptr) m_pView->SetBarValue(percent);
}

void CProgressEvalThresholdsDlg::OnAbort() {
  if (m_bAborted) return;
  // Set before the callback runs, so progress reported from inside it is already ignored and a
  // nested or second abort does not call it again.
  m_bAborted = true;
  if (m_abort) m_abort();
  // Stored and shown directly, since SetText now returns without effect.
  m_szText = "Aborting...";
  if (m_pView != nullptr) m_pView->SetProgressText(m_szText);
}
