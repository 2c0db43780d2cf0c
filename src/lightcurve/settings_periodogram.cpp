// The periodogram window's settings file.
#include "lightcurve/settings_periodogram.h"

// Loads and saves the periodogram's one-byte settings through the shared settings routines,
// starting from the struct's own default value.
SETTINGS_PERIODOGRAM LoadSettingsPeriodogram() {
  SETTINGS_PERIODOGRAM settings;
  LoadSettings(kSettingsPeriodogramFile, kSettingsPeriodogramVersion, settings);
  return settings;
}

bool SaveSettingsPeriodogram(const SETTINGS_PERIODOGRAM& settings) {
  return SaveSettings(kSettingsPeriodogramFile, kSettingsPeriodogramVersion, settings);
}
