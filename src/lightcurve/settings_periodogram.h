// The periodogram window's one setting, the logarithmic period axis, kept in
// "periodogram_conf.dat" of the application-data folder (never per observatory).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/settings_file.h"

constexpr uint32_t kSettingsPeriodogramVersion = kSettingsFirstVersion;
constexpr const char* kSettingsPeriodogramFile = "periodogram_conf.dat";

struct SETTINGS_PERIODOGRAM {
  uint8_t bLogScale = 0;  // non-zero: logarithmic period axis
};
static_assert(sizeof(SETTINGS_PERIODOGRAM) == 1);
static_assert(offsetof(SETTINGS_PERIODOGRAM, bLogScale) == 0);

// A missing or short file, or another version word, keeps the linear default.
SETTINGS_PERIODOGRAM LoadSettingsPeriodogram();
bool SaveSettingsPeriodogram(const SETTINGS_PERIODOGRAM& settings);
