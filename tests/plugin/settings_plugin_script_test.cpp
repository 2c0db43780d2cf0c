// The bounds of plug-in scripts against records written by hand, and their use by a new runtime.
#include "plugin/settings_plugin_script.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app_data_paths.h"
#include "plugin/plugin_lua.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

TEST(SettingsPluginScript, TheStoredLimitsAreReadByNewRuntimesAndABadRecordKeepsTheDefaults) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kPluginScriptSettingsFile, false);
  struct Case {
    std::vector<uint8_t> bytes;
    uint64_t instructions;
    double seconds;
    size_t megabytes;
  } cases[] = {
      {{}, 2000000000, 20, 512},  // no file
      {{0x00, 0x00, 0x02, 0x00, 5, 0, 0, 0, 7, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0, 0}, 5000000, 7, 64},
      {{0x00, 0x00, 0x02, 0x00, 5, 0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0, 0}, 2000000000, 20, 512},  // no time
      {{0x00, 0x00, 0x02, 0x00, 5, 0, 0, 0, 7, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0}, 2000000000, 20, 512},  // 15 MB
      {{0x00, 0x00, 0x02, 0x00, 5, 0, 0, 0, 7, 0, 0, 0, 64, 0}, 2000000000, 20, 512},                    // cut short
      // The first layout: the instruction limit alone.
      {{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00}, 5000000, 20, 512},
      {{0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, 2000000000, 20, 512},  // no allowance at all
      {{0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, 2000000000, 20, 512},  // -1
      {{0x00, 0x00, 0x03, 0x00, 0x05, 0x00, 0x00, 0x00}, 2000000000, 20, 512},  // another version
      {{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, 2000000000, 20, 512},              // cut short
  };
  for (const Case& c : cases) {
    if (!c.bytes.empty()) testsupport::WriteBytes(path, c.bytes);
    const PluginScriptLimits limits = StoredPluginScriptLimits();
    EXPECT_EQ(limits.instructions, c.instructions);
    EXPECT_EQ(limits.seconds, c.seconds);
    EXPECT_EQ(limits.bytes, c.megabytes << 20);
    PluginLua runtime;
    EXPECT_EQ(runtime.InstructionLimit(), c.instructions);
    EXPECT_EQ(runtime.TimeLimit(), c.seconds);
    EXPECT_EQ(runtime.MemoryLimit(), c.megabytes << 20);
  }
  SETTINGS_PLUGIN_SCRIPT settings;
  InitPluginScriptSettings(settings);
  settings.instructionLimitMillions = 7;
  settings.timeLimitSeconds = 3;
  settings.memoryLimitMegabytes = 100;
  ASSERT_TRUE(SavePluginScriptSettings(settings));
  EXPECT_EQ(StoredPluginScriptLimits().instructions, 7000000u);
  EXPECT_EQ(StoredPluginScriptLimits().seconds, 3);
  EXPECT_EQ(StoredPluginScriptLimits().bytes, 100u << 20);
}

}  // namespace
