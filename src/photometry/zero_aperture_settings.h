// Settings of the zero-aperture run: the range of whole aperture radii. Stored after the version
// word in "settings_zero_aperture.dat" in the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kZeroApertureSettingsVersion = 0x1FFFF;
constexpr const char* kZeroApertureSettingsFile = "settings_zero_aperture.dat";

struct SETTINGS_ZERO_APERTURE {
  int32_t minRadius = 2;  // pixels
  int32_t maxRadius = 7;  // pixels
  uint8_t reserved[56] = {};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_ZERO_APERTURE>);
static_assert(sizeof(SETTINGS_ZERO_APERTURE) == 64);
static_assert(offsetof(SETTINGS_ZERO_APERTURE, maxRadius) == 4);
static_assert(offsetof(SETTINGS_ZERO_APERTURE, reserved) == 8);

// The stored record over the defaults; false (defaults kept) for a missing, short or foreign file.
bool ReadZeroApertureSettings(SETTINGS_ZERO_APERTURE* settings);
bool WriteZeroApertureSettings(const SETTINGS_ZERO_APERTURE& settings);
