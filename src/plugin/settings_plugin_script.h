// SETTINGS_PLUGIN_SCRIPT: how long a plug-in script may run before it is stopped (with windows the
// user is asked first), in millions of Lua instructions per call into the script, stored after the
// version word in "settings_plugin_script.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kPluginScriptSettingsVersion = 0x1FFFF;
constexpr const char* kPluginScriptSettingsFile = "settings_plugin_script.dat";

struct SETTINGS_PLUGIN_SCRIPT {
  int32_t instructionLimitMillions;  // 1 or more
};
static_assert(std::is_trivially_copyable_v<SETTINGS_PLUGIN_SCRIPT>);
static_assert(sizeof(SETTINGS_PLUGIN_SCRIPT) == 4);
static_assert(offsetof(SETTINGS_PLUGIN_SCRIPT, instructionLimitMillions) == 0);

// 2000 million instructions: several seconds of pure Lua, far above what a script does between two
// of the program's operations.
void InitPluginScriptSettings(SETTINGS_PLUGIN_SCRIPT& settings);
// The defaults, then the stored record; a missing or foreign file, or a limit below 1, keeps the
// defaults (false).
bool LoadPluginScriptSettings(SETTINGS_PLUGIN_SCRIPT& settings);
bool SavePluginScriptSettings(const SETTINGS_PLUGIN_SCRIPT& settings);
// The stored limit (or the default) in instructions, read now.
uint64_t StoredPluginInstructionLimit();
