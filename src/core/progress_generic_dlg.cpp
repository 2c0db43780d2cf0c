// The generic progress window's logic.
#include "core/progress_generic_dlg.h"

#include <algorithm>

void CProgressGenericDlg::Init() {
  ApplyRange();
  if (m_pView) m_pView->SetBarValue(m_iValue);
}

void CProgressGenericDlg::ApplyRange() {
  if (m_pView) m_pView->SetBarRange(m_iMin, m_iMax);
}

void CProgressGenericDlg::SetMin(int minimum) {
  m_iMin = minimum;
  ApplyRange();
}

void CProgressGenericDlg::SetMax(int maximum) {
  m_iMax = maximum;
  ApplyRange();
}

void CProgressGenericDlg::SetTitle(const std::string& title) {
  if (m_pView) m_pView->SetTitle(title);
}

void CProgressGenericDlg::SetPos(int value) {
  m_iValue = value;
  if (!m_pView) return;
  m_pView->SetBarValue(value);
  m_pView->SetProgressText(std::to_string(value) + "/" + std::to_string(m_iMax));
}

void CProgressGenericDlg::RaisePos(int value) { SetPos(std::max(m_iValue, value)); }
