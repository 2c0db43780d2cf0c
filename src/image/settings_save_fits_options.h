// SETTINGS_SAVE_FITS_OPTIONS in "settings_save_fits_options.dat": which exposure time a FITS image
// saved from a stack carries (the sum of the frames', the source frames' own, or a custom value).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kSaveFITSOptionsFile = "settings_save_fits_options.dat";
constexpr uint32_t kSaveFITSOptionsVersion = 0x1FFFF;

constexpr int32_t kSaveFITSExposureSum = 0;
constexpr int32_t kSaveFITSExposureSame = 1;
constexpr int32_t kSaveFITSExposureCustom = 2;

constexpr double kSaveFITSCustomExposureDefault = 120.0;
constexpr double kSaveFITSCustomExposureMax = 999999.0;

struct SETTINGS_SAVE_FITS_OPTIONS {
  double customExposure;  // seconds, 0 ... 999999
  int32_t mode;           // kSaveFITSExposureSum, ...Same or ...Custom
  uint8_t reserved[60];
};
static_assert(sizeof(SETTINGS_SAVE_FITS_OPTIONS) == 72);
static_assert(offsetof(SETTINGS_SAVE_FITS_OPTIONS, customExposure) == 0);
static_assert(offsetof(SETTINGS_SAVE_FITS_OPTIONS, mode) == 8);
static_assert(offsetof(SETTINGS_SAVE_FITS_OPTIONS, reserved) == 12);

// All zero, custom exposure 120 s.
void ResetSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS& settings);
// The defaults, then the application-data folder's file when its version word is right; false
// (defaults kept) for a missing, short or foreign file. Save paths that show no window read this.
bool ReadSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS& settings);
// Version word and record, 76 bytes; false (nothing written) when the file cannot be created.
bool WriteSaveFITSOptions(const SETTINGS_SAVE_FITS_OPTIONS& settings);
// A typed custom exposure: its leading number (0 when it is none), kept within 0 ... 999999.
double ParseCustomExposure(const std::string& text);
