// The observation position editor's logic.
#include "review/modify_observation_dlg.h"

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "review/modify_observation_host.h"

namespace {

// Edits one position held in image pixels: BeginEdit sets it, NudgeCentroid moves it, and OnOK or
// OnApprox passes it to the host through Apply, which ends the edit. The move-centroid flag
// outlives single edits, being read by OnLoad and written at each toggle.
std::string SettingsPath() { return GetAppDataDir() + "/" + kModifyObservationSettingsFile; }

}  // namespace

void CModifyObservationDlg::OnLoad() {
  uint8_t flag = 1;
  if (ReadSettingsFile(SettingsPath(), kModifyObservationSettingsVersion, flag)) m_bMoveCentroid = flag != 0;
}

void CModifyObservationDlg::BeginEdit(double x, double y) {
  m_x = x;
  m_y = y;
  m_bEditing = true;
}

void CModifyObservationDlg::GetPosition(double* x, double* y) const {
  *x = m_x;
  *y = m_y;
}

void CModifyObservationDlg::OnChkMoveCentroid() {
  m_bMoveCentroid = !m_bMoveCentroid;
  const uint8_t flag = m_bMoveCentroid ? 1 : 0;
  WriteSettingsFile(SettingsPath(), kModifyObservationSettingsVersion, flag);
}

bool CModifyObservationDlg::NudgeCentroid(int direction) {
  if (!m_bMoveCentroid || !m_bEditing || m_pHost == nullptr) return false;
  // The step is made on a copy in display coordinates, so its size on screen does not depend on
  // the zoom. If either conversion fails, the stored position stays unchanged.
  double x = m_x, y = m_y;
  if (!m_pHost->ImageToDisplay(x, y)) return false;
  switch (direction) {
    case kNudgeUp: y -= 0.1; break;
    case kNudgeDown: y += 0.1; break;
    case kNudgeLeft: x -= 0.1; break;
    case kNudgeRight: x += 0.1; break;
    default: break;
  }
  if (!m_pHost->DisplayToImage(x, y)) return false;
  m_x = x;
  m_y = y;
  m_pHost->RefreshViewer();
  return true;
}

// The host gets pointers to the stored position and may alter it. The edit ends even when the host
// returns false or there is none.
void CModifyObservationDlg::Apply(int mode) {
  if (m_pHost != nullptr && m_pHost->ApplyObservationEdit(mode, m_targetKind, &m_x, &m_y)) m_pHost->RefreshViewer();
  m_bEditing = false;
}

void CModifyObservationDlg::OnOK() { Apply(0); }

void CModifyObservationDlg::OnApprox() { Apply(1); }
