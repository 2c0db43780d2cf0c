// SETTINGS_FAST_TRACKER: the user's choices for the Z.A.Z.O. search (speed and position-angle
// windows, preset), stored byte for byte (96 bytes) after the version word in
// "settings_fast_tracker.dat", which may be kept per observatory profile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct TrackerRunOptions;

constexpr uint32_t kFastTrackerSettingsVersion = 0x1FFFF;
constexpr const char* kFastTrackerSettingsFile = "settings_fast_tracker.dat";

struct SETTINGS_FAST_TRACKER {
  uint8_t limitSpeed;  // keep only tracks inside the speed window
  uint8_t limitPA;     // keep only tracks inside the position-angle window
  uint8_t reserved2[6];
  double speedStart;  // arcseconds per minute
  double speedStop;
  double paStart;  // degrees; a start above the stop makes a window through 0
  double paStop;
  uint8_t reserved40[36];
  int32_t preset;  // kFastPresetStandard or kFastPresetMaximum
  uint8_t reserved80[16];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_FAST_TRACKER>);
static_assert(sizeof(SETTINGS_FAST_TRACKER) == 96);
static_assert(offsetof(SETTINGS_FAST_TRACKER, limitPA) == 1);
static_assert(offsetof(SETTINGS_FAST_TRACKER, speedStart) == 8);
static_assert(offsetof(SETTINGS_FAST_TRACKER, speedStop) == 16);
static_assert(offsetof(SETTINGS_FAST_TRACKER, paStart) == 24);
static_assert(offsetof(SETTINGS_FAST_TRACKER, paStop) == 32);
static_assert(offsetof(SETTINGS_FAST_TRACKER, reserved40) == 40);
static_assert(offsetof(SETTINGS_FAST_TRACKER, preset) == 76);
static_assert(offsetof(SETTINGS_FAST_TRACKER, reserved80) == 80);

// Zeroes the record and sets the defaults: no windows, speeds 840 .. 960, angles 80 .. 100,
// the standard preset.
void InitFastTrackerSettings(SETTINGS_FAST_TRACKER* settings);
// Defaults, then the stored record when the file (the profile's copy when its flag is set and the
// copy exists) holds it under version 0x1FFFF. False, defaults kept, for a missing or other file.
bool LoadSettingsFastTracker(SETTINGS_FAST_TRACKER* settings);
// Writes the common file and, when that succeeded, the observatory profile's copy.
bool SaveSettingsFastTracker(const SETTINGS_FAST_TRACKER& settings);

// The windows of a run without the settings window, from plain values; the preset as given.
SETTINGS_FAST_TRACKER FastTrackerSettingsFrom(bool limitSpeed, double speedStart, double speedStop, bool limitPA,
                                              double paStart, double paStop, int32_t preset);
// The windows and the sensitivity mode (as preset) of the tracker run options.
SETTINGS_FAST_TRACKER FastTrackerSettingsFromRunOptions(const TrackerRunOptions& options);
