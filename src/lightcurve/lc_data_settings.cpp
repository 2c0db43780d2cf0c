// The light-curve data settings file.
#include "lightcurve/lc_data_settings.h"

#include "core/settings_file.h"

// Both functions pass the same file name and version, so what one saves the other accepts.
LC_DATA_SETTINGS LoadLcDataSettings() {
  LC_DATA_SETTINGS settings;
  // Settings already hold their defaults here.
  LoadSettings(kLcDataSettingsFile, kLcDataSettingsVersion, settings);
  return settings;
}

bool SaveLcDataSettings(const LC_DATA_SETTINGS& settings) {
  return SaveSettings(kLcDataSettingsFile, kLcDataSettingsVersion, settings);
}
