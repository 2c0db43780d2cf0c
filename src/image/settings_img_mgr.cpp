// The image list's settings file.
#include "image/settings_img_mgr.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Loads and stores the image list's record under one path and version, always resetting it before
// a read.
std::string SettingsPath() { return GetAppDataDir() + "/" + kImgMgrSettingsFile; }

}  // namespace

void ResetImgMgrSettings(SETTINGS_IMG_MGR& settings) {
  // Clears the reserved bytes too, since the whole record is written out raw.
  std::memset(&settings, 0, sizeof settings);
  settings.followObject = 1;
}

bool ReadImgMgrSettings(SETTINGS_IMG_MGR& settings) {
  ResetImgMgrSettings(settings);
  return ReadSettingsFile(SettingsPath(), kImgMgrSettingsVersion, settings);
}

bool WriteImgMgrSettings(const SETTINGS_IMG_MGR& settings) {
  return WriteSettingsFile(SettingsPath(), kImgMgrSettingsVersion, settings);
}
