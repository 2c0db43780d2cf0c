// The instruction limit of plug-in scripts against records written by hand, and its use by a new
// runtime.
#include "plugin/settings_plugin_script.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app_data_paths.h"
#include "plugin/plugin_lua.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

TEST(SettingsPluginScript, TheStoredLimitIsReadByNewRuntimesAndABadOneKeepsTheDefault) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kPluginScriptSettingsFile, false);
  EXPECT_EQ(StoredPluginInstructionLimit(), 2000000000u);
  struct Case {
    std::vector<uint8_t> bytes;
    uint64_t limit;
  } cases[] = {
      {{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00}, 5000000},
      {{0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, 2000000000},  // no allowance at all
      {{0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, 2000000000},  // -1
      {{0x00, 0x00, 0x02, 0x00, 0x05, 0x00, 0x00, 0x00}, 2000000000},  // another version
      {{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00}, 2000000000},              // cut short
  };
  for (const Case& c : cases) {
    testsupport::WriteBytes(path, c.bytes);
    EXPECT_EQ(StoredPluginInstructionLimit(), c.limit);
    EXPECT_EQ(PluginLua().InstructionLimit(), c.limit);
  }
  SETTINGS_PLUGIN_SCRIPT settings{7};
  ASSERT_TRUE(SavePluginScriptSettings(settings));
  EXPECT_EQ(StoredPluginInstructionLimit(), 7000000u);
}

}  // namespace
