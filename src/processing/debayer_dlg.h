// The logic of the debayer window: the pattern, output and mode menus over SETTINGS_DEBAYER, the
// per-observatory ("make unique") switch of its file, and OK, which saves and, unless the window
// was opened for the settings only, starts the debayer run.
#pragma once

#include <cstdint>
#include <memory>

#include "core/wnd.h"
#include "processing/debayer_view.h"
#include "processing/settings_debayer.h"

class CDebayerDlg : public CWnd {
 public:
  // view (not owned, may be null) is the window's controls.
  explicit CDebayerDlg(DebayerView* view);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the make-unique switch from its flag, the settings read, the menus filled.
  void Init();
  DEBAYER_CONTROLS GetControls() const;
  // The entries chosen in the menus go into the record at once; saved by Save settings or OK.
  void OnPattern(int index) { m_pSettings->pattern = index; }
  void OnOutput(int index) { m_pSettings->output = index; }
  void OnMode(int index) { m_pSettings->mode = index; }
  // Toggles the per-observatory flag of the settings file and writes it at once.
  void OnMakeUnique();
  // The defaults in the record and the menus, not saved.
  void OnLoadDefaults();
  bool OnSaveSettings();
  void OnCancel();
  // Saves; closes when opened for the settings only; otherwise starts the run when the image list
  // holds a file (the window stays open), else tells the user so and closes.
  void OnOK();
  void SetSettingsOnly(bool settingsOnly) { m_bSettingsOnly = settingsOnly; }
  bool IsSettingsOnly() const { return m_bSettingsOnly; }
  const SETTINGS_DEBAYER& GetSettings() const { return *m_pSettings; }

 private:
  void Show();

  bool m_bSettingsOnly = false;
  bool m_bUnique = false;
  std::unique_ptr<SETTINGS_DEBAYER> m_pSettings;
  DebayerView* m_pView = nullptr;
};
