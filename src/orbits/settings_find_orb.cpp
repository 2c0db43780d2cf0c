// Reading and writing the orbit-program settings.
#include "orbits/settings_find_orb.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// The choice between online and local orbit computation is kept in one file, and both reading and
// writing take their path from here.
std::string FindOrbSettingsPath() { return GetAppDataDir() + "/" + kSettingsFindOrbFileName; }

}  // namespace

void SetFindOrbDefaults(SETTINGS_FIND_ORB* settings) {
  std::memset(settings, 0, sizeof *settings);
  settings->mode = kFindOrbModeOnline;
}

bool ReadFindOrbSettings(SETTINGS_FIND_ORB* settings) {
  SetFindOrbDefaults(settings);
  return ReadSettingsFile(FindOrbSettingsPath(), kSettingsFindOrbVersion, *settings);
}

bool WriteFindOrbSettings(const SETTINGS_FIND_ORB& settings) {
  return WriteSettingsFile(FindOrbSettingsPath(), kSettingsFindOrbVersion, settings);
}

bool IsFindOrbLocal() {
  SETTINGS_FIND_ORB settings;
  // The result can be ignored because a failed read leaves the defaults, whose online mode makes
  // this answer false. The file is read again on each call, so a saved change takes effect at
  // once.
  ReadFindOrbSettings(&settings);
  return settings.mode == kFindOrbModeLocal;
}
