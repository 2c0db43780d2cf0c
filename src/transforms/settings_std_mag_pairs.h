// SETTINGS_STD_MAG_PAIRS, the limits and marker size of the standard-pairs
// window, kept in "settings_std_mag_pairs.dat" in the application-data folder
// (never per observatory).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kStdMagPairsVersion = 0x20002;
constexpr const char *kStdMagPairsSettingsFile = "settings_std_mag_pairs.dat";

struct SETTINGS_STD_MAG_PAIRS {
  double minSNR;
  double maxSNR;
  int32_t minADU;
  int32_t maxADU;
  int32_t markerSize; // 1 to 6
  uint8_t reserved[60];
};
static_assert(sizeof(SETTINGS_STD_MAG_PAIRS) == 88);
static_assert(offsetof(SETTINGS_STD_MAG_PAIRS, maxSNR) == 8);
static_assert(offsetof(SETTINGS_STD_MAG_PAIRS, minADU) == 16);
static_assert(offsetof(SETTINGS_STD_MAG_PAIRS, maxADU) == 20);
static_assert(offsetof(SETTINGS_STD_MAG_PAIRS, markerSize) == 24);
static_assert(offsetof(SETTINGS_STD_MAG_PAIRS, reserved) == 28);

// SNR 50 to 900, ADU 0 to 45000, marker size 3, reserved bytes zero.
SETTINGS_STD_MAG_PAIRS DefaultStdMagPairsSettings();
// Reads the file over `settings`; another version word or a missing file leaves
// it as it was.
bool LoadStdMagPairsSettings(SETTINGS_STD_MAG_PAIRS &settings);
// Writes the file; false (and nothing else) when it cannot be written.
bool SaveStdMagPairsSettings(const SETTINGS_STD_MAG_PAIRS &settings);
