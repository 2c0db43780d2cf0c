// The logic of the calibration settings window: frames and steps of a calibration run kept in the
// record, the controls that follow them, the checks before a save, and OK, which saves and starts
// the run (or only saves in settings-only mode).
#pragma once

#include <cstdint>
#include <memory>

#include "core/wnd.h"
#include "processing/calibrate_host.h"
#include "processing/calibrate_view.h"
#include "processing/settings_calibrate.h"

class CCalibrateDlg : public CWnd {
 public:
  // view and host (not owned) may be null.
  CCalibrateDlg(CalibrateView* view, CalibrateHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  // On window load: the per-observatory flag, the stored settings, the controls.
  void OnLoad();
  // The paths, scale ("%.2f") and offset into the fields, then the controls.
  void FillWindow();
  CALIBRATE_CONTROLS GetControls() const;
  void UpdateControls();
  void SetSettingsOnly(bool settingsOnly) { m_bSettingsOnly = settingsOnly; }
  bool IsSettingsOnly() const { return m_bSettingsOnly; }

  void OnSkipBias() { SetMode(&SETTINGS_CALIBRATE::biasMode, kCalibrateSkip); }
  void OnApplyBias() { SetMode(&SETTINGS_CALIBRATE::biasMode, kCalibrateApplyFile); }
  void OnSkipDark() { SetMode(&SETTINGS_CALIBRATE::darkMode, kCalibrateSkip); }
  void OnApplyDark() { SetMode(&SETTINGS_CALIBRATE::darkMode, kCalibrateApplyFile); }
  void OnAutoSelectDark() { SetMode(&SETTINGS_CALIBRATE::darkMode, kCalibrateFromFolder); }
  void OnSkipFlat() { SetMode(&SETTINGS_CALIBRATE::flatMode, kCalibrateSkip); }
  void OnApplyFlat() { SetMode(&SETTINGS_CALIBRATE::flatMode, kCalibrateApplyFile); }
  void OnAutoSelectFlat() { SetMode(&SETTINGS_CALIBRATE::flatMode, kCalibrateFromFolder); }
  void OnCalibrateDark() { Toggle(&SETTINGS_CALIBRATE::calibrateDark); }
  void OnOptimizeDark() { Toggle(&SETTINGS_CALIBRATE::optimizeDark); }
  void OnCalibrateFlat() { Toggle(&SETTINGS_CALIBRATE::calibrateFlat); }
  void OnApplyPseudoFlat() { Toggle(&SETTINGS_CALIBRATE::applyPseudoFlat); }
  void OnNormalize() { Toggle(&SETTINGS_CALIBRATE::normalize); }
  void OnFixPixels() { Toggle(&SETTINGS_CALIBRATE::fixPixels); }
  void OnApplyScale() { Toggle(&SETTINGS_CALIBRATE::applyScale); }
  void OnApplyOffset() { Toggle(&SETTINGS_CALIBRATE::applyOffset); }
  void OnFixLines() { Toggle(&SETTINGS_CALIBRATE::fixLines); }
  void OnInvertPixels() { Toggle(&SETTINGS_CALIBRATE::invertPixels); }
  // A chosen file or folder goes into the path field only; the record takes it on save.
  void OnBrowse(CalibrateFrame frame);
  void OnPseudoFlatSettings();
  void OnLineFixerSettings();
  // Toggles the per-observatory flag and writes it at once.
  void OnMakeUnique();
  // The defaults into the window; nothing is saved.
  void OnLoadDefaults();
  // Checks, saves and closes; false (window open, nothing saved) when a check failed.
  bool OnSaveSettings();
  void OnCancel();
  // Checks and saves; then closes in settings-only mode, else starts the run when the image list
  // holds a file, else tells that the settings were saved and closes.
  bool OnOK();
  // Copies the fields into the record and checks them; false after an error alert.
  bool ValidateSettings();

  const SETTINGS_CALIBRATE& GetSettings() const { return *m_pSettings; }
  bool IsUnique() const { return m_bUnique; }

 private:
  void SetMode(int32_t SETTINGS_CALIBRATE::*mode, int32_t value);
  void Toggle(uint8_t SETTINGS_CALIBRATE::*flag);
  bool TakePath(CalibrateFrame frame, char* path);

  bool m_bUnique = false;
  std::unique_ptr<SETTINGS_CALIBRATE> m_pSettings;
  bool m_bSettingsOnly = false;
  CalibrateView* m_pView = nullptr;
  CalibrateHost* m_pHost = nullptr;
};
