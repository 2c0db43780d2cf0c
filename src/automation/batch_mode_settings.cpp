// The batch-mode settings file.
#include "automation/batch_mode_settings.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/settings_file.h"

void SETTINGS_BATCH_MODE::TerminateTexts() { TerminateText(luaScriptPath); }

std::string BatchModeSettingsPath() { return GetAppDataDir() + "/" + kBatchModeSettingsFile; }

bool LoadBatchModeSettings(SETTINGS_BATCH_MODE* settings) {
  std::memset(settings, 0, sizeof *settings);
  return ReadSettingsFile(BatchModeSettingsPath(), kBatchModeSettingsVersion, *settings);
}

bool SaveBatchModeSettings(const SETTINGS_BATCH_MODE& settings) {
  return WriteSettingsFile(BatchModeSettingsPath(), kBatchModeSettingsVersion, settings);
}
