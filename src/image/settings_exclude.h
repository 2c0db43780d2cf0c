// SETTINGS_EXCLUDE, the frame-exclusion rule in "settings_exclude.dat": keep one image in every
// `stride`, or keep an image only when `interval` seconds have passed since the last kept one.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kExcludeSettingsFile = "settings_exclude.dat";
constexpr uint32_t kExcludeSettingsVersion = 0x1FFFF;
constexpr int32_t kExcludeStrideMin = 1;
constexpr int32_t kExcludeStrideMax = 10000;

struct SETTINGS_EXCLUDE {
  int32_t mode;     // 0 by stride, 1 by interval
  int32_t stride;   // keep the list indexes that are multiples of it; 1..10000
  double interval;  // seconds between kept images
};
static_assert(sizeof(SETTINGS_EXCLUDE) == 16);
static_assert(offsetof(SETTINGS_EXCLUDE, mode) == 0);
static_assert(offsetof(SETTINGS_EXCLUDE, stride) == 4);
static_assert(offsetof(SETTINGS_EXCLUDE, interval) == 8);

constexpr int32_t kExcludeModeStride = 0;
constexpr int32_t kExcludeModeInterval = 1;

// Mode 0, stride 2, interval 60 s.
void ResetExcludeSettings(SETTINGS_EXCLUDE& settings);
// The defaults, then the application-data folder's file when its version word is right; false
// (defaults kept) for a missing, short or foreign file.
bool ReadExcludeSettings(SETTINGS_EXCLUDE& settings);
// Version word and record, 20 bytes; false when the file cannot be written.
bool WriteExcludeSettings(const SETTINGS_EXCLUDE& settings);
