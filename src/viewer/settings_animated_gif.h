// SETTINGS_ANIMATED_GIF, the animated GIF window's settings, kept in "settings_animated_gif.dat"
// of the application-data folder after the version word 0x1FFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kAnimatedGifSettingsFile = "settings_animated_gif.dat";
constexpr uint32_t kAnimatedGifSettingsVersion = 0x1FFFF;

struct SETTINGS_ANIMATED_GIF {
  char szPath[4096];  // the .gif file, NUL-terminated; empty by default
  int32_t nDuration;  // seconds
  int32_t nQuality;   // 0 "High", 1 "Medium", 2 "Low"
  uint8_t reserved[56];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_ANIMATED_GIF>);
static_assert(sizeof(SETTINGS_ANIMATED_GIF) == 4160);
static_assert(offsetof(SETTINGS_ANIMATED_GIF, nDuration) == 4096);
static_assert(offsetof(SETTINGS_ANIMATED_GIF, nQuality) == 4100);
static_assert(offsetof(SETTINGS_ANIMATED_GIF, reserved) == 4104);

// Empty path, 10 seconds, "High".
SETTINGS_ANIMATED_GIF MakeDefaultAnimatedGifSettings();
// The defaults, then the file's record when it holds one under its version word.
void LoadAnimatedGifSettings(SETTINGS_ANIMATED_GIF* settings);
bool SaveAnimatedGifSettings(const SETTINGS_ANIMATED_GIF& settings);
