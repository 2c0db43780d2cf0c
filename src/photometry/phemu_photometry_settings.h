// Settings of mutual-event photometry: the memory of one batch of images, whether the other
// FITS files of the folder are processed, and the neighbourhood of the peak climb. Stored after
// the version word in "settings_phemu_photometry.dat" in the application-data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kPhemuPhotometrySettingsVersion = 0x1FFFF;
constexpr const char* kPhemuPhotometrySettingsFile = "settings_phemu_photometry.dat";

struct SETTINGS_PHEMU_PHOTOMETRY {
  double maxSizeGB = 2.0;  // units of 2^30 bytes
  uint8_t processAll = 0;
  uint8_t reserved0[8235] = {};
  int32_t searchRadius = 10;  // pixels
  uint8_t reserved1[16] = {};

  static constexpr size_t kFlagOffsets[] = {8};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_PHEMU_PHOTOMETRY>);
static_assert(sizeof(SETTINGS_PHEMU_PHOTOMETRY) == 8264);
static_assert(offsetof(SETTINGS_PHEMU_PHOTOMETRY, processAll) == 8);
static_assert(offsetof(SETTINGS_PHEMU_PHOTOMETRY, searchRadius) == 8244);
static_assert(offsetof(SETTINGS_PHEMU_PHOTOMETRY, reserved1) == 8248);

// The stored record over the defaults; false (defaults kept) for a missing, short or foreign file.
bool ReadPhemuPhotometrySettings(SETTINGS_PHEMU_PHOTOMETRY* settings);
bool WritePhemuPhotometrySettings(const SETTINGS_PHEMU_PHOTOMETRY& settings);
