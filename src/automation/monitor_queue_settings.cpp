// The monitor queue's settings file.
#include "automation/monitor_queue_settings.h"

#include <array>
#include <cstring>
#include <span>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "core/file_utils.h"
#include "core/settings_file.h"

// Keeps the queue's settings record in one versioned file and supplies its defaults. Loading puts
// the defaults in place first, then reads the file, offering the reader a converter for one older
// layout that fills the current record from fixed byte offsets. The numbers and flags have their
// own defaults function, so they can be reset in a record whose two paths must survive.
void SETTINGS_MONITOR_QUEUE::TerminateTexts() {
  TerminateText(folderPath);
  TerminateText(luaScriptPath);
}

void ApplyMonitorQueueDefaults(SETTINGS_MONITOR_QUEUE& settings) {
  settings.runMode = 0;
  settings.ignoreSmall = true;
  settings.splitLarge = false;
  settings.ignoreCount = 11;
  settings.splitThreshold = 100;
  settings.splitSize = 50;
  settings.delaySeconds = 5;
  settings.timerIntervalMs = 250;
  settings.runInBackground = false;
}

SETTINGS_MONITOR_QUEUE DefaultMonitorQueueSettings() {
  SETTINGS_MONITOR_QUEUE settings;
  // Zeroing the whole record empties both paths and also gives the padding and reserved bytes a
  // definite value, since the record is saved as it stands in memory.
  std::memset(&settings, 0, sizeof settings);
  ApplyMonitorQueueDefaults(settings);
  return settings;
}

bool MonitorSplitSizeValid(const SETTINGS_MONITOR_QUEUE& settings) {
  // Both ends count: with a threshold of 100, sizes 1 and 100 pass while 0 and 101 fail. A
  // threshold below 1 leaves no valid size.
  return settings.splitSize >= 1 && settings.splitSize <= settings.splitThreshold;
}

std::string MonitorQueueSettingsPath() { return GetAppDataDir() + "/" + kMonitorQueueSettingsFile; }

namespace {

// The 0x20005 layout: the folder, the two flags, then five int32 fields from 4100; no Lua fields.
void ConvertMonitorQueue20005(std::span<const uint8_t> bytes, SETTINGS_MONITOR_QUEUE& settings) {
  std::memcpy(settings.folderPath, bytes.data(), sizeof settings.folderPath);
  // Comparing with 0 turns any nonzero byte into a proper true; copying the raw byte into a bool
  // could give it an invalid value.
  settings.ignoreSmall = bytes[4096] != 0;
  settings.splitLarge = bytes[4097] != 0;
  settings.ignoreCount = ReadLE<int32_t>(bytes.data() + 4100);
  settings.splitThreshold = ReadLE<int32_t>(bytes.data() + 4104);
  settings.splitSize = ReadLE<int32_t>(bytes.data() + 4108);
  settings.delaySeconds = ReadLE<int32_t>(bytes.data() + 4112);
  // The last read ends at byte 4120, so the span must hold at least that many bytes.
  settings.timerIntervalMs = ReadLE<int32_t>(bytes.data() + 4116);
  settings.runMode = 0;
  settings.luaScriptPath[0] = '\0';
  settings.runInBackground = false;
}

}  // namespace

bool LoadMonitorQueueSettings(SETTINGS_MONITOR_QUEUE* settings) {
  *settings = DefaultMonitorQueueSettings();
  static constexpr std::array<SettingsLayout<SETTINGS_MONITOR_QUEUE>, 1> kOlder = {
      {{kMonitorQueueSettingsVersionOld, kMonitorQueueSettingsOldSize, &ConvertMonitorQueue20005}}};
  return ReadSettingsFile(MonitorQueueSettingsPath(), kMonitorQueueSettingsVersion, *settings,
                          std::span<const SettingsLayout<SETTINGS_MONITOR_QUEUE>>(kOlder));
}

bool SaveMonitorQueueSettings(const SETTINGS_MONITOR_QUEUE& settings) {
  return WriteSettingsFile(MonitorQueueSettingsPath(), kMonitorQueueSettingsVersion, settings);
}
