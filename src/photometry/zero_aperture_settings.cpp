// The zero-aperture run's settings file.
#include "photometry/zero_aperture_settings.h"

#include "core/settings_file.h"

// Loads and stores the radius range, with the defaults put in place before reading so that a
// failed load still leaves a usable range.
bool ReadZeroApertureSettings(SETTINGS_ZERO_APERTURE* settings) {
  *settings = SETTINGS_ZERO_APERTURE{};
  return LoadSettings(kZeroApertureSettingsFile, kZeroApertureSettingsVersion, *settings);
}

bool WriteZeroApertureSettings(const SETTINGS_ZERO_APERTURE& settings) {
  return SaveSettings(kZeroApertureSettingsFile, kZeroApertureSettingsVersion, settings);
}
