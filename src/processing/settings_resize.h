// The resize settings: the centred crop size, the border crops, the binning and the subset grid.
// Stored byte for byte (96 bytes) after the version word in "settings_resize_conf.dat"; files of
// the older 28-byte layout (version 0x20000) are converted when read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

constexpr uint32_t kResizeSettingsVersion = 0x20001;
constexpr uint32_t kResizeSettingsOldVersion = 0x20000;
constexpr size_t kResizeSettingsOldSize = 28;
constexpr const char* kResizeSettingsFile = "settings_resize_conf.dat";

// Every value 0 means "not set".
struct SETTINGS_RESIZE {
  int32_t desiredWidth;   // pixels, or percent with unitPercent; 0..99999
  int32_t desiredHeight;
  int32_t cropTop;        // pixels; 0..90000
  int32_t cropRight;
  int32_t cropBottom;
  int32_t cropLeft;
  int32_t binning;        // index: 0 "1x1" .. 3 "4x4"
  int32_t horzDivisions;  // index: 0 "1" .. 3 "4"
  int32_t vertDivisions;
  uint8_t engineReserved[36];
  bool unitPercent;       // desired width and height are percentages
  uint8_t reserved[23];

  static constexpr size_t kFlagOffsets[] = {72};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_RESIZE>);
static_assert(sizeof(SETTINGS_RESIZE) == 96);
static_assert(offsetof(SETTINGS_RESIZE, binning) == 24);
static_assert(offsetof(SETTINGS_RESIZE, vertDivisions) == 32);
static_assert(offsetof(SETTINGS_RESIZE, unitPercent) == 72);

// The record of the older layout's 28 bytes (width, height, horizontal crop, vertical crop,
// binning, horizontal and vertical divisions): each combined crop is split in halves.
void ConvertOldResizeSettings(std::span<const uint8_t> bytes, SETTINGS_RESIZE* settings);
// Zeroes the record, then reads the file at path: a missing file or a version below 0x20000
// leaves zeros; 0x20000 is converted; any higher version gives the 96 bytes as stored. False
// when nothing was read.
bool ReadResizeSettingsFile(const char* path, SETTINGS_RESIZE* settings);
