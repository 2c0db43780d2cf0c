// The light-curve legend options file.
#include "lightcurve/lightcurve_legend_settings.h"

#include "core/settings_file.h"

// Ties the general settings-file calls to one file name and version, so that loading and saving
// agree; loading starts from the struct's defaults.
SETTINGS_LIGHTCURVE_LEGEND LoadLcLegendSettings() {
  SETTINGS_LIGHTCURVE_LEGEND settings;
  LoadSettings(kLcLegendSettingsFile, kLcLegendSettingsVersion, settings);
  return settings;
}

bool SaveLcLegendSettings(const SETTINGS_LIGHTCURVE_LEGEND& settings) {
  return SaveSettings(kLcLegendSettingsFile, kLcLegendSettingsVersion, settings);
}
