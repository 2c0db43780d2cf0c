// The monitor queue's settings logic.
#include "automation/settings_monitor_queue_dlg.h"

#include <cstdlib>
#include <cstring>

#include "automation/monitor_queue_dlg.h"
#include "core/file_utils.h"
#include "core/message_box.h"

// Edits a private copy of the record. OK builds a candidate from the fields, and only a candidate
// that passes the split check becomes the record, goes to the file and then to the open queue.
CSettingsMonitorQueueDlg::CSettingsMonitorQueueDlg() : m_settings(DefaultMonitorQueueSettings()) {}

void CSettingsMonitorQueueDlg::Load() { LoadMonitorQueueSettings(&m_settings); }

bool CSettingsMonitorQueueDlg::OnOK(const MonitorQueueFields& fields, CMonitorQueueDlg* queue) {
  SETTINGS_MONITOR_QUEUE settings = m_settings;
  settings.delaySeconds = std::atoi(fields.delaySeconds.c_str());
  settings.ignoreCount = std::atoi(fields.ignoreCount.c_str());
  settings.splitThreshold = std::atoi(fields.splitThreshold.c_str());
  settings.splitSize = std::atoi(fields.splitSize.c_str());
  CopyTextBounded(settings.luaScriptPath, fields.luaScriptPath.c_str(), sizeof settings.luaScriptPath);
  // With a threshold of 100, a size of 0 or 101 is refused; m_settings is still unchanged here.
  if (settings.splitLarge && !MonitorSplitSizeValid(settings)) {
    MessageBox("Error", kMonitorSplitSizeError, MessageBoxStyle::kCritical);
    return false;
  }
  // The queue's current folder is taken first, as the whole record is copied back to it below.
  if (queue) std::memcpy(settings.folderPath, queue->GetSettings().folderPath, sizeof settings.folderPath);
  m_settings = settings;
  SaveMonitorQueueSettings(m_settings);
  if (queue) queue->GetSettings() = m_settings;
  return true;
}
