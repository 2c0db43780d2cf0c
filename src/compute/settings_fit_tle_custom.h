// The custom TLE fit's settings record: per mean element whether it is searched, the centre and
// full width of its window (degrees, dimensionless eccentricity, revolutions per day) and its
// number of grid points. The record is kept in "settings_fit_tle_custom.dat" after version 0x1FFFF.
#pragma once

#include <cstddef>
#include <cstdint>

// Elements in this order everywhere: Incl, RAAN, Ecc, ArgPeri, MeanAnom, RevsDay.
constexpr int kFitElementCount = 6;
enum FitElement { kFitIncl = 0, kFitRAAN = 1, kFitEcc = 2, kFitArgPeri = 3, kFitMeanAnom = 4, kFitRevsDay = 5 };

struct SETTINGS_FIT_TLE_CUSTOM {
  uint8_t applied;  // set each time a search takes the window's values
  uint8_t enabled[kFitElementCount];
  uint8_t reserved;
  double reference[kFitElementCount][2];  // [k][0] centre, [k][1] full width
  int32_t steps[kFitElementCount];
};
static_assert(sizeof(SETTINGS_FIT_TLE_CUSTOM) == 128);
static_assert(offsetof(SETTINGS_FIT_TLE_CUSTOM, enabled) == 1);
static_assert(offsetof(SETTINGS_FIT_TLE_CUSTOM, reference) == 8);
static_assert(offsetof(SETTINGS_FIT_TLE_CUSTOM, steps) == 104);

constexpr uint32_t kFitTLECustomSettingsVersion = 0x1FFFF;
constexpr const char* kFitTLECustomSettingsFile = "settings_fit_tle_custom.dat";

SETTINGS_FIT_TLE_CUSTOM DefaultFitTLECustomSettings();
