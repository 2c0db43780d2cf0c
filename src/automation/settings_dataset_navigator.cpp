// The dataset navigator's settings file.
#include "automation/settings_dataset_navigator.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {
// Loads and saves the navigator's settings as one versioned record, with defaults for a file that
// cannot be read.
std::string DatasetNavigatorSettingsPath() { return GetAppDataDir() + "/" + kDatasetNavigatorSettingsFile; }
}  // namespace

SETTINGS_DATASET_NAVIGATOR DefaultDatasetNavigatorSettings() {
  SETTINGS_DATASET_NAVIGATOR s;
  std::memset(&s, 0, sizeof s);
  s.minConfidence = 2;
  return s;
}

void LoadDatasetNavigatorSettings(SETTINGS_DATASET_NAVIGATOR* settings) {
  *settings = DefaultDatasetNavigatorSettings();
  // Setting the defaults again discards anything a failed read may have left in the record.
  if (!ReadSettingsFile(DatasetNavigatorSettingsPath(), kDatasetNavigatorSettingsVersion, *settings)) {
    *settings = DefaultDatasetNavigatorSettings();
  }
  // Text filling all 4096 bytes would have no terminator, and string functions would run past the
  // field.
  settings->rootPath[sizeof settings->rootPath - 1] = '\0';
}

bool SaveDatasetNavigatorSettings(const SETTINGS_DATASET_NAVIGATOR& settings) {
  return WriteSettingsFile(DatasetNavigatorSettingsPath(), kDatasetNavigatorSettingsVersion, settings);
}
