// Reading and writing the verify-track observation settings file.
#include "review/settings_verify_track_obs.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Fills, reads and writes one fixed-size settings record. The load and the save pass the same file
// name and version word, so the two must change together.
void ResetSettingsVerifyTrackObs(SETTINGS_VERIFY_TRACK_OBS& settings) {
  // Clears the padding and reserved bytes too, so no stray memory content reaches the file when
  // the record is saved.
  std::memset(&settings, 0, sizeof settings);
  settings.photometryMethod = kPhotometryFast;
  settings.numStacks = 3;
  settings.numObservations = 3;
}

bool LoadSettingsVerifyTrackObs(SETTINGS_VERIFY_TRACK_OBS& settings) {
  ResetSettingsVerifyTrackObs(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kSettingsVerifyTrackObsFileName, false),
                          kSettingsVerifyTrackObsVersion, settings);
}

bool SaveSettingsVerifyTrackObs(const SETTINGS_VERIFY_TRACK_OBS& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsVerifyTrackObsFileName, false),
                           kSettingsVerifyTrackObsVersion, settings);
}
