// The active comparison-star window's settings file.
#include "photometry/comp_stars_active_settings.h"

// Assigning the defaults first means nothing the caller had in the struct survives: a load that
// fails leaves the default graph kind and scaling.
bool ReadCompStarsActiveSettings(SETTINGS_COMP_STARS_ACTIVE* settings) {
  *settings = SETTINGS_COMP_STARS_ACTIVE{};
  return LoadSettings(kCompStarsActiveSettingsFile, kCompStarsActiveSettingsVersion, *settings);
}

bool WriteCompStarsActiveSettings(const SETTINGS_COMP_STARS_ACTIVE& settings) {
  return SaveSettings(kCompStarsActiveSettingsFile, kCompStarsActiveSettingsVersion, settings);
}
