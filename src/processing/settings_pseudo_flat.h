// The pseudo-flat settings: keep or set the background level, and the moving window's order
// statistic, width and passes. Stored byte for byte (20 bytes) after the version word in
// "conf_pseudo_flat.dat".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kPseudoFlatSettingsVersion = 0x1FFFF;
constexpr const char* kPseudoFlatSettingsFile = "conf_pseudo_flat.dat";

struct SETTINGS_PSEUDO_FLAT {
  uint8_t bMaintainBkgnd;  // 1: keep each image's background level; 0: move it to nNewBkgndLevel
  uint8_t padding[3];
  int32_t nNewBkgndLevel;   // 0..65535
  int32_t nOrderStatistic;  // percent, 0..100
  int32_t nWindowWidth;     // pixels, 1..50
  int32_t nNumPasses;       // 1..10

  static constexpr std::array<size_t, 1> kFlagOffsets = {0};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_PSEUDO_FLAT>);
static_assert(sizeof(SETTINGS_PSEUDO_FLAT) == 20);
static_assert(offsetof(SETTINGS_PSEUDO_FLAT, nNewBkgndLevel) == 4);
static_assert(offsetof(SETTINGS_PSEUDO_FLAT, nOrderStatistic) == 8);
static_assert(offsetof(SETTINGS_PSEUDO_FLAT, nWindowWidth) == 12);
static_assert(offsetof(SETTINGS_PSEUDO_FLAT, nNumPasses) == 16);

// Keep the level (5000 when set), order statistic 33, width 41, 3 passes.
void InitPseudoFlatSettings(SETTINGS_PSEUDO_FLAT* settings);
// Reads the stored record over `settings` when the file holds it under 0x1FFFF; otherwise the
// record is left as it was (callers set the defaults first) and false is returned.
bool LoadPseudoFlatSettings(SETTINGS_PSEUDO_FLAT* settings);
// False when the file could not be written.
bool SavePseudoFlatSettings(const SETTINGS_PSEUDO_FLAT& settings);
