// Reading and writing the apply-transforms settings record.
#include "transforms/settings_apply_transforms.h"

#include <cstring>

#include "core/settings_file.h"

// Supplies the default settings record and passes it to the shared settings functions with its
// file name and version. Zeroing the whole struct first also clears padding and reserved bytes and
// leaves method at kAavso.
SETTINGS_APPLY_TRANSFORMS DefaultApplyTransformsSettings() {
  SETTINGS_APPLY_TRANSFORMS settings;
  std::memset(&settings, 0, sizeof settings);
  settings.coefficientsFromFile = 1;
  return settings;
}

bool LoadApplyTransformsSettings(SETTINGS_APPLY_TRANSFORMS& settings) {
  return LoadSettings(kApplyTransformsSettingsFile, kApplyTransformsVersion, settings);
}

bool SaveApplyTransformsSettings(const SETTINGS_APPLY_TRANSFORMS& settings) {
  return SaveSettings(kApplyTransformsSettingsFile, kApplyTransformsVersion, settings);
}
