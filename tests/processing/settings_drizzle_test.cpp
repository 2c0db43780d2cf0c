// The drizzle settings record and its file, against bytes written by hand.
#include "processing/settings_drizzle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Version 0x20003; factor 0.75, Last Image, Median, Combine All, scale 2.
std::vector<uint8_t> HandWrittenDrizzleFile() {
  // Numbers are little-endian: 03 00 02 00 is 0x20003, and the eight bytes ending in E8 3F are the
  // double 0x3FE8000000000000. The four ints after it are reference, method, output and scale.
  std::vector<uint8_t> bytes = {0x03, 0x00, 0x02, 0x00,                          // version word
                                0, 0, 0, 0, 0, 0, 0xE8, 0x3F,                    // 0.75
                                3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
  // The body is 80 bytes, of which the double and four ints fill 24; the other 56 stay zero and
  // must come back as zeros after a save.
  bytes.resize(4 + 80, 0);
  return bytes;
}

void ExpectDrizzleDefaults(const SETTINGS_DRIZZLE& s) {
  EXPECT_EQ(s.factor, 1.0);
  EXPECT_EQ(s.reference, 0);
  EXPECT_EQ(s.method, 0);
  EXPECT_EQ(s.output, 0);
  EXPECT_EQ(s.scale, 1);
}

TEST(SettingsDrizzle, ReadsHandWrittenBytesAndSavesThemBack) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kDrizzleSettingsFile, false);
  EXPECT_EQ(std::filesystem::path(path).filename(), "settings_drizzle.dat");
  testsupport::WriteBytes(path, HandWrittenDrizzleFile());
  SETTINGS_DRIZZLE s;
  ASSERT_TRUE(ReadDrizzleSettings(&s));
  EXPECT_EQ(s.factor, 0.75);
  EXPECT_EQ(s.reference, kDrizzleReferenceLast);
  EXPECT_EQ(s.method, kDrizzleMethodMedian);
  EXPECT_EQ(s.output, kDrizzleOutputCombineAll);
  EXPECT_EQ(s.scale, 2);
  // Removed so that the bytes compared below can only come from the save.
  std::filesystem::remove(path);
  ASSERT_TRUE(SaveDrizzleSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(path), HandWrittenDrizzleFile());
  EXPECT_FALSE(std::filesystem::exists(BuildSettingsFilePath(kDrizzleSettingsFile, true)))
      << "no copy per observatory profile";
}

TEST(SettingsDrizzle, DefaultsSurviveMissingShortAndForeignFiles) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kDrizzleSettingsFile, false);
  SETTINGS_DRIZZLE s;
  EXPECT_FALSE(ReadDrizzleSettings(&s));
  // A failed read still fills the record with defaults, so the caller needs no separate init.
  ExpectDrizzleDefaults(s);
  std::vector<uint8_t> shortFile = HandWrittenDrizzleFile();
  // One byte short of the body. The 24 bytes in use are all there, yet the file is refused as a
  // whole.
  shortFile.resize(4 + 79);
  std::vector<uint8_t> foreign = HandWrittenDrizzleFile();
  // The body still holds 0.75 and scale 2, so values taken from it despite the version would fail
  // the default checks.
  foreign[0] = 0x02;  // 0x20002
  for (const auto& bytes : {shortFile, foreign}) {
    testsupport::WriteBytes(path, bytes);
    EXPECT_FALSE(ReadDrizzleSettings(&s));
    ExpectDrizzleDefaults(s);
  }
  InitDrizzleSettings(&s);
  ASSERT_TRUE(SaveDrizzleSettings(s));
  // 1.0 is 0x3FF0000000000000, hence F0 3F at the end of the double; the last int is scale 1.
  std::vector<uint8_t> expected = {0x03, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  expected.resize(4 + 80, 0);
  EXPECT_EQ(testsupport::ReadBytes(path), expected);
}

}  // namespace
