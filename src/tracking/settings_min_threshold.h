// SETTINGS_MIN_THRESHOLD: the detection sensitivity and minimum threshold chosen last, stored in
// "settings_min_threshold.dat" of the application-data folder (not per observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsMinThresholdFileName = "settings_min_threshold.dat";
constexpr uint32_t kSettingsMinThresholdVersion = 0x1FFFF;

struct SETTINGS_MIN_THRESHOLD {
  int32_t sensitivity;   // percent, 0..100
  int32_t minThreshold;  // threshold index chosen last, 0..199
  int32_t preset;        // 0, 1 or 2: the preset box that is on
  uint8_t reserved[60];
};
static_assert(sizeof(SETTINGS_MIN_THRESHOLD) == 72);
static_assert(offsetof(SETTINGS_MIN_THRESHOLD, sensitivity) == 0);
static_assert(offsetof(SETTINGS_MIN_THRESHOLD, minThreshold) == 4);
static_assert(offsetof(SETTINGS_MIN_THRESHOLD, preset) == 8);
static_assert(offsetof(SETTINGS_MIN_THRESHOLD, reserved) == 12);

// Sensitivity 50, index 0, preset 1, the rest zero.
void ResetSettingsMinThreshold(SETTINGS_MIN_THRESHOLD& settings);
// The defaults, then the file when its version word is 0x1FFFF; true when read.
bool LoadSettingsMinThreshold(SETTINGS_MIN_THRESHOLD& settings);
bool SaveSettingsMinThreshold(const SETTINGS_MIN_THRESHOLD& settings);
