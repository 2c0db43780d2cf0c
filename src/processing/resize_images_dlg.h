// CResizeImagesDlg, the logic of the resize settings window: the per-observatory flag, the
// settings-only flag and the record, with the loading of the record that every caller of the
// resize step shares (the file, then the overrides of an unattended run).
#pragma once

#include <string>

#include "core/wnd.h"
#include "processing/settings_resize.h"

// The values an unattended run's override file gives; nothing outside such a run.
class ResizeOverrideSource {
 public:
  virtual ~ResizeOverrideSource() = default;
  // out := the key's leading integer + offset; false with out unchanged when there is no value.
  virtual bool GetOverrideInt(const std::string& key, int& out, int offset) const = 0;
  // out := the key's text equals "TRUE" in any case; false when there is no value.
  virtual bool GetOverrideBool(const std::string& key, bool& out) const = 0;
};

class ResizeImagesDlgHost;

// The texts of the window's six number fields.
struct ResizeFieldTexts {
  std::string desiredWidth, desiredHeight, cropTop, cropRight, cropBottom, cropLeft;
};

class CResizeImagesDlg : public CWnd {
 public:
  // What a button did to the window.
  enum class Outcome { kStay, kClose };

  explicit CResizeImagesDlg(ResizeImagesDlgHost* host = nullptr) : m_pHost(host) {}

  // The record is read from the file on load.
  void HandleMessage(int, int64_t, int64_t) override {}
  // Settings only: OK stores the settings without a run.
  void SetSettingsOnly(bool settingsOnly) { m_bSettingsOnly = settingsOnly; }
  bool IsSettingsOnly() const { return m_bSettingsOnly; }
  // Reads the per-observatory flag and the settings with the host's overrides.
  void OnInitDialog();
  // The six number fields as shown ("%i").
  ResizeFieldTexts ShownTexts() const;

  // Pop-up and unit choices go into the record at once.
  void OnBinningChanged(int index) { m_settings.binning = index; }
  void OnHorzDivisionsChanged(int index) { m_settings.horzDivisions = index; }
  void OnVertDivisionsChanged(int index) { m_settings.vertDivisions = index; }
  void OnUnitChanged(bool percent) { m_settings.unitPercent = percent; }
  // Flips the per-observatory flag and writes it at once.
  void OnMakeUniqueToggled();
  // The whole record zero.
  void OnDefaults() { m_settings = SETTINGS_RESIZE{}; }
  // Reads the fields as integers in order and stops at the first out of range (compared as
  // unsigned values, so negatives fail too) with its error box; false then.
  bool ValidateFields(const ResizeFieldTexts& fields);
  // Valid fields: saved; settings only closes; with files in the image list the resize run starts
  // (the window stays until the run closes it); without files the hint, and the window closes.
  Outcome OnOK(const ResizeFieldTexts& fields);
  // Valid fields: saved and closed.
  Outcome OnSaveSettings(const ResizeFieldTexts& fields);

  // Reads the settings file (the profile's copy when its flag says so), then lays the overrides
  // over it: the two combined crops before the four single ones, so a single crop wins. True when
  // the file was read. overrides may be null.
  static bool LoadSettings(const ResizeOverrideSource* overrides, SETTINGS_RESIZE* settings);
  // The overrides alone, in the order above.
  static void ApplyOverrides(const ResizeOverrideSource& overrides, SETTINGS_RESIZE* settings);
  // Writes version 0x20001 and the record to the common file, then to the profile's copy.
  static bool SaveSettings(const SETTINGS_RESIZE& settings);

  bool m_bMakeUnique = false;    // the per-observatory flag of the settings file
  bool m_bSettingsOnly = false;  // opened from the Settings menu: OK only saves
  SETTINGS_RESIZE m_settings{};

 private:
  // Saves; on failure the error box.
  bool SaveWithAlert() const;

  ResizeImagesDlgHost* m_pHost = nullptr;  // not owned; may be null
};
