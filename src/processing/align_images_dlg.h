// CAlignImagesDlg, the logic of the alignment settings window: interpolation, star or
// plate-solution matching, the downsample factor and distortion correction of star matching, and
// whether the settings are kept per observatory. OK saves and, from the Action menu, starts the
// alignment of the listed images; Save Settings saves and closes.
#pragma once

#include <cstdint>

#include "core/wnd.h"
#include "processing/settings_alignment.h"

class AlignImagesHost;

class CAlignImagesDlg : public CWnd {
 public:
  // What a button did to the window.
  enum class Outcome { kStay, kClose };

  explicit CAlignImagesDlg(AlignImagesHost* host = nullptr);

  // MSG_CLOSE_WINDOW closes the window; other codes are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;
  // Opened from the Settings menu: OK saves without aligning.
  void SetSettingsOnly(bool settingsOnly) { m_bSettingsOnly = settingsOnly; }
  bool IsSettingsOnly() const { return m_bSettingsOnly; }
  // Reads the per-observatory flag and the settings file (defaults when missing).
  void OnInitDialog();

  // Choices of the controls.
  void OnInterpolationChanged(int index);
  void OnModeChanged(int index);
  void OnDownsampleChanged(int index);
  void OnDistCorrToggled();
  void OnMakeUniqueToggled();
  void OnDefaults();
  Outcome OnOK();
  Outcome OnSaveSettings();

  // What the controls show.
  // The interpolation item (0 ... 2), -1 for a code without an item of its own.
  int InterpolationIndex() const;
  int ModeIndex() const { return m_settings.matchMode == kAlignMatchStars ? 0 : 1; }
  int DownsampleIndex() const;
  // The downsample and distortion controls serve star matching only.
  bool StarMatchControlsEnabled() const { return m_settings.matchMode == kAlignMatchStars; }
  // The distortion check: the stored flag with star matching, ticked otherwise.
  bool DistCorrShown() const { return StarMatchControlsEnabled() ? m_settings.distortion != 0 : true; }
  bool PerObservatory() const { return m_bPerObservatory; }
  const SETTINGS_ALIGNMENT& Settings() const { return m_settings; }

 private:
  // Saves; on failure the error box.
  bool Save() const;

  AlignImagesHost* m_pHost;  // not owned; may be null
  bool m_bPerObservatory = false;
  bool m_bSettingsOnly = false;
  SETTINGS_ALIGNMENT m_settings;
};
