// The bounds of plug-in scripts.
#include "plugin/settings_plugin_script.h"

#include <array>
#include <cstring>
#include <span>

#include "core/settings_file.h"

namespace {

// Keeps the script bounds as a versioned record and converts them to the units of
// PluginScriptLimits. Loading works on a copy that starts from the defaults and reaches the caller
// only after its ranges are checked, so a failed load still leaves usable values. A record of the
// first layout goes through ConvertFirstLayout, which overwrites the instruction limit and nothing
// else.
void ConvertFirstLayout(std::span<const uint8_t> bytes, SETTINGS_PLUGIN_SCRIPT& settings) {
  std::memcpy(&settings.instructionLimitMillions, bytes.data(), sizeof settings.instructionLimitMillions);
}

constexpr std::array<SettingsLayout<SETTINGS_PLUGIN_SCRIPT>, 1> kOlderLayouts = {{
    {kPluginScriptSettingsVersion1, 4, ConvertFirstLayout},
}};

}  // namespace

void InitPluginScriptSettings(SETTINGS_PLUGIN_SCRIPT& settings) {
  settings.instructionLimitMillions = 2000;
  settings.timeLimitSeconds = 20;
  settings.memoryLimitMegabytes = 512;
  settings.reserved = 0;
}

bool LoadPluginScriptSettings(SETTINGS_PLUGIN_SCRIPT& settings) {
  InitPluginScriptSettings(settings);
  SETTINGS_PLUGIN_SCRIPT stored = settings;
  if (!LoadSettings(kPluginScriptSettingsFile, kPluginScriptSettingsVersion, stored,
                    std::span<const SettingsLayout<SETTINGS_PLUGIN_SCRIPT>>(kOlderLayouts))) {
    return false;
  }
  // A limit of zero or less would stop every script at once.
  if (stored.instructionLimitMillions < 1 || stored.timeLimitSeconds < 1 ||
      stored.memoryLimitMegabytes < kMinPluginMemoryLimitMegabytes) {
    return false;
  }
  settings = stored;
  return true;
}

// Writes under the current version, so settings read from a first-layout file are stored in the
// full layout from then on.
bool SavePluginScriptSettings(const SETTINGS_PLUGIN_SCRIPT& settings) {
  return SaveSettings(kPluginScriptSettingsFile, kPluginScriptSettingsVersion, settings);
}

PluginScriptLimits StoredPluginScriptLimits() {
  SETTINGS_PLUGIN_SCRIPT settings;
  // The result can be ignored: after a failed load the record holds the defaults.
  LoadPluginScriptSettings(settings);
  // Widened before multiplying, because the product can exceed 32 bits: 5000 million instructions
  // are 5,000,000,000.
  return PluginScriptLimits{static_cast<uint64_t>(settings.instructionLimitMillions) * 1000000u,
                            static_cast<double>(settings.timeLimitSeconds),
                            static_cast<size_t>(settings.memoryLimitMegabytes) * 1024u * 1024u};
}
