// The frame-exclusion settings file.
#include "image/settings_exclude.h"

#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Keeps the exclusion rule in one application-data file, with reading and writing sharing this
// path and the same version word.
std::string ExcludeSettingsPath() { return GetAppDataDir() + "/" + kExcludeSettingsFile; }

}  // namespace

void ResetExcludeSettings(SETTINGS_EXCLUDE& settings) {
  settings.mode = kExcludeModeStride;
  settings.stride = 2;
  settings.interval = 60.0;
}

bool ReadExcludeSettings(SETTINGS_EXCLUDE& settings) {
  // Defaults go in first, so a failed read still leaves the caller a usable rule.
  ResetExcludeSettings(settings);
  return ReadSettingsFile(ExcludeSettingsPath(), kExcludeSettingsVersion, settings);
}

bool WriteExcludeSettings(const SETTINGS_EXCLUDE& settings) {
  return WriteSettingsFile(ExcludeSettingsPath(), kExcludeSettingsVersion, settings);
}
