// SETTINGS_EXPRESS, the steps the Express pipeline runs, kept in "settings_express_mode.dat" of the
// application-data folder: a version word and 13 bytes, one per step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kExpressSettingsFile = "settings_express_mode.dat";
constexpr uint32_t kExpressSettingsVersion = 0x1FFFF;

// All false is the default: every step off.
struct SETTINGS_EXPRESS {
  bool debayer;
  bool calibrate;
  bool resize;
  bool align;
  bool plateSolve;
  bool evaluateImages;
  bool injectTestTargets;
  bool shuffleTimestamps;
  bool cleanup;  // remove the intermediate folders
  bool drizzle;
  bool reserved[3];

  static constexpr size_t kFlagOffsets[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};
static_assert(sizeof(SETTINGS_EXPRESS) == 13);
static_assert(offsetof(SETTINGS_EXPRESS, debayer) == 0);
static_assert(offsetof(SETTINGS_EXPRESS, plateSolve) == 4);
static_assert(offsetof(SETTINGS_EXPRESS, cleanup) == 8);
static_assert(offsetof(SETTINGS_EXPRESS, drizzle) == 9);
static_assert(offsetof(SETTINGS_EXPRESS, reserved) == 10);

std::string ExpressSettingsPath();
// Zeroes the record, then reads the file; false (record all off) when it is missing, short or of
// another version.
bool ReadExpressSettings(SETTINGS_EXPRESS* settings);
bool WriteExpressSettings(const SETTINGS_EXPRESS& settings);
