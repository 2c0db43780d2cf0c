// The Z.A.Z.O. settings record and its files, against bytes written by hand.
#include "tracking/settings_fast_tracker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "tracking/tracker_run_options.h"

namespace {

// Copies the bytes as they are and converts nothing, so the caller passes them already in
// little-endian order. The vector must already reach to at + size.
void PutLittleEndian(std::vector<uint8_t>& bytes, size_t at, const void* value, size_t size) {
  std::memcpy(bytes.data() + at, value, size);
}

// Version 0x1FFFF; speed window 300 .. 450.5 on, PA window 350 .. 10 off, maximum preset.
std::vector<uint8_t> HandWrittenFastTrackerFile() {
  // The record is 96 bytes after the version word: flags at offsets 0 and 1, four doubles from
  // offset 8 to 39, the preset at 76, and zeros elsewhere.
  std::vector<uint8_t> bytes(4 + 96, 0);
  const uint8_t version[] = {0xFF, 0xFF, 0x01, 0x00};
  PutLittleEndian(bytes, 0, version, 4);
  bytes[4 + 0] = 1;
  bytes[4 + 1] = 0;
  // IEEE doubles written out: 300.0, 450.5, 350.0, 10.0.
  const uint8_t s300[] = {0, 0, 0, 0, 0, 0xC0, 0x72, 0x40};
  const uint8_t s450_5[] = {0, 0, 0, 0, 0, 0x28, 0x7C, 0x40};
  const uint8_t s350[] = {0, 0, 0, 0, 0, 0xE0, 0x75, 0x40};
  const uint8_t s10[] = {0, 0, 0, 0, 0, 0, 0x24, 0x40};
  PutLittleEndian(bytes, 4 + 8, s300, 8);
  PutLittleEndian(bytes, 4 + 16, s450_5, 8);
  PutLittleEndian(bytes, 4 + 24, s350, 8);
  PutLittleEndian(bytes, 4 + 32, s10, 8);
  bytes[4 + 76] = 1;
  return bytes;
}

// Both limits are off by default, yet their windows still hold values: 840 to 960 for the speed
// and 80 to 100 for the PA.
void ExpectFastTrackerDefaults(const SETTINGS_FAST_TRACKER& s) {
  EXPECT_EQ(s.limitSpeed, 0);
  EXPECT_EQ(s.limitPA, 0);
  EXPECT_EQ(s.speedStart, 840.0);
  EXPECT_EQ(s.speedStop, 960.0);
  EXPECT_EQ(s.paStart, 80.0);
  EXPECT_EQ(s.paStop, 100.0);
  EXPECT_EQ(s.preset, 0);
}

// Runs each test with its own application data and observatory id 1007. The id source is set
// through a free function and outlasts the fixture, so TearDown clears it for the tests that
// follow.
class SettingsFastTracker : public ::testing::Test {
 protected:
  void SetUp() override { SetSettingsObservatoryIdSource([] { return 1007; }); }
  void TearDown() override { SetSettingsObservatoryIdSource(nullptr); }
  testsupport::ScopedAppData appData_;
};

TEST_F(SettingsFastTracker, ReadsHandWrittenBytesAndSavesThemBackToBothFiles) {
  const std::string common = BuildSettingsFilePath(kFastTrackerSettingsFile, false);
  testsupport::WriteBytes(common, HandWrittenFastTrackerFile());
  SETTINGS_FAST_TRACKER s;
  ASSERT_TRUE(LoadSettingsFastTracker(&s));
  EXPECT_EQ(s.limitSpeed, 1);
  EXPECT_EQ(s.limitPA, 0);
  EXPECT_EQ(s.speedStart, 300.0);
  EXPECT_EQ(s.speedStop, 450.5);
  EXPECT_EQ(s.paStart, 350.0);
  EXPECT_EQ(s.paStop, 10.0);
  EXPECT_EQ(s.preset, 1);
  // With the file that was read gone, the bytes compared below must come from the save.
  std::filesystem::remove(common);
  ASSERT_TRUE(SaveSettingsFastTracker(s));
  EXPECT_EQ(testsupport::ReadBytes(common), HandWrittenFastTrackerFile());
  EXPECT_EQ(testsupport::ReadBytes(BuildSettingsFilePath(kFastTrackerSettingsFile, true)),
            HandWrittenFastTrackerFile());
}

// A failed load is expected to fill the record with defaults, and the caller need not prepare it:
// here it is uninitialised at the first call.
TEST_F(SettingsFastTracker, MissingShortAndOtherVersionFilesLeaveTheDefaults) {
  SETTINGS_FAST_TRACKER s;
  EXPECT_FALSE(LoadSettingsFastTracker(&s));
  ExpectFastTrackerDefaults(s);
  std::vector<uint8_t> later = HandWrittenFastTrackerFile();
  later[0] = 0x00;
  later[1] = 0x00;
  later[2] = 0x02;  // 0x20000
  std::vector<uint8_t> shortFile = HandWrittenFastTrackerFile();
  // One byte short of the 96, which is enough to refuse the file.
  shortFile.resize(4 + 95);
  for (const auto& bytes : {later, shortFile}) {
    testsupport::WriteBytes(BuildSettingsFilePath(kFastTrackerSettingsFile, false), bytes);
    EXPECT_FALSE(LoadSettingsFastTracker(&s));
    ExpectFastTrackerDefaults(s);
  }
}

// The two files hold different records, so the values that come back tell which one was read.
// Until the flag is set the common file is used, even though a profile copy exists.
TEST_F(SettingsFastTracker, TheProfilesCopyIsReadWhenItsFlagIsSet) {
  SETTINGS_FAST_TRACKER s;
  InitFastTrackerSettings(&s);
  ASSERT_TRUE(SaveSettingsFastTracker(s));  // both files hold the defaults
  // Only the profile's copy gets the hand-written record.
  testsupport::WriteBytes(BuildSettingsFilePath(kFastTrackerSettingsFile, true), HandWrittenFastTrackerFile());
  ASSERT_TRUE(LoadSettingsFastTracker(&s));
  ExpectFastTrackerDefaults(s);
  WritePerObservatoryFlag(kFastTrackerSettingsFile, 1);
  ASSERT_TRUE(LoadSettingsFastTracker(&s));
  // 450.5 occurs only in the profile's copy; the default speed stop is 960.
  EXPECT_EQ(s.speedStop, 450.5);
  EXPECT_EQ(s.preset, 1);
}

// The PA window is switched off but its limits 350 and 10 are still saved. The comparison covers
// the whole file, so every byte the options do not supply must come out zero.
TEST_F(SettingsFastTracker, RunOptionsGiveWindowsAndPreset) {
  TrackerRunOptions o{};
  InitTrackerRunOptions(o);
  o.limitSpeed = true;
  o.speedStart = 300.0;
  o.speedStop = 450.5;
  o.limitPA = false;
  o.paStart = 350.0;
  o.paStop = 10.0;
  o.sensitivityMode = 1;
  ASSERT_TRUE(SaveSettingsFastTracker(FastTrackerSettingsFromRunOptions(o)));
  EXPECT_EQ(testsupport::ReadBytes(BuildSettingsFilePath(kFastTrackerSettingsFile, false)),
            HandWrittenFastTrackerFile());
}

}  // namespace
