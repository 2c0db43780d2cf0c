#include "cluster/cluster_client_settings.h"

#include "core/settings_file.h"

CLUSTER_CLIENT_SETTINGS DefaultClusterClientSettings() { return {60, 180}; }

CLUSTER_CLIENT_SETTINGS ReadClusterClientSettings() {
  const CLUSTER_CLIENT_SETTINGS defaults = DefaultClusterClientSettings();
  CLUSTER_CLIENT_SETTINGS settings = defaults;
  LoadSettings(kClusterClientSettingsFileName, kClusterClientSettingsVersion, settings);
  if (settings.inactivitySeconds < 1) settings.inactivitySeconds = defaults.inactivitySeconds;
  if (settings.silentNodeSeconds < 1) settings.silentNodeSeconds = defaults.silentNodeSeconds;
  return settings;
}

bool WriteClusterClientSettings(const CLUSTER_CLIENT_SETTINGS& settings) {
  return SaveSettings(kClusterClientSettingsFileName, kClusterClientSettingsVersion, settings);
}
