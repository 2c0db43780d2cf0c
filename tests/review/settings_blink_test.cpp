// The blink window's settings file against bytes written by hand, and the files it ignores.
#include "review/settings_blink.h"

#include <gtest/gtest.h>

#include <string>

#include "review/blink_stacks_dlg.h"
#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Version 0x20000, rate index 12 ("2000 ms"), follow on: nine little-endian bytes.
const std::string kStored("\x00\x00\x02\x00\x0c\x00\x00\x00\x01", 9);

TEST(SettingsBlinkTest, RoundTripMatchesTheStoredBytes) {
  testsupport::ScopedAppData appData;
  WriteBinaryFile(appData.File("blink_conf.dat"), kStored);
  SETTINGS_BLINK s{};
  ASSERT_TRUE(LoadSettingsBlink(s));
  EXPECT_EQ(s.rateIndex, 12);
  EXPECT_EQ(s.follow, 1);
  const CBlinkStacksDlg dlg(nullptr);  // the window reads the file when it opens
  EXPECT_EQ(dlg.GetRateIndex(), 12);
  EXPECT_TRUE(dlg.IsFollow());
  WriteBinaryFile(appData.File("blink_conf.dat"), "");
  ASSERT_TRUE(SaveSettingsBlink(s));
  EXPECT_EQ(ReadBinaryFile(appData.File("blink_conf.dat")), kStored);
}

TEST(SettingsBlinkTest, ForeignShortOrOutOfRangeFilesKeepTheDefaults) {
  const std::string cases[] = {
      std::string("\xff\xff\x01\x00\x0c\x00\x00\x00\x01", 9),  // version 0x1FFFF
      std::string("\x00\x00\x02\x00\x0c\x00\x00\x00", 8),      // one byte short
      std::string("\x00\x00\x02\x00\x0f\x00\x00\x00\x00", 9),  // rate 15 is past the list
      std::string("\x00\x00\x02", 3),
  };
  for (const std::string& bytes : cases) {
    testsupport::ScopedAppData appData;
    WriteBinaryFile(appData.File("blink_conf.dat"), bytes);
    SETTINGS_BLINK s{};
    LoadSettingsBlink(s);
    EXPECT_EQ(s.rateIndex, 5) << bytes.size();
    EXPECT_EQ(s.follow, 0) << bytes.size();
  }
}

}  // namespace
