// CDrizzleDlg, the logic of the drizzle settings window: reference, method, output and scale over
// SETTINGS_DRIZZLE. OK saves and, unless the window was opened for the settings only, starts the
// drizzle run of the listed images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "processing/settings_drizzle.h"

class DrizzleDlgHost;

class CDrizzleDlg : public CWnd {
 public:
  // What a button did to the window.
  enum class Outcome { kStay, kClose };

  explicit CDrizzleDlg(DrizzleDlgHost* host = nullptr);

  void HandleMessage(int, int64_t, int64_t) override {}
  // Opened from the Settings menu or Express: OK saves without a run.
  void SetSettingsOnly(bool settingsOnly) { m_bSettingsOnly = settingsOnly; }
  bool IsSettingsOnly() const { return m_bSettingsOnly; }
  // Reads the settings file (defaults when missing or foreign).
  void OnInitDialog();

  // The items of the four pop-ups.
  static std::vector<std::string> ReferenceItems() { return {"Auto", "First Image", "Middle Image", "Last Image"}; }
  static std::vector<std::string> MethodItems() { return {"Average", "Median"}; }
  static std::vector<std::string> OutputItems() { return {"Group by Filter", "Combine All"}; }
  static std::vector<std::string> ScaleItems() { return {"1x", "2x"}; }
  // The selected item of each pop-up.
  int ReferenceIndex() const { return m_settings.reference; }
  int MethodIndex() const { return m_settings.method; }
  int OutputIndex() const { return m_settings.output; }
  int ScaleIndex() const { return m_settings.scale - 1; }

  // Choices of the pop-ups go into the record; OK writes it.
  void OnReferenceChanged(int index) { m_settings.reference = index; }
  void OnMethodChanged(int index) { m_settings.method = index; }
  void OnOutputChanged(int index) { m_settings.output = index; }
  void OnScaleChanged(int index) { m_settings.scale = index + 1; }
  // Saves and closes; unless opened for the settings only, first starts the run when the image list
  // holds a file (the controller refuses while busy), else tells the user so.
  Outcome OnOK();
  const SETTINGS_DRIZZLE& Settings() const { return m_settings; }

 private:
  DrizzleDlgHost* m_pHost;  // not owned; may be null
  bool m_bSettingsOnly = false;
  SETTINGS_DRIZZLE m_settings;
};
