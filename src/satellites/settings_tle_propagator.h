// The TLE propagator's step choice, in "settings_tle_propagator.dat" of the application-data
// folder: the version word 0x1FFFF followed by the 64-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kTLEPropagatorSettingsVersion = 0x1FFFF;
inline constexpr const char* kTLEPropagatorSettingsFile = "settings_tle_propagator.dat";

struct SETTINGS_TLE_PROPAGATOR {
  int32_t stepChoice;  // a PropagationStep value; 100 "Same as Session Planner"
  uint8_t reserved[60];
};
static_assert(sizeof(SETTINGS_TLE_PROPAGATOR) == 64);
static_assert(offsetof(SETTINGS_TLE_PROPAGATOR, reserved) == 4);

// Step choice 100, the rest zero.
void SetTLEPropagatorDefaults(SETTINGS_TLE_PROPAGATOR* settings);
// The defaults, then the file when its version word is 0x1FFFF; true when the file was taken.
bool LoadTLEPropagatorSettings(SETTINGS_TLE_PROPAGATOR* settings);
// Writes the file; false when it cannot be written.
bool SaveTLEPropagatorSettings(const SETTINGS_TLE_PROPAGATOR& settings);
