// The sky-coverage chart's settings file.
#include "ui/settings_sky_coverage.h"

bool ReadSkyCoverageSettings(SETTINGS_SKY_COVERAGE* settings) {
  *settings = SETTINGS_SKY_COVERAGE{};
  if (!LoadSettings(kSkyCoverageSettingsFile, kSkyCoverageSettingsVersion, *settings)) return false;
  // A marker size the menu cannot set (a damaged file) would draw squares beyond the int range.
  if (settings->plotSize < 1 || settings->plotSize > 9) settings->plotSize = SETTINGS_SKY_COVERAGE{}.plotSize;
  return true;
}

bool SaveSkyCoverageSettings(const SETTINGS_SKY_COVERAGE& settings) {
  return SaveSettings(kSkyCoverageSettingsFile, kSkyCoverageSettingsVersion, settings);
}
