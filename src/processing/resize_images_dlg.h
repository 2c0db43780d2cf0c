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

class CResizeImagesDlg : public CWnd {
 public:
  // The record is read from the file on load.
  void HandleMessage(int, int64_t, int64_t) override {}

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
};
