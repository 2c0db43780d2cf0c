// The sky-coverage chart's settings: the two overlays and the marker size. Stored after the
// version word in "settings_sky_coverage.dat" in the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/settings_file.h"

constexpr uint32_t kSkyCoverageSettingsVersion = kSettingsFirstVersion;
constexpr const char* kSkyCoverageSettingsFile = "settings_sky_coverage.dat";

struct SETTINGS_SKY_COVERAGE {
  uint8_t ecliptic = 1;        // ecliptic overlay on (0 or 1)
  uint8_t galacticPlane = 1;   // galactic-plane overlay on (0 or 1)
  uint8_t padding[2] = {};
  int32_t plotSize = 3;        // marker size: 1, 3, 5, 7 or 9
  uint8_t reserved[56] = {};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_SKY_COVERAGE>);
static_assert(sizeof(SETTINGS_SKY_COVERAGE) == 64);
static_assert(offsetof(SETTINGS_SKY_COVERAGE, ecliptic) == 0);
static_assert(offsetof(SETTINGS_SKY_COVERAGE, galacticPlane) == 1);
static_assert(offsetof(SETTINGS_SKY_COVERAGE, plotSize) == 4);
static_assert(offsetof(SETTINGS_SKY_COVERAGE, reserved) == 8);

// The stored record over the defaults; false (defaults kept) for a missing, short or foreign file.
bool ReadSkyCoverageSettings(SETTINGS_SKY_COVERAGE* settings);
bool SaveSkyCoverageSettings(const SETTINGS_SKY_COVERAGE& settings);
