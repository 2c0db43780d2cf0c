// SETTINGS_BATCH_MODE, how batch mode starts each folder, kept in "settings_batch_mode.dat" of the
// application-data folder (version 0x1FFFF); all zero is the default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kBatchModeSettingsFile = "settings_batch_mode.dat";
constexpr uint32_t kBatchModeSettingsVersion = 0x1FFFF;

struct SETTINGS_BATCH_MODE {
  char luaScriptPath[4096];  // script of the Lua run mode
  int32_t runMode;           // 0 auto-run (mode 1), 1 Lua script (mode 17)
  uint8_t reserved[36];
  bool runInBackground;  // handed to the Lua run
  uint8_t reserved2[23];

  static constexpr size_t kFlagOffsets[] = {4136};
  void TerminateTexts();
};
static_assert(sizeof(SETTINGS_BATCH_MODE) == 4160);
static_assert(offsetof(SETTINGS_BATCH_MODE, runMode) == 4096);
static_assert(offsetof(SETTINGS_BATCH_MODE, runInBackground) == 4136);

std::string BatchModeSettingsPath();
// Zeroes the record, then reads the file; false (record zero) when it is missing, short or of
// another version.
bool LoadBatchModeSettings(SETTINGS_BATCH_MODE* settings);
bool SaveBatchModeSettings(const SETTINGS_BATCH_MODE& settings);
