// SETTINGS_IMG_SUB_SIGNAL, the subtract-signal tool's settings, kept in
// "settings_img_sub_signal.dat" of the application-data folder after the version word 0x20000.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr const char* kSubSignalSettingsFile = "settings_img_sub_signal.dat";
constexpr uint32_t kSubSignalSettingsVersion = 0x20000;

struct SETTINGS_IMG_SUB_SIGNAL {
  double fNoise;           // sigma of the synthetic noise as a fraction of the image's interquartile range
  double fSubCoefficient;  // factor on the spread map added to the static level
  int32_t nTargetImages;   // 0 current image, 1 images selected in the image list, 2 all images
  uint8_t reserved[4];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_IMG_SUB_SIGNAL>);
static_assert(sizeof(SETTINGS_IMG_SUB_SIGNAL) == 24);
static_assert(offsetof(SETTINGS_IMG_SUB_SIGNAL, fSubCoefficient) == 8);
static_assert(offsetof(SETTINGS_IMG_SUB_SIGNAL, nTargetImages) == 16);

// Noise 0.5, coefficient 0.25, the current image.
SETTINGS_IMG_SUB_SIGNAL MakeDefaultSubSignalSettings();
// The defaults, then the file's record when it holds one under its version word.
void LoadSubSignalSettings(SETTINGS_IMG_SUB_SIGNAL* settings);
bool SaveSubSignalSettings(const SETTINGS_IMG_SUB_SIGNAL& settings);
