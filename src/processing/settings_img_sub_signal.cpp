// Reading and writing the subtract-signal settings.
#include "processing/settings_img_sub_signal.h"

#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

std::string SubSignalSettingsPath() { return GetAppDataDir() + "/" + kSubSignalSettingsFile; }

}  // namespace

SETTINGS_IMG_SUB_SIGNAL MakeDefaultSubSignalSettings() {
  // The braces zero every member that gets no value below.
  SETTINGS_IMG_SUB_SIGNAL settings{};
  settings.fNoise = 0.5;
  settings.fSubCoefficient = 0.25;
  settings.nTargetImages = 0;
  return settings;
}

void LoadSubSignalSettings(SETTINGS_IMG_SUB_SIGNAL* settings) {
  *settings = MakeDefaultSubSignalSettings();
  // Runs after the defaults are in place, so a first start without a file still yields 0.5, 0.25
  // and target 0.
  ReadSettingsFile(SubSignalSettingsPath(), kSubSignalSettingsVersion, *settings);
}

bool SaveSubSignalSettings(const SETTINGS_IMG_SUB_SIGNAL& settings) {
  // Path and version must match those in LoadSubSignalSettings, or the saved record would not be
  // found again.
  return WriteSettingsFile(SubSignalSettingsPath(), kSubSignalSettingsVersion, settings);
}
