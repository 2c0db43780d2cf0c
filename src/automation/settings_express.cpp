// The Express settings file.
#include "automation/settings_express.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Stores the step flags as one versioned record; reading and writing share the path and the
// version constant, so that what one writes the other accepts.
std::string ExpressSettingsPath() { return GetAppDataDir() + "/" + kExpressSettingsFile; }

bool ReadExpressSettings(SETTINGS_EXPRESS* settings) {
  std::memset(settings, 0, sizeof *settings);
  return ReadSettingsFile(ExpressSettingsPath(), kExpressSettingsVersion, *settings);
}

bool WriteExpressSettings(const SETTINGS_EXPRESS& settings) {
  return WriteSettingsFile(ExpressSettingsPath(), kExpressSettingsVersion, settings);
}
