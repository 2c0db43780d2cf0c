// SETTINGS_PLUGIN_WAIT: how long a step of a plug-in script waits for the program operation it
// started (a tracker run, a matching) before it ends as failed, stored after the version word in
// "settings_plugin_wait.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kPluginWaitSettingsVersion = 0x1FFFF;
constexpr const char* kPluginWaitSettingsFile = "settings_plugin_wait.dat";

struct SETTINGS_PLUGIN_WAIT {
  int32_t waitLimitMinutes;  // 1 or more
};
static_assert(std::is_trivially_copyable_v<SETTINGS_PLUGIN_WAIT>);
static_assert(sizeof(SETTINGS_PLUGIN_WAIT) == 4);
static_assert(offsetof(SETTINGS_PLUGIN_WAIT, waitLimitMinutes) == 0);

// 120 minutes.
void InitPluginWaitSettings(SETTINGS_PLUGIN_WAIT& settings);
// The defaults, then the stored record; a missing or foreign file, or a limit below 1 minute,
// keeps the defaults (false).
bool LoadPluginWaitSettings(SETTINGS_PLUGIN_WAIT& settings);
// The stored limit (or the default) in seconds, read now.
double StoredPluginWaitLimitSeconds();
