// The logic of the plate-solve window: the settings record edited by the controls and saved by
// Save and Start, the start and abort of a solve of the listed images, and the removal of the
// plate solutions from the image files.
#pragma once

#include <cstdint>
#include <memory>

#include "astrometry/plate_solve_host.h"
#include "astrometry/plate_solve_view.h"
#include "astrometry/settings_platesolve.h"
#include "core/wnd.h"

class CPlateSolveDlg : public CWnd {
 public:
  // view and host are not owned; the host must be given.
  CPlateSolveDlg(PlateSolveView* view, PlateSolveHost* host);

  // Takes the end of a WCS removal (posted by its worker).
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // On window load: the settings (defaults, file, overrides) and the per-observatory flag.
  void OnInitDialog();
  // Shows the record, the pop-ups and the engine's busy state.
  void RefreshControls();
  // The engine's run is over: Start reads "Start" again and the controls are enabled.
  void OnSolveFinished();

  void OnStart();
  // Reads, checks and saves; closes the window on success.
  bool OnSave();
  void OnDefaults();
  void OnClearLog();
  void OnRemoveSolution();
  void OnChkOnlyFirst();
  void OnChkNarrow();
  void OnChkHeader();
  void OnChkInput();
  void OnChkUnique();

  // Express opens the window to edit the settings only: no solve is started from it.
  void SetSettingsOnly(bool settingsOnly);
  bool IsSettingsOnly() const { return m_bSettingsOnly; }
  bool IsRemovingWcs() const { return m_bRemovingWcs; }
  const SETTINGS_PLATESOLVE& Settings() const { return *m_pSettings; }

 private:
  void RefreshChecks();
  // Reads the controls into the record and checks them; false after the alert.
  bool ReadAndCheckControls();
  // Read, check and save; false after the alert.
  bool ReadCheckAndSave();
  void OnWcsRemoved();

  PlateSolveView* m_pView = nullptr;
  PlateSolveHost* m_pHost = nullptr;
  bool m_bRemovingWcs = false;
  bool m_bMakeUnique = false;
  bool m_bSettingsOnly = false;
  std::unique_ptr<SETTINGS_PLATESOLVE> m_pSettings;
};
