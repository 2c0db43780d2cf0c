// Reading and writing the track navigator's settings file.
#include "tracking/settings_track_navigator.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Keeps the navigator's record in one versioned file; loading lays the defaults down first, so the
// record is filled even when no file is read.
void InitSettingsTrackNavigator(SETTINGS_TRACK_NAVIGATOR& settings) {
  std::memset(&settings, 0, sizeof settings);
  // The zero fill leaves plainPASort at 0, so the PA column starts out sorting by distance.
  settings.highlightConfidence = 1;
}

bool LoadSettingsTrackNavigator(SETTINGS_TRACK_NAVIGATOR& settings) {
  InitSettingsTrackNavigator(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kSettingsTrackNavigatorFileName, false),
                          kSettingsTrackNavigatorVersion, settings);
}

bool SaveSettingsTrackNavigator(const SETTINGS_TRACK_NAVIGATOR& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsTrackNavigatorFileName, false),
                           kSettingsTrackNavigatorVersion, settings);
}
