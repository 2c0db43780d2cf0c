// CSettingsBatchModeDlg, the logic of the batch settings window: its record, the mode switches and
// OK, which refuses the Lua mode without a script.
#pragma once

#include <cstdint>
#include <string>

#include "automation/batch_mode_settings.h"
#include "core/wnd.h"

class CSettingsBatchModeDlg : public CWnd {
 public:
  CSettingsBatchModeDlg();
  void HandleMessage(int, int64_t, int64_t) override {}

  void Load() { LoadBatchModeSettings(&m_settings); }
  SETTINGS_BATCH_MODE& Settings() { return m_settings; }
  void SetRunMode(int32_t mode) { m_settings.runMode = mode; }
  void OnChkBkgnd() { m_settings.runInBackground = !m_settings.runInBackground; }
  // Takes the script path; in the Lua mode an empty one is refused with an error box (false).
  // Otherwise the record is saved: true.
  bool OnOK(const std::string& luaScriptPath);

 private:
  SETTINGS_BATCH_MODE m_settings;
};
