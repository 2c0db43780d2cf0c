/*
 * Supplies the drizzle defaults and moves the record to and from its file. A layout change needs a
 * new version number, because the version word is what tells a matching record from a foreign one.
 */
#include "processing/settings_drizzle.h"

#include <cstring>

#include "core/settings_file.h"

void InitDrizzleSettings(SETTINGS_DRIZZLE* settings) {
  std::memset(settings, 0, sizeof *settings);
  settings->factor = 1.0;
  settings->reference = kDrizzleReferenceAuto;
  settings->method = kDrizzleMethodAverage;
  settings->output = kDrizzleOutputByFilter;
  settings->scale = 1;
}

bool ReadDrizzleSettings(SETTINGS_DRIZZLE* settings) {
  InitDrizzleSettings(settings);
  return LoadSettings(kDrizzleSettingsFile, kDrizzleSettingsVersion, *settings);
}

bool SaveDrizzleSettings(const SETTINGS_DRIZZLE& settings) {
  return SaveSettings(kDrizzleSettingsFile, kDrizzleSettingsVersion, settings);
}
