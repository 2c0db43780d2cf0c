// The logic of the pseudo-flat settings window: the record from the file, the background mode
// switch, and OK, which checks the four numbers before it saves.
#pragma once

#include <cstdint>
#include <memory>

#include "core/wnd.h"
#include "processing/settings_pseudo_flat.h"
#include "processing/settings_pseudo_flat_view.h"

class CSettingsPseudoFlatDlg : public CWnd {
 public:
  // view (not owned, may be null) is the window's controls.
  explicit CSettingsPseudoFlatDlg(SettingsPseudoFlatView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the defaults, then the file's record, shown in the controls.
  void OnInitDialog();
  void UpdateFields();
  void UpdateChecks();
  // Either check box switches between keeping and setting the level.
  void OnMaintainBkgndLevel();
  void OnSetNewBkgndLevel();
  // The defaults into the controls; nothing is saved.
  void OnLoadDefaults();
  // Reads and checks the four fields, then saves and closes. False, with an error alert, the window
  // left open and the file unchanged, at the first value out of range.
  bool OnOK();

  const SETTINGS_PSEUDO_FLAT& GetSettings() const { return *m_pSettings; }

 private:
  void ToggleBkgndMode();

  std::unique_ptr<SETTINGS_PSEUDO_FLAT> m_pSettings;
  SettingsPseudoFlatView* m_pView = nullptr;
};
