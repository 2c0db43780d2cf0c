// Reading and writing the observations window's switch.
#include "reports/settings_obs_dlg.h"

#include "core/settings_file.h"

// Loading goes through a local record, so a failed load leaves the caller with the default of 1
// rather than partly read data.
bool ReadObsDlgSettings(SETTINGS_OBS_DLG& settings) {
  settings.auto_reset = 1;
  SETTINGS_OBS_DLG stored{};
  if (!LoadSettings(kObsDlgSettingsFileName, kObsDlgSettingsVersion, stored)) return false;
  settings = stored;
  return true;
}

bool WriteObsDlgSettings(const SETTINGS_OBS_DLG& settings) {
  return SaveSettings(kObsDlgSettingsFileName, kObsDlgSettingsVersion, settings);
}
