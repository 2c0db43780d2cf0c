// The alignment settings: interpolation, star or plate-solution matching and the options of star
// matching. Stored byte for byte (20 bytes) after the version word in "align_img_conf.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

constexpr uint32_t kAlignSettingsVersion = 0x20000;
constexpr const char* kAlignSettingsFile = "align_img_conf.dat";

constexpr int32_t kAlignMatchStars = 100;
constexpr int32_t kAlignMatchWcs = 101;

struct SETTINGS_ALIGNMENT {
  int32_t interpolation;   // 100 bilinear, 101 bicubic, 102..104 Lanczos of order 3..5
  int32_t matchMode;       // 100 star match, 101 plate-solution match
  uint8_t distortion;      // star matching corrects field distortion
  uint8_t reserved[3];
  int32_t referenceIndex;  // reference image of star matching
  int32_t downsample;      // 0 automatic, 1..8 a fixed factor for star extraction
};
static_assert(std::is_trivially_copyable_v<SETTINGS_ALIGNMENT>);
static_assert(sizeof(SETTINGS_ALIGNMENT) == 20);
static_assert(offsetof(SETTINGS_ALIGNMENT, matchMode) == 4);
static_assert(offsetof(SETTINGS_ALIGNMENT, distortion) == 8);
static_assert(offsetof(SETTINGS_ALIGNMENT, referenceIndex) == 12);
static_assert(offsetof(SETTINGS_ALIGNMENT, downsample) == 16);

// Lanczos-3, plate-solution match, no distortion correction, reference 0, automatic downsample.
void InitAlignSettings(SETTINGS_ALIGNMENT* settings);
// Defaults, then the file's record when its version word is 0x20000 (a record cut short keeps
// the defaults beyond its end). False for a missing file or another version.
bool ReadAlignSettings(SETTINGS_ALIGNMENT* settings);
// Like ReadAlignSettings, but a missing file is created with the defaults, so a fresh install
// aligns with them. False only for a file that exists and cannot be used, or a failed creation.
bool ReadOrCreateAlignSettings(SETTINGS_ALIGNMENT* settings);
// Writes the common file and the current profile's copy.
bool SaveAlignSettings(const SETTINGS_ALIGNMENT& settings);
