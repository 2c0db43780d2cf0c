// CModifyObservationDlg, the logic of the observation position editor: the edited position in
// image pixels, nudged 0.1 display pixel at a time in screen directions while "move centroid" is
// on ("conf_modify_obs.dat"), then applied exactly or approximately, or dropped. Main thread.
#pragma once

#include <cstdint>

#include "core/wnd.h"

class ModifyObservationHost;

constexpr const char* kModifyObservationSettingsFile = "conf_modify_obs.dat";
constexpr uint32_t kModifyObservationSettingsVersion = 0x1FFFF;

enum ModifyObservationTarget { kModifyTargetObservation = 0, kModifyTargetMarker = 1 };
enum NudgeDirection { kNudgeUp = 0, kNudgeDown = 1, kNudgeLeft = 2, kNudgeRight = 3 };

class CModifyObservationDlg : public CWnd {
 public:
  explicit CModifyObservationDlg(ModifyObservationHost* host) : m_pHost(host) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Reads the move-centroid flag (another version word keeps it on).
  void OnLoad();
  void BeginEdit(double x, double y);
  void SetTargetKind(int kind) { m_targetKind = kind; }
  bool IsEditing() const { return m_bEditing; }
  void GetPosition(double* x, double* y) const;
  bool IsMoveCentroid() const { return m_bMoveCentroid; }
  // Flips and saves the flag.
  void OnChkMoveCentroid();
  // Moves the position 0.1 display pixel; false (nothing moved) unless an edit runs with move
  // centroid on, so the viewer pans instead.
  bool NudgeCentroid(int direction);
  void OnOK();
  void OnApprox();
  void OnCancel() { m_bEditing = false; }

 private:
  void Apply(int mode);

  ModifyObservationHost* m_pHost;
  int m_targetKind = kModifyTargetObservation;
  bool m_bEditing = false;
  double m_x = 0, m_y = 0;
  bool m_bMoveCentroid = true;
};
