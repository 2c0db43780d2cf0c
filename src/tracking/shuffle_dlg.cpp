// Shuffle window logic.
#include "tracking/shuffle_dlg.h"

void CShuffleDlg::OnOK() {
  // Closing first: the run's busy alert, if any, then stands alone.
  TestTargetHost* host = m_pHost;
  const bool start = !m_bSettingsOnly;
  CloseWnd();
  if (start && host) host->StartShuffle();
}
