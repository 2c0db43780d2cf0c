// The light-curve data settings: outlier exclusion and sample combining of the plotted points,
// stored byte for byte in "lc_data_settings.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kLcDataSettingsFile = "lc_data_settings.dat";
constexpr uint32_t kLcDataSettingsVersion = 0x1FFFF;

struct LC_DATA_SETTINGS {
  uint8_t excludeOutliers = 1;
  uint8_t combineSamples = 0;
  uint8_t reserved0[6] = {};
  double outlierFactor = 3.0;
  int32_t samplesToCombine = 3;
  uint8_t reserved1[4] = {};
  double maxTimeDiffMinutes = 8.0;  // within one combined sample

  static constexpr size_t kFlagOffsets[] = {0, 1};
};

static_assert(std::is_trivially_copyable_v<LC_DATA_SETTINGS>);
static_assert(sizeof(LC_DATA_SETTINGS) == 32);
static_assert(offsetof(LC_DATA_SETTINGS, outlierFactor) == 8);
static_assert(offsetof(LC_DATA_SETTINGS, samplesToCombine) == 16);
static_assert(offsetof(LC_DATA_SETTINGS, maxTimeDiffMinutes) == 24);

// The defaults, then the file of the application-data folder when its version word matches.
LC_DATA_SETTINGS LoadLcDataSettings();
bool SaveLcDataSettings(const LC_DATA_SETTINGS& settings);
