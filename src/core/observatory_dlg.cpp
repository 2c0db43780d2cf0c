// The logic behind the observatory settings window.
#include "core/observatory_dlg.h"

bool CObservatoryDlg::Load() { return LoadObservatoryList(m_settings); }

bool CObservatoryDlg::Save() const { return SaveObservatoryList(m_settings); }
