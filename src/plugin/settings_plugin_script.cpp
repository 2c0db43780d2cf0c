// The instruction limit of plug-in scripts.
#include "plugin/settings_plugin_script.h"

#include "core/settings_file.h"

void InitPluginScriptSettings(SETTINGS_PLUGIN_SCRIPT& settings) { settings.instructionLimitMillions = 2000; }

bool LoadPluginScriptSettings(SETTINGS_PLUGIN_SCRIPT& settings) {
  InitPluginScriptSettings(settings);
  SETTINGS_PLUGIN_SCRIPT stored = settings;
  if (!LoadSettings(kPluginScriptSettingsFile, kPluginScriptSettingsVersion, stored)) return false;
  // A limit of zero or less would stop every script at once.
  if (stored.instructionLimitMillions < 1) return false;
  settings = stored;
  return true;
}

bool SavePluginScriptSettings(const SETTINGS_PLUGIN_SCRIPT& settings) {
  return SaveSettings(kPluginScriptSettingsFile, kPluginScriptSettingsVersion, settings);
}

uint64_t StoredPluginInstructionLimit() {
  SETTINGS_PLUGIN_SCRIPT settings;
  LoadPluginScriptSettings(settings);
  return static_cast<uint64_t>(settings.instructionLimitMillions) * 1000000u;
}
