// CSettingsMonitorQueueDlg, the logic of the monitor queue's settings window: its own copy of the
// record, the flag and mode switches, the defaults, and OK, which refuses a split size outside
// 1..threshold, saves the record and applies it to an open queue at once.
#pragma once

#include <cstdint>
#include <string>

#include "automation/monitor_queue_settings.h"
#include "core/wnd.h"

class CMonitorQueueDlg;

// The texts of the settings window's fields as OK reads them.
struct MonitorQueueFields {
  std::string delaySeconds;
  std::string ignoreCount;
  std::string splitThreshold;
  std::string splitSize;
  std::string luaScriptPath;
};

constexpr const char* kMonitorSplitSizeError = "The split size must be at least 1 and at most the split threshold.";

class CSettingsMonitorQueueDlg : public CWnd {
 public:
  CSettingsMonitorQueueDlg();
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the record from its file (defaults when that fails).
  void Load();
  SETTINGS_MONITOR_QUEUE& Settings() { return m_settings; }

  void OnChkIgnore() { m_settings.ignoreSmall = !m_settings.ignoreSmall; }
  void OnChkSplit() { m_settings.splitLarge = !m_settings.splitLarge; }
  void OnChkBkgnd() { m_settings.runInBackground = !m_settings.runInBackground; }
  void SetRunMode(int32_t mode) { m_settings.runMode = mode; }
  // The number defaults and flags; both paths are kept.
  void OnLoadDefaults() { ApplyMonitorQueueDefaults(m_settings); }
  // Reads the fields (text that is no number gives 0). A split size outside 1..threshold while
  // splitting is on is refused with an error box and nothing is saved: false. Otherwise the open
  // queue's folder is taken into the record, the record saved and handed to that queue: true.
  bool OnOK(const MonitorQueueFields& fields, CMonitorQueueDlg* queue);

 private:
  SETTINGS_MONITOR_QUEUE m_settings;
};
