// The mutual-event photometry settings file.
#include "photometry/phemu_photometry_settings.h"

#include "core/settings_file.h"

// Loads and saves the mutual-event photometry record under one file name and version word, which
// both directions share; a read first resets the caller's record to its defaults.
bool ReadPhemuPhotometrySettings(SETTINGS_PHEMU_PHOTOMETRY* settings) {
  *settings = SETTINGS_PHEMU_PHOTOMETRY{};
  return LoadSettings(kPhemuPhotometrySettingsFile, kPhemuPhotometrySettingsVersion, *settings);
}

bool WritePhemuPhotometrySettings(const SETTINGS_PHEMU_PHOTOMETRY& settings) {
  return SaveSettings(kPhemuPhotometrySettingsFile, kPhemuPhotometrySettingsVersion, settings);
}
