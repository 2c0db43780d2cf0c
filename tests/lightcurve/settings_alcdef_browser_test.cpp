// The archive browser's settings and history files read from bytes written by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "lightcurve/settings_alcdef_browser.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Both files are laid out byte by byte, loaded, saved again and compared with the same bytes, so
// reading and writing are held to a fixed layout and not just to each other. Each test has its own
// app data folder and loads once before any file exists, which shows the defaults.
TEST(SettingsAlcdefBrowserTest, RecordFromBytesAndDefaults) {
  testsupport::ScopedAppData appData;
  SETTINGS_ALCDEF_BROWSER none = LoadSettingsAlcdefBrowser();
  EXPECT_EQ(none.wholeWord, 1);
  EXPECT_EQ(none.numberOn + none.hOn + none.lightCurvesOn, 0);
  EXPECT_EQ(none.findText[0], '\0');

  // Four bytes of version word, then a record of 680. Offsets below are written as 4 plus the
  // place within the record.
  std::vector<uint8_t> bytes(4 + 680, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x1FFFF);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 0, 5);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 4, 9);
  bytes[4 + 8] = 1;
  testsupport::PutBytesAt<double>(bytes, 4 + 40, 10.5);
  testsupport::PutBytesAt<double>(bytes, 4 + 48, 12.0);
  bytes[4 + 56] = 1;
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 156, 2);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 160, 7);
  // Any nonzero flag counts as on: 2 loads as 1, and saving writes 1, which is why this byte is
  // changed before the final comparison.
  bytes[4 + 164] = 2;
  std::memcpy(&bytes[4 + 165], "Eros", 4);
  // wholeWord is 1 by default, so a 0 after loading proves that the byte was read.
  bytes[4 + 421] = 0;
  testsupport::WriteBytes(appData.File("settings_alcdef_browser.dat"), bytes);
  const SETTINGS_ALCDEF_BROWSER s = LoadSettingsAlcdefBrowser();
  EXPECT_EQ(s.minNumber, 5);
  EXPECT_EQ(s.maxNumber, 9);
  EXPECT_EQ(s.numberOn, 1);
  EXPECT_EQ(s.minH, 10.5);
  EXPECT_EQ(s.maxH, 12.0);
  EXPECT_EQ(s.hOn, 1);
  EXPECT_EQ(s.minLightCurves, 2);
  EXPECT_EQ(s.maxLightCurves, 7);
  EXPECT_EQ(s.lightCurvesOn, 1);
  EXPECT_STREQ(s.findText, "Eros");
  EXPECT_EQ(s.wholeWord, 0);

  SaveSettingsAlcdefBrowser(s);
  bytes[4 + 164] = 1;
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_alcdef_browser.dat")), bytes);
}

TEST(SettingsAlcdefBrowserTest, HistoryFromBytes) {
  testsupport::ScopedAppData appData;
  EXPECT_TRUE(LoadAlcdefBrowserHistory().empty());
  // After the version word come the count, 2, and for each entry a four-byte length and its
  // letters without a terminator.
  const std::vector<uint8_t> bytes = {0xFF, 0xFF, 0x01, 0x00, 2, 0, 0, 0, 5, 0, 0, 0, 'C', 'e', 'r', 'e', 's',
                                      1, 0, 0, 0, '1'};
  testsupport::WriteBytes(appData.File("settings_alcdef_browser2.dat"), bytes);
  EXPECT_EQ(LoadAlcdefBrowserHistory(), (std::vector<std::string>{"Ceres", "1"}));
  SaveAlcdefBrowserHistory({"Ceres", "1"});
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_alcdef_browser2.dat")), bytes);
  // A count beyond the bytes keeps the whole entries.
  std::vector<uint8_t> cut = bytes;
  // The count now promises nine entries, and the last one has length 1 but no letter left, so it
  // is dropped and Ceres stays.
  cut[4] = 9;
  cut.resize(cut.size() - 1);
  testsupport::WriteBytes(appData.File("settings_alcdef_browser2.dat"), cut);
  EXPECT_EQ(LoadAlcdefBrowserHistory(), (std::vector<std::string>{"Ceres"}));
}

}  // namespace
