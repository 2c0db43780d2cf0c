// The wait-limit settings of plug-in steps against records written by hand.
#include "plugin/settings_plugin_wait.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

TEST(SettingsPluginWait, TheStoredLimitIsReadAndABadOneKeepsTheDefault) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kPluginWaitSettingsFile, false);
  SETTINGS_PLUGIN_WAIT settings;
  // Nothing has been written to the path yet, so a missing file counts as a failed load and leaves
  // the default of 120 minutes.
  EXPECT_FALSE(LoadPluginWaitSettings(settings));
  EXPECT_EQ(settings.waitLimitMinutes, 120);
  struct Case {
    std::vector<uint8_t> bytes;
    bool read;
    int minutes;
  } cases[] = {
      {{0xFF, 0xFF, 0x01, 0x00, 0x2D, 0x00, 0x00, 0x00}, true, 45},
      {{0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, false, 120},   // no limit at all
      {{0xFF, 0xFF, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, false, 120},   // -1
      {{0x00, 0x00, 0x02, 0x00, 0x2D, 0x00, 0x00, 0x00}, false, 120},   // another version
      {{0xFF, 0xFF, 0x01, 0x00, 0x2D, 0x00}, false, 120},               // cut short
  };
  // The rows share one settings object, so their order matters. The first leaves 45 in it, and the
  // 120 expected from the second shows that a failed load puts the default back instead of keeping
  // the earlier value.
  for (const Case& c : cases) {
    testsupport::WriteBytes(path, c.bytes);
    EXPECT_EQ(LoadPluginWaitSettings(settings), c.read);
    EXPECT_EQ(settings.waitLimitMinutes, c.minutes);
  }
}

}  // namespace
