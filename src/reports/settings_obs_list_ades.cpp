// Reading and writing the observation list's settings.
#include "reports/settings_obs_list_ades.h"

#include <cstring>

#include "core/settings_file.h"

// The record is cleared before loading, so both switches are off when nothing is loaded; saving
// passes the record on unchanged.
bool ReadObsListSettings(SETTINGS_OBS_LIST_ADES& settings) {
  std::memset(&settings, 0, sizeof settings);
  return LoadSettings(kObsListSettingsFileName, kObsListSettingsVersion, settings);
}

bool WriteObsListSettings(const SETTINGS_OBS_LIST_ADES& settings) {
  return SaveSettings(kObsListSettingsFileName, kObsListSettingsVersion, settings);
}
