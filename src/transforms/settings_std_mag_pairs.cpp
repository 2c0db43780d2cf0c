// Reading and writing the standard-pairs settings record.
#include "transforms/settings_std_mag_pairs.h"

#include <cstring>

#include "core/settings_file.h"

SETTINGS_STD_MAG_PAIRS DefaultStdMagPairsSettings() {
  SETTINGS_STD_MAG_PAIRS settings;
  std::memset(&settings, 0, sizeof settings);
  settings.minSNR = 50.0;
  settings.maxSNR = 900.0;
  settings.minADU = 0;
  settings.maxADU = 45000;
  settings.markerSize = 3;
  return settings;
}

bool LoadStdMagPairsSettings(SETTINGS_STD_MAG_PAIRS &settings) {
  return LoadSettings(kStdMagPairsSettingsFile, kStdMagPairsVersion, settings);
}

bool SaveStdMagPairsSettings(const SETTINGS_STD_MAG_PAIRS &settings) {
  return SaveSettings(kStdMagPairsSettingsFile, kStdMagPairsVersion, settings);
}
