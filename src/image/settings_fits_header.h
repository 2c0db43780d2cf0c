// SETTINGS_FITS_HEADER, the header editor's stored choice in "settings_fits_header.dat": the sort
// order of the header table. The rest of the record is reserved and zero.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kFITSHeaderSettingsFile = "settings_fits_header.dat";
constexpr uint32_t kFITSHeaderSettingsVersion = 0x1FFFF;

// Sort orders of the header table.
constexpr int32_t kFITSHeaderSortOriginal = 0;
constexpr int32_t kFITSHeaderSortAlphabetic = 1;
constexpr int32_t kFITSHeaderSortImportance = 2;

struct SETTINGS_FITS_HEADER {
  int32_t sortOrder;        // 0 file order, 1 alphabetic, 2 importance
  uint8_t reserved[572];
};
static_assert(sizeof(SETTINGS_FITS_HEADER) == 576);
static_assert(offsetof(SETTINGS_FITS_HEADER, sortOrder) == 0);
static_assert(offsetof(SETTINGS_FITS_HEADER, reserved) == 4);

// All zero.
void ResetFITSHeaderSettings(SETTINGS_FITS_HEADER& settings);
// The zeros, then the application-data folder's file when its version word is right; false (zeros
// kept) for a missing, short or foreign file.
bool ReadFITSHeaderSettings(SETTINGS_FITS_HEADER& settings);
// Version word and record, 580 bytes; false when the file cannot be written.
bool WriteFITSHeaderSettings(const SETTINGS_FITS_HEADER& settings);
