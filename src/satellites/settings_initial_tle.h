// The range limits of the initial-TLE range search ("settings_initial_tle.dat" in the
// application-data folder, never per observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kInitialTLESettingsFile = "settings_initial_tle.dat";
constexpr uint32_t kInitialTLESettingsVersion = 0x20003;

// Stored raw. Ranges are geocentric distances in Earth radii.
struct SETTINGS_INITIAL_TLE {
  double minRange;
  double maxRange;
  double step;
  uint8_t reserved[56];
};
static_assert(sizeof(SETTINGS_INITIAL_TLE) == 80);
static_assert(offsetof(SETTINGS_INITIAL_TLE, maxRange) == 8);
static_assert(offsetof(SETTINGS_INITIAL_TLE, step) == 16);
static_assert(offsetof(SETTINGS_INITIAL_TLE, reserved) == 24);

// 1.002, 9.0 and 0.01, reserved bytes zero.
SETTINGS_INITIAL_TLE DefaultInitialTLESettings();
// Sets the defaults, then takes the file's record when its version word is 0x20003.
void LoadInitialTLESettings(SETTINGS_INITIAL_TLE* settings);
// Writes the version word and the record; false when the file cannot be written.
bool SaveInitialTLESettings(const SETTINGS_INITIAL_TLE& settings);
