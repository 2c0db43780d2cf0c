// The variable stars' two settings files against bytes laid out by hand.
#include "photometry/settings_variable_stars.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

TEST(SettingsVariableStarsTest, WindowSettingsFile) {
  testsupport::ScopedAppData appData;
  // A 4-byte version word precedes a 64-byte record. Offsets here count from the start of the
  // file, so the server at 8 is at 4 within the record.
  std::vector<uint8_t> bytes(4 + 64, 0);
  testsupport::PutBytesAt(bytes, 0, uint32_t{0x20000});
  bytes[4] = 0;                                   // showInViewer
  testsupport::PutBytesAt(bytes, 8, int32_t{5});  // server
  testsupport::WriteBytes(appData.File("settings_variable_stars.dat"), bytes);
  SETTINGS_VARIABLE_STARS settings;
  ReadSettingsVariableStars(&settings);
  // Both values differ from the defaults, true and 0, so a read that fell back to them would show.
  EXPECT_FALSE(settings.showInViewer);
  EXPECT_EQ(settings.server, 5);

  settings.showInViewer = true;
  settings.server = 8;
  ASSERT_TRUE(WriteSettingsVariableStars(settings));
  bytes[4] = 1;
  testsupport::PutBytesAt(bytes, 8, int32_t{8});
  // The whole file is compared, so the bytes between and after the two fields must be written as
  // zero.
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_variable_stars.dat")), bytes);

  // Another version word gives the defaults, not what the record held before.
  testsupport::PutBytesAt(bytes, 0, uint32_t{0x1FFFF});
  bytes[4] = 0;
  testsupport::WriteBytes(appData.File("settings_variable_stars.dat"), bytes);
  // The file holds 8, the record 3 and the default is 0, so the result shows which source was
  // used.
  settings.server = 3;
  ReadSettingsVariableStars(&settings);
  EXPECT_TRUE(settings.showInViewer);
  EXPECT_EQ(settings.server, 0);
}

TEST(SettingsVariableStarsTest, SettingsWindowFile) {
  testsupport::ScopedAppData appData;
  SETTINGS_VARIABLE_STARS2 settings;
  // No file exists yet in this folder, so the read yields the defaults.
  ReadSettingsVariableStars2(&settings);
  EXPECT_EQ(settings.limitMag, 18.0);
  EXPECT_TRUE(settings.online);
  EXPECT_FALSE(settings.offlineGaia);
  EXPECT_FALSE(settings.useLimitMag);
  EXPECT_STREQ(settings.gaiaPath, "");

  std::strcpy(settings.gaiaPath, "/data/gaia_variables.dat");
  settings.limitMag = 16.5;
  settings.online = false;
  settings.offlineGaia = true;
  settings.useLimitMag = true;
  ASSERT_TRUE(WriteSettingsVariableStars2(settings));
  // The record is a 4096-byte path, an 8-byte magnitude at 4096 and three flag bytes from 4104,
  // filled with zeros up to 4112.
  std::vector<uint8_t> bytes(4 + 4112, 0);
  testsupport::PutBytesAt(bytes, 0, uint32_t{0x1FFFF});
  std::memcpy(&bytes[4], "/data/gaia_variables.dat", 24);
  testsupport::PutBytesAt(bytes, 4 + 4096, 16.5);
  bytes[4 + 4104] = 0;
  bytes[4 + 4105] = 1;
  bytes[4 + 4106] = 1;
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_variable_stars2.dat")), bytes);

  // A path that fills the field without its NUL is cut; a flag byte of 2 reads as set.
  std::memset(&bytes[4], 'a', 4096);
  // This is the online flag, last saved as false, so the true below comes from the 2.
  bytes[4 + 4104] = 2;
  testsupport::WriteBytes(appData.File("settings_variable_stars2.dat"), bytes);
  ReadSettingsVariableStars2(&settings);
  // The last of the 4096 bytes gives way to the terminator; the magnitude right behind the path
  // must survive.
  EXPECT_EQ(std::strlen(settings.gaiaPath), 4095u);
  EXPECT_TRUE(settings.online);
  EXPECT_EQ(settings.limitMag, 16.5);
}

}  // namespace
