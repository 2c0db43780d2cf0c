// Reading and writing the apply-background settings.
#include "processing/settings_img_apply_bkgnd.h"

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Built from the application-data folder directly, with no profile choice involved.
std::string ApplyBkgndSettingsPath() { return GetAppDataDir() + "/" + kApplyBkgndSettingsFile; }

}  // namespace

SETTINGS_IMG_APPLY_BKGND MakeDefaultApplyBkgndSettings() {
  // The padding is a named member, so the empty braces zero it too and the saved bytes are all
  // defined.
  SETTINGS_IMG_APPLY_BKGND settings{};
  settings.fNoiseFraction = 0.5;
  settings.nImageMode = kApplyBkgndCurrentImage;
  return settings;
}

void LoadApplyBkgndSettings(SETTINGS_IMG_APPLY_BKGND* settings) {
  *settings = MakeDefaultApplyBkgndSettings();
  // The result is dropped on purpose of the void signature: without a usable file the defaults
  // stay, and the caller is not told.
  ReadSettingsFile(ApplyBkgndSettingsPath(), kApplyBkgndSettingsVersion, *settings);
}

bool SaveApplyBkgndSettings(const SETTINGS_IMG_APPLY_BKGND& settings) {
  return WriteSettingsFile(ApplyBkgndSettingsPath(), kApplyBkgndSettingsVersion, settings);
}
