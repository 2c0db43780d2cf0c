// SETTINGS_PLUGIN_SCRIPT: the bounds of one call into a plug-in script (a script, a completion, a
// page event): how many Lua instructions it may run, how long it may take by the wall clock (time
// in the program's functions included; with windows the user is asked first at either bound) and
// how much memory its runtime may hold. Stored after the version word in
// "settings_plugin_script.dat"; the first layout held the instruction limit alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kPluginScriptSettingsVersion = 0x20000;
constexpr uint32_t kPluginScriptSettingsVersion1 = 0x1FFFF;
constexpr const char* kPluginScriptSettingsFile = "settings_plugin_script.dat";

struct SETTINGS_PLUGIN_SCRIPT {
  int32_t instructionLimitMillions;  // 1 or more
  int32_t timeLimitSeconds;          // 1 or more
  int32_t memoryLimitMegabytes;      // kMinPluginMemoryLimitMegabytes or more
  int32_t reserved;                  // zero
};
static_assert(std::is_trivially_copyable_v<SETTINGS_PLUGIN_SCRIPT>);
static_assert(sizeof(SETTINGS_PLUGIN_SCRIPT) == 16);
static_assert(offsetof(SETTINGS_PLUGIN_SCRIPT, instructionLimitMillions) == 0);
static_assert(offsetof(SETTINGS_PLUGIN_SCRIPT, timeLimitSeconds) == 4);
static_assert(offsetof(SETTINGS_PLUGIN_SCRIPT, memoryLimitMegabytes) == 8);
static_assert(offsetof(SETTINGS_PLUGIN_SCRIPT, reserved) == 12);

// Below this a runtime could not even hold its own tables.
constexpr int32_t kMinPluginMemoryLimitMegabytes = 16;

// The bounds in the units the runtime counts in.
struct PluginScriptLimits {
  uint64_t instructions;
  double seconds;
  size_t bytes;
};

// 2000 million instructions (several seconds of pure Lua, far above what a script does between
// two of the program's operations), 20 seconds and 512 MB.
void InitPluginScriptSettings(SETTINGS_PLUGIN_SCRIPT& settings);
// The defaults, then the stored record (a record of the first layout gives the instruction limit
// and keeps the other defaults); a missing or foreign file, or a value below its minimum, keeps
// the defaults (false).
bool LoadPluginScriptSettings(SETTINGS_PLUGIN_SCRIPT& settings);
bool SavePluginScriptSettings(const SETTINGS_PLUGIN_SCRIPT& settings);
// The stored limits (or the defaults), read now.
PluginScriptLimits StoredPluginScriptLimits();
