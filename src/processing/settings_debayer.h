// The debayer settings: mosaic pattern, what is written and the interpolation method. Stored byte
// for byte (584 bytes) after the version word in "settings_debayer.dat", which may be kept per
// observatory profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kDebayerSettingsVersion = 0x20001;
constexpr const char* kDebayerSettingsFile = "settings_debayer.dat";

// Pattern 0 takes the mosaic from each image's BAYERPAT card; 1 .. 8 are the pattern kinds.
constexpr int32_t kDebayerPatternAuto = 0;
// What is written.
constexpr int32_t kDebayerOutputLuminance = 0;
constexpr int32_t kDebayerOutputSplitRgb = 1;
constexpr int32_t kDebayerOutputOnlyGreen = 2;
// How the colours are interpolated.
constexpr int32_t kDebayerModeSuperpixel = 0;
constexpr int32_t kDebayerModeBilinear = 1;
constexpr int32_t kDebayerModeVng = 2;

struct SETTINGS_DEBAYER {
  int32_t pattern;  // 0 Auto, 1 RGGB, 2 BGGR, 3 GBRG, 4 GRBG, 5 GRGB, 6 GBGR, 7 RGBG, 8 BGRG
  int32_t output;   // 0 combined luminance, 1 split RGB, 2 only G
  int32_t mode;     // 0 superpixel, 1 bilinear, 2 VNG
  uint8_t reserved[572];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_DEBAYER>);
static_assert(sizeof(SETTINGS_DEBAYER) == 584);
static_assert(offsetof(SETTINGS_DEBAYER, output) == 4);
static_assert(offsetof(SETTINGS_DEBAYER, mode) == 8);
static_assert(offsetof(SETTINGS_DEBAYER, reserved) == 12);

// Auto pattern, split RGB, VNG; reserved bytes zero.
void InitDebayerSettings(SETTINGS_DEBAYER* settings);
// Defaults, then the file's record when its version word is 0x20001 (the profile's copy when its
// flag is set and it exists). False for a missing file or another version.
bool ReadDebayerSettings(SETTINGS_DEBAYER* settings);
// Writes the common file and then the profile's copy; false when a write failed.
bool SaveDebayerSettings(const SETTINGS_DEBAYER& settings);
