// Reading and writing the minimum-threshold settings file.
#include "tracking/settings_min_threshold.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Holds the defaults of the minimum-threshold record and moves it to and from its file. Loading
// starts from these defaults, and the zeroing covers the reserved bytes that are stored along with
// the fields.
void ResetSettingsMinThreshold(SETTINGS_MIN_THRESHOLD& settings) {
  std::memset(&settings, 0, sizeof settings);
  settings.sensitivity = 50;
  settings.minThreshold = 0;
  settings.preset = 1;
}

bool LoadSettingsMinThreshold(SETTINGS_MIN_THRESHOLD& settings) {
  // Whatever the caller had in the record is lost, even when the read fails; false then means the
  // defaults are in place.
  ResetSettingsMinThreshold(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kSettingsMinThresholdFileName, false), kSettingsMinThresholdVersion,
                          settings);
}

bool SaveSettingsMinThreshold(const SETTINGS_MIN_THRESHOLD& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsMinThresholdFileName, false), kSettingsMinThresholdVersion,
                           settings);
}
