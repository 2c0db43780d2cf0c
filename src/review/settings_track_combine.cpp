// Reading and writing the track combination window's settings file.
#include "review/settings_track_combine.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Fills, loads and saves the track combination record. Loading lays the file over the defaults, so
// without an accepted file the window starts from them; stored values are handed on as read.
void ResetSettingsTrackCombine(SETTINGS_TRACK_COMBINE& settings) {
  // Zero is the wanted contrast and intensity, but for the mode and method it means zero motion
  // and maximum, and it is no listed zoom, so those three are set afterwards.
  std::memset(&settings, 0, sizeof(settings));
  settings.zoomFactor = 2;
  settings.motionMode = kCombineMotionTracked;
  settings.method = kCombineMethodMedian;
}

bool LoadSettingsTrackCombine(SETTINGS_TRACK_COMBINE& settings) {
  ResetSettingsTrackCombine(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kSettingsTrackCombineFileName, false), kSettingsTrackCombineVersion,
                          settings);
}

bool SaveSettingsTrackCombine(const SETTINGS_TRACK_COMBINE& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsTrackCombineFileName, false), kSettingsTrackCombineVersion,
                           settings);
}
