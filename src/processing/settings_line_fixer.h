// The row/column defect fixer's settings: directions, comparisons, passes, run length and ADU
// offset. Stored byte for byte (80 bytes) after the version word in "settings_line_fixer.dat".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kLineFixerSettingsVersion = 0x20001;
constexpr const char* kLineFixerSettingsFile = "settings_line_fixer.dat";

struct SETTINGS_LINE_FIXER {
  uint8_t horizontal;    // fix defective rows
  uint8_t vertical;      // fix defective columns
  uint8_t compareMax;    // detect pixels brighter than both sides
  uint8_t compareMin;    // detect pixels darker than both sides
  uint8_t firstOrder;    // compare with each side's extreme, else with its second extreme
  uint8_t padding[3];
  int32_t passes;
  int32_t windowSize;    // a run along the line must be longer than this to be fixed
  int32_t aduOffset;     // how far a pixel must stand out, in ADU
  uint8_t reserved[60];

  static constexpr std::array<size_t, 5> kFlagOffsets = {0, 1, 2, 3, 4};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_LINE_FIXER>);
static_assert(sizeof(SETTINGS_LINE_FIXER) == 80);
static_assert(offsetof(SETTINGS_LINE_FIXER, firstOrder) == 4);
static_assert(offsetof(SETTINGS_LINE_FIXER, passes) == 8);
static_assert(offsetof(SETTINGS_LINE_FIXER, windowSize) == 12);
static_assert(offsetof(SETTINGS_LINE_FIXER, aduOffset) == 16);
static_assert(offsetof(SETTINGS_LINE_FIXER, reserved) == 20);

// Columns only, brighter and darker, first order, one pass, window 50, offset 10.
void InitLineFixerSettings(SETTINGS_LINE_FIXER* settings);
// Defaults, then the stored record when the file holds the whole record under version 0x20001.
// False (defaults kept) for a missing, short or foreign file.
bool ReadLineFixerSettings(SETTINGS_LINE_FIXER* settings);
// Writes the common file and, when that succeeded, the observatory profile's copy.
bool SaveLineFixerSettings(const SETTINGS_LINE_FIXER& settings);
