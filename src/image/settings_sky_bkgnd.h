// How the sky level round an aperture is measured: zero pixels left out, one quadrant of the sky
// ring, outlier clipping and median or mean. The record is stored byte for byte (16 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct SETTINGS_SKY_BKGND {
  uint8_t bExclude;     // leave zero-valued pixels out of the sky sample
  uint8_t bQuads;       // use one quadrant of the sky ring
  uint8_t pad0[2];
  int32_t nQuadChoice;  // 0 the quadrant with the lowest mean, 1 the second-lowest
  uint8_t bOutlier;     // clip the sample with ClipOutliersIQR
  uint8_t pad1[3];
  int32_t nUseMean;     // 0 the sky is the median of the sample, 1 its mean
};
static_assert(std::is_trivially_copyable_v<SETTINGS_SKY_BKGND>);
static_assert(sizeof(SETTINGS_SKY_BKGND) == 16);
static_assert(offsetof(SETTINGS_SKY_BKGND, nQuadChoice) == 4);
static_assert(offsetof(SETTINGS_SKY_BKGND, bOutlier) == 8);
static_assert(offsetof(SETTINGS_SKY_BKGND, nUseMean) == 12);

// All bytes zero, then exclusion, quadrants and outlier clipping on: the lowest quadrant's median.
void InitSkyBkgndSettings(SETTINGS_SKY_BKGND* settings);

constexpr uint32_t kSkyBkgndSettingsVersion = 0x1FFFF;
constexpr const char* kSkyBkgndSettingsFile = "settings_sky_bkgnd.dat";

// The defaults, then the stored record over them when the file holds it under 0x1FFFF; false when
// the defaults stand.
bool LoadSkyBkgndSettings(SETTINGS_SKY_BKGND* settings);
// False when the file could not be written (the caller shows nothing).
bool SaveSkyBkgndSettings(const SETTINGS_SKY_BKGND& settings);
