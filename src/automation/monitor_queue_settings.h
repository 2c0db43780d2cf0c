// SETTINGS_MONITOR_QUEUE, the monitor queue's settings, kept in "settings_monitor_queue.dat" of the
// application-data folder (version 0x20006; the earlier layout 0x20005 is converted on reading).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kMonitorQueueSettingsFile = "settings_monitor_queue.dat";
constexpr uint32_t kMonitorQueueSettingsVersion = 0x20006;
constexpr uint32_t kMonitorQueueSettingsVersionOld = 0x20005;
constexpr size_t kMonitorQueueSettingsOldSize = 4176;

struct SETTINGS_MONITOR_QUEUE {
  char folderPath[4096];     // the monitored folder
  char luaScriptPath[4096];  // script of the Lua run mode
  bool ignoreSmall;          // leave datasets with fewer than ignoreCount images waiting
  bool splitLarge;           // split datasets with more than splitThreshold images
  uint8_t padding[2];
  int32_t runMode;  // 0 auto-run (mode 1), 1 Lua script (mode 17)
  int32_t ignoreCount;
  int32_t splitThreshold;
  int32_t splitSize;        // images per part folder
  int32_t delaySeconds;     // seconds without a new image before a dataset is ready
  int32_t timerIntervalMs;  // period of the queue's timer
  uint8_t reserved[36];
  bool runInBackground;  // handed to the Lua run
  uint8_t reserved2[23];

  static constexpr size_t kFlagOffsets[] = {8192, 8193, 8256};
  void TerminateTexts();
};
static_assert(sizeof(SETTINGS_MONITOR_QUEUE) == 8280);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, luaScriptPath) == 4096);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, ignoreSmall) == 8192);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, splitLarge) == 8193);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, runMode) == 8196);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, ignoreCount) == 8200);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, splitThreshold) == 8204);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, splitSize) == 8208);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, delaySeconds) == 8212);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, timerIntervalMs) == 8216);
static_assert(offsetof(SETTINGS_MONITOR_QUEUE, runInBackground) == 8256);

// The built-in defaults: both paths empty, ignoreSmall on with 11 images, no split (threshold 100,
// size 50), 5 s delay, 250 ms timer, auto-run mode.
SETTINGS_MONITOR_QUEUE DefaultMonitorQueueSettings();
// The number-and-flag defaults over an existing record; both paths are kept.
void ApplyMonitorQueueDefaults(SETTINGS_MONITOR_QUEUE& settings);
// A split size is usable when it lies in 1..splitThreshold; any other would split parts again.
bool MonitorSplitSizeValid(const SETTINGS_MONITOR_QUEUE& settings);

std::string MonitorQueueSettingsPath();
// Sets the defaults, then reads the file; false (defaults kept) when it is missing, short or of an
// unknown version.
bool LoadMonitorQueueSettings(SETTINGS_MONITOR_QUEUE* settings);
// Writes version 0x20006 and the record.
bool SaveMonitorQueueSettings(const SETTINGS_MONITOR_QUEUE& settings);
