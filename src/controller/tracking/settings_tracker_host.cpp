// The tracker settings window's host over the controller.
#include "controller/tracking/settings_tracker_host.h"

#include "automation/override_getters.h"
#include "controller/app_core.h"

bool AppCoreSettingsTrackerHost::GetOverrideBool(const std::string& key, bool& value) {
  return ::GetOverrideBool(key, value);
}

void AppCoreSettingsTrackerHost::ReloadSettingsTracker() {
  if (g_pAppCore) g_pAppCore->ReloadSettingsTracker();
}
