// The line fixer's settings record and its file, against bytes written by hand.
#include "processing/settings_line_fixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Version 0x20001; rows and columns, brighter only, second order, 3 passes, window 40, offset -5.
std::vector<uint8_t> HandWrittenLineFixerFile() {
  // Five one-byte flags come first: horizontal, vertical, compareMax, compareMin, firstOrder.
  // Three zero bytes then bring the int passes to body offset 8. The final FB FF FF FF is -5 in
  // little-endian two's complement.
  std::vector<uint8_t> bytes = {0x01, 0x00, 0x02, 0x00, 1, 1, 1, 0, 0, 0, 0, 0,
                                3,    0,    0,    0,    40, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF};
  // The fields end at body offset 20; the remaining 60 of the 80 bytes are zero.
  bytes.resize(4 + 80, 0);
  return bytes;
}

// Horizontal, compareMin, firstOrder and the three ints differ from the hand-written file, so
// values leaking from a refused file are noticed.
void ExpectLineFixerDefaults(const SETTINGS_LINE_FIXER& s) {
  EXPECT_EQ(s.horizontal, 0);
  EXPECT_EQ(s.vertical, 1);
  EXPECT_EQ(s.compareMax, 1);
  EXPECT_EQ(s.compareMin, 1);
  EXPECT_EQ(s.firstOrder, 1);
  EXPECT_EQ(s.passes, 1);
  EXPECT_EQ(s.windowSize, 50);
  EXPECT_EQ(s.aduOffset, 10);
}

TEST(SettingsLineFixer, ReadsHandWrittenBytesAndSavesThemBack) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kLineFixerSettingsFile, false);
  testsupport::WriteBytes(path, HandWrittenLineFixerFile());
  SETTINGS_LINE_FIXER s;
  ASSERT_TRUE(ReadLineFixerSettings(&s));
  EXPECT_EQ(s.horizontal, 1);
  EXPECT_EQ(s.vertical, 1);
  EXPECT_EQ(s.compareMax, 1);
  EXPECT_EQ(s.compareMin, 0);
  EXPECT_EQ(s.firstOrder, 0);
  EXPECT_EQ(s.passes, 3);
  EXPECT_EQ(s.windowSize, 40);
  EXPECT_EQ(s.aduOffset, -5);
  // Without this the comparison below could pass on the bytes the test wrote itself.
  std::filesystem::remove(path);
  ASSERT_TRUE(SaveLineFixerSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(path), HandWrittenLineFixerFile());
  // One save writes two files, the plain one and this one; a change to saving has to keep both in
  // step.
  EXPECT_EQ(testsupport::ReadBytes(BuildSettingsFilePath(kLineFixerSettingsFile, true)), HandWrittenLineFixerFile())
      << "the observatory profile's copy";
}

TEST(SettingsLineFixer, DefaultsSurviveMissingShortAndForeignFiles) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kLineFixerSettingsFile, false);
  SETTINGS_LINE_FIXER s;
  EXPECT_FALSE(ReadLineFixerSettings(&s));
  ExpectLineFixerDefaults(s);
  std::vector<uint8_t> shortFile = HandWrittenLineFixerFile();
  // 79 of 80 body bytes: too short, although the fields in use end long before the cut.
  shortFile.resize(4 + 79);
  std::vector<uint8_t> foreign = HandWrittenLineFixerFile();
  // One version higher with an otherwise valid body is refused too; the version must match
  // exactly.
  foreign[0] = 0x02;  // 0x20002
  for (const auto& bytes : {shortFile, foreign}) {
    testsupport::WriteBytes(path, bytes);
    EXPECT_FALSE(ReadLineFixerSettings(&s));
    ExpectLineFixerDefaults(s);
  }
  InitLineFixerSettings(&s);
  ASSERT_TRUE(SaveLineFixerSettings(s));
  // Flags 0, 1, 1, 1, 1, then the three zero bytes, one pass, window 50 and offset 10.
  std::vector<uint8_t> expected = {0x01, 0x00, 0x02, 0x00, 0, 1, 1, 1, 1, 0, 0, 0,
                                   1,    0,    0,    0,    50, 0, 0, 0, 10, 0, 0, 0};
  expected.resize(4 + 80, 0);
  EXPECT_EQ(testsupport::ReadBytes(path), expected);
}

}  // namespace
