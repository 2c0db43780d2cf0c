// The wait-limit settings of plug-in steps.
#include "plugin/settings_plugin_wait.h"

#include "core/settings_file.h"

void InitPluginWaitSettings(SETTINGS_PLUGIN_WAIT& settings) { settings.waitLimitMinutes = 120; }

bool LoadPluginWaitSettings(SETTINGS_PLUGIN_WAIT& settings) {
  InitPluginWaitSettings(settings);
  SETTINGS_PLUGIN_WAIT stored = settings;
  if (!LoadSettings(kPluginWaitSettingsFile, kPluginWaitSettingsVersion, stored)) return false;
  // A limit of zero or less would end every wait at once.
  if (stored.waitLimitMinutes < 1) return false;
  settings = stored;
  return true;
}

double StoredPluginWaitLimitSeconds() {
  SETTINGS_PLUGIN_WAIT settings;
  LoadPluginWaitSettings(settings);
  return settings.waitLimitMinutes * 60.0;
}
