// Settings of the active comparison-star window: what its graph plots and how it scales. Stored
// after the version word in "settings_comp_stars_active.dat" in the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/settings_file.h"

constexpr uint32_t kCompStarsActiveSettingsVersion = kSettingsFirstVersion;
constexpr const char* kCompStarsActiveSettingsFile = "settings_comp_stars_active.dat";

// What the graph plots.
enum CompStarGraphKind : int32_t {
  kCompGraphSnr = 0,
  kCompGraphRawMagnitude = 1,
  kCompGraphComputedMagnitude = 2,
  kCompGraphAgainstAverage = 3,
  kCompGraphAgainstMedian = 4,
};
// How the graph scales: automatic, or a span of one or two magnitudes.
enum CompStarGraphScaling : int32_t { kCompScaleAuto = 0, kCompScaleOneMag = 1, kCompScaleTwoMag = 2 };

struct SETTINGS_COMP_STARS_ACTIVE {
  int32_t graphKind = kCompGraphRawMagnitude;
  int32_t scaling = kCompScaleOneMag;
  uint8_t reserved[8] = {};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_COMP_STARS_ACTIVE>);
static_assert(sizeof(SETTINGS_COMP_STARS_ACTIVE) == 16);
static_assert(offsetof(SETTINGS_COMP_STARS_ACTIVE, graphKind) == 0);
static_assert(offsetof(SETTINGS_COMP_STARS_ACTIVE, scaling) == 4);
static_assert(offsetof(SETTINGS_COMP_STARS_ACTIVE, reserved) == 8);

// The stored record over the defaults; false (defaults kept) for a missing, short or foreign file.
bool ReadCompStarsActiveSettings(SETTINGS_COMP_STARS_ACTIVE* settings);
// Writes the record; a file that cannot be written is skipped.
bool WriteCompStarsActiveSettings(const SETTINGS_COMP_STARS_ACTIVE& settings);
