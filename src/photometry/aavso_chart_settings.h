// Settings of the AAVSO chart window: the faintest magnitude and largest field asked of the chart
// service, and the band whose magnitudes the chart stars bring into the catalogue. Stored after
// the version word in "settings_aavso_chart.dat" in the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kAAVSOChartSettingsVersion = 0x20000;
constexpr const char* kAAVSOChartSettingsFile = "settings_aavso_chart.dat";
constexpr double kDefaultChartFovLimit = 180.0;

struct SETTINGS_AAVSO_CHART {
  double magLimit = 16.0;
  int32_t band = 0;  // 0 automatic, 1 U, 2 B, 3 V, 4 Rc, 5 Ic; anything else V
  uint8_t reserved0[4] = {};
  double fovLimit = kDefaultChartFovLimit;  // arcminutes
  uint8_t reserved1[48] = {};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_AAVSO_CHART>);
static_assert(sizeof(SETTINGS_AAVSO_CHART) == 72);
static_assert(offsetof(SETTINGS_AAVSO_CHART, band) == 8);
static_assert(offsetof(SETTINGS_AAVSO_CHART, fovLimit) == 16);
static_assert(offsetof(SETTINGS_AAVSO_CHART, reserved1) == 24);

// The stored record over the defaults, a stored field limit of 0 read as 180; false (defaults
// kept) for a missing, short or foreign file.
bool ReadAAVSOChartSettings(SETTINGS_AAVSO_CHART* settings);
// Writes the record; a file that cannot be written is skipped.
bool WriteAAVSOChartSettings(const SETTINGS_AAVSO_CHART& settings);
