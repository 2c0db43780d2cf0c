// Reading and writing the blink window's settings file.
#include "review/settings_blink.h"

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Loads and saves the blink record so that callers get a rate index inside the list whatever the
// file holds. Loading fills in defaults, reads the file over them and then checks the index;
// saving writes the record as given.
constexpr int32_t kDefaultRateIndex = 5;
constexpr int32_t kRateCount = 15;

}  // namespace

void ResetSettingsBlink(SETTINGS_BLINK& settings) {
  settings.rateIndex = kDefaultRateIndex;
  settings.follow = 0;
}

bool LoadSettingsBlink(SETTINGS_BLINK& settings) {
  ResetSettingsBlink(settings);
  const bool read = ReadSettingsFile(BuildSettingsFilePath(kSettingsBlinkFileName, false), kSettingsBlinkVersion,
                                     settings);
  // Valid indexes are 0 to 14, so a stored 15 or -1 becomes 5.
  if (settings.rateIndex < 0 || settings.rateIndex >= kRateCount) settings.rateIndex = kDefaultRateIndex;
  // A replaced rate does not change the result, which reports only the read.
  return read;
}

bool SaveSettingsBlink(const SETTINGS_BLINK& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kSettingsBlinkFileName, false), kSettingsBlinkVersion, settings);
}
