// Reading and writing the Z.A.Z.O. results window's settings file.
#include "review/settings_fast_tracker_results.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Supplies defaults for the results window's record and moves it to and from its file. Loading
// starts from these defaults, so the caller needs no reset of its own, and saving writes the whole
// record, reserved bytes included.
void InitSettingsFastTrackerResults(SETTINGS_FAST_TRACKER_RESULTS& settings) {
  // Clearing comes first: it turns the remaining switches off and gives the reserved bytes a
  // defined value for saving.
  std::memset(&settings, 0, sizeof(settings));
  settings.doubleClickToAnimate = 1;
  settings.enableAnimation = 1;
  settings.followObject = 1;
  settings.animationInterval = 500;
}

bool LoadSettingsFastTrackerResults(SETTINGS_FAST_TRACKER_RESULTS& settings) {
  // These values stay in place when the file's record is not accepted, and the false result then
  // still comes with usable settings.
  InitSettingsFastTrackerResults(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kSettingsFastTrackerResultsFileName, false),
                          kSettingsFastTrackerResultsVersion, settings);
}

bool SaveSettingsFastTrackerResults(const SETTINGS_FAST_TRACKER_RESULTS& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsFastTrackerResultsFileName, false),
                           kSettingsFastTrackerResultsVersion, settings);
}
