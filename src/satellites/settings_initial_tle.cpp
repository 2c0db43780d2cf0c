// Initial-TLE range search settings file.
#include "satellites/settings_initial_tle.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Builds the default range limits and moves them to and from disk as one raw record, with loading
// and saving sharing the same path expression and version word.
SETTINGS_INITIAL_TLE DefaultInitialTLESettings() {
  SETTINGS_INITIAL_TLE settings;
  // Clears the reserved bytes too, since the whole record is written out raw.
  std::memset(&settings, 0, sizeof settings);
  settings.minRange = 1.002;
  settings.maxRange = 9.0;
  settings.step = 0.01;
  return settings;
}

void LoadInitialTLESettings(SETTINGS_INITIAL_TLE* settings) {
  *settings = DefaultInitialTLESettings();
  // The result is dropped, so callers aren't told whether defaults remain.
  ReadSettingsFile(GetAppDataDir() + "/" + kInitialTLESettingsFile, kInitialTLESettingsVersion, *settings);
}

bool SaveInitialTLESettings(const SETTINGS_INITIAL_TLE& settings) {
  return WriteSettingsFile(GetAppDataDir() + "/" + kInitialTLESettingsFile, kInitialTLESettingsVersion, settings);
}
