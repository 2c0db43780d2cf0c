// The label options of the light-curve legend, stored byte for byte in
// "settings_lightcurve_legend_options.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kLcLegendSettingsFile = "settings_lightcurve_legend_options.dat";
constexpr uint32_t kLcLegendSettingsVersion = 0x1FFFF;

struct SETTINGS_LIGHTCURVE_LEGEND {
  uint8_t includeSetNumber = 1;  // the set number before the date text
  uint8_t appendUt = 0;          // " UT" after the label
  uint8_t reserved0[2] = {};
  int32_t labelStyle = 1;        // 0..7, "Start YYYY/MM/DD" ... "Start HH:MM:SS - Stop HH:MM:SS"
  uint8_t reserved1[56] = {};

  static constexpr size_t kFlagOffsets[] = {0, 1};
};

static_assert(std::is_trivially_copyable_v<SETTINGS_LIGHTCURVE_LEGEND>);
static_assert(sizeof(SETTINGS_LIGHTCURVE_LEGEND) == 64);
static_assert(offsetof(SETTINGS_LIGHTCURVE_LEGEND, labelStyle) == 4);

// The defaults, then the file when its version word matches.
SETTINGS_LIGHTCURVE_LEGEND LoadLcLegendSettings();
bool SaveLcLegendSettings(const SETTINGS_LIGHTCURVE_LEGEND& settings);
