// SETTINGS_IMG_APPLY_BKGND, the apply-background tool's two settings, kept in
// "settings_img_apply_bkgnd.dat" of the application-data folder after the version word 0x1FFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kApplyBkgndSettingsFile = "settings_img_apply_bkgnd.dat";
constexpr uint32_t kApplyBkgndSettingsVersion = 0x1FFFF;

// Images the tool changes (nImageMode).
constexpr int32_t kApplyBkgndCurrentImage = 0;
constexpr int32_t kApplyBkgndSelectedImages = 1;
constexpr int32_t kApplyBkgndAllImages = 2;

struct SETTINGS_IMG_APPLY_BKGND {
  double fNoiseFraction;  // noise standard deviation as a fraction of the interquartile range
  int32_t nImageMode;
  uint8_t padding[4];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_IMG_APPLY_BKGND>);
static_assert(sizeof(SETTINGS_IMG_APPLY_BKGND) == 16);
static_assert(offsetof(SETTINGS_IMG_APPLY_BKGND, nImageMode) == 8);

// Fraction 0.5, the current image.
SETTINGS_IMG_APPLY_BKGND MakeDefaultApplyBkgndSettings();
// The defaults, then the file's record when it holds one under its version word.
void LoadApplyBkgndSettings(SETTINGS_IMG_APPLY_BKGND* settings);
bool SaveApplyBkgndSettings(const SETTINGS_IMG_APPLY_BKGND& settings);
