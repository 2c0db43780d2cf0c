// The image statistics tool's settings file.
#include "astrometry/settings_img_stats.h"

#include "core/settings_file.h"

// Resets the record to its defaults before loading; loading and saving share one file name and
// version, so a saved file is recognised again.
bool ReadImgStatsSettings(SETTINGS_IMG_STATS* settings) {
  *settings = SETTINGS_IMG_STATS{};
  return LoadSettings(kImgStatsSettingsFile, kImgStatsSettingsVersion, *settings);
}

bool SaveImgStatsSettings(const SETTINGS_IMG_STATS& settings) {
  return SaveSettings(kImgStatsSettingsFile, kImgStatsSettingsVersion, settings);
}
