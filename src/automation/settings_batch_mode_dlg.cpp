// The batch settings logic.
#include "automation/settings_batch_mode_dlg.h"

#include <cstring>

#include "core/file_utils.h"
#include "core/message_box.h"

// Starts from a zeroed record and saves it on OK once the script path fits the chosen mode.
CSettingsBatchModeDlg::CSettingsBatchModeDlg() { std::memset(&m_settings, 0, sizeof m_settings); }

bool CSettingsBatchModeDlg::OnOK(const std::string& luaScriptPath) {
  CopyTextBounded(m_settings.luaScriptPath, luaScriptPath.c_str(), sizeof m_settings.luaScriptPath);
  // The path is already copied, so a refusal leaves it in the record but writes no file.
  if (m_settings.runMode == 1 && luaScriptPath.empty()) {
    MessageBox("Error", "Please specify a path to a Lua script", MessageBoxStyle::kCritical);
    return false;
  }
  SaveBatchModeSettings(m_settings);
  return true;
}
