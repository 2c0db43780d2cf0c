// Reading and writing the two find-track records.
#include "review/settings_find_track.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Keeps two separate records, one for a sky position and one for a pixel position, each with its
// own defaults and file. Loading does not apply the defaults, so a caller that needs defined
// values runs the matching init first and then the load.
void InitSettingsFindTrackRADEC(SETTINGS_FIND_TRACK_RADEC& settings) {
  std::memset(&settings, 0, sizeof settings);
  settings.image = 1;
}

void InitSettingsFindTrackXY(SETTINGS_FIND_TRACK_XY& settings) {
  std::memset(&settings, 0, sizeof settings);
  // Image numbers start at 1, so the zero left by the clearing would name no image.
  settings.image = 1;
}

// On false the record keeps what the caller put there, which is indeterminate if it was never
// initialised.
bool LoadSettingsFindTrackRADEC(SETTINGS_FIND_TRACK_RADEC& settings) {
  return ReadSettingsFile(BuildSettingsFilePath(kSettingsFindTrackRADECFileName, false), kSettingsFindTrackVersion,
                          settings);
}

// Both files carry the same version word, so only the file name selects the right record.
bool LoadSettingsFindTrackXY(SETTINGS_FIND_TRACK_XY& settings) {
  return ReadSettingsFile(BuildSettingsFilePath(kSettingsFindTrackXYFileName, false), kSettingsFindTrackVersion,
                          settings);
}

bool SaveSettingsFindTrackRADEC(const SETTINGS_FIND_TRACK_RADEC& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsFindTrackRADECFileName, false), kSettingsFindTrackVersion,
                           settings);
}

bool SaveSettingsFindTrackXY(const SETTINGS_FIND_TRACK_XY& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsFindTrackXYFileName, false), kSettingsFindTrackVersion,
                           settings);
}
