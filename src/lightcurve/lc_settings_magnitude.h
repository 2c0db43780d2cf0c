// The light-curve window's magnitude and time-axis settings ("settings_lc_magnitude.dat") and its
// plot style ("conf_lightcurve.dat"), both stored byte for byte after a version word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kLcMagnitudeSettingsFile = "settings_lc_magnitude.dat";
constexpr uint32_t kLcMagnitudeSettingsVersion = 0x20001;
constexpr const char* kLcPlotStyleFile = "conf_lightcurve.dat";
constexpr uint32_t kLcPlotStyleVersion = 0x1FFFF;

struct LC_SETTINGS_MAGNITUDE {
  uint8_t centerZero = 0;   // magnitude labels relative to the middle of the shown range
  uint8_t inverted = 1;     // larger magnitudes lower
  uint8_t showErrors = 1;
  uint8_t reserved0 = 0;
  int32_t timeUnit = 2;     // raw plot: 0 seconds, 1 minutes, 2 hours, 3 days, 4 weeks, 5 years
  uint8_t reserved1[32] = {};
  uint8_t jdLabels = 0;     // raw-plot time axis labelled in JD
  uint8_t reserved2[23] = {};

  static constexpr size_t kFlagOffsets[] = {0, 1, 2, 40};
};

static_assert(std::is_trivially_copyable_v<LC_SETTINGS_MAGNITUDE>);
static_assert(sizeof(LC_SETTINGS_MAGNITUDE) == 64);
static_assert(offsetof(LC_SETTINGS_MAGNITUDE, timeUnit) == 4);
static_assert(offsetof(LC_SETTINGS_MAGNITUDE, jdLabels) == 40);

struct LC_PLOT_STYLE_FILE {
  int32_t style = 0;  // 0 classic, 1 outlined, 2 plain
};
static_assert(sizeof(LC_PLOT_STYLE_FILE) == 4);

LC_SETTINGS_MAGNITUDE LoadLcMagnitudeSettings();
bool SaveLcMagnitudeSettings(const LC_SETTINGS_MAGNITUDE& settings);
// The stored style; `fallback` when the file is missing or foreign.
int32_t LoadLcPlotStyle(int32_t fallback);
bool SaveLcPlotStyle(int32_t style);
