// The tracker's settings files: layouts, version rules, fixed text fields and the override.
#include "tracking/settings_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScopedAppData;
using testsupport::WriteBytes;

// "settings_tracker2_conf.dat" written by hand: version word, then the 96 bytes at their offsets.
std::vector<uint8_t> TrackerFile(uint32_t version) {
  std::vector<uint8_t> b(4 + 96, 0);
  WriteLE<uint32_t>(&b[0], version);
  // Offsets from here on count from the start of the record, without the version word.
  uint8_t* r = &b[4];
  r[0] = 1;  // autoKnownObjects
  r[1] = 1;  // autoComputeConfidence
  r[2] = 0;  // autoSave
  // Offsets 4 to 39 are the reserved fields, one integer and four doubles. They hold the same ones
  // as the defaults.
  WriteLE<int32_t>(r + 4, 1);
  for (int i = 0; i < 4; ++i) WriteLE<double>(r + 8 + 8 * i, 1.0);
  // High, medium and low percentage, then the minimum movement. All four differ from the defaults
  // 90, 50, 25 and 5, so a test can tell whether they were read.
  WriteLE<double>(r + 40, 80.0);
  WriteLE<double>(r + 48, 40.0);
  WriteLE<double>(r + 56, 10.0);
  WriteLE<double>(r + 64, 2.5);
  r[72] = 1;  // allowFewImages
  // Confidence model, grading threads, SVM mode and automatic timeout, in this order.
  WriteLE<int32_t>(r + 76, 2);
  WriteLE<int32_t>(r + 80, 6);
  WriteLE<int32_t>(r + 84, 1);
  WriteLE<int32_t>(r + 88, 45);
  return b;
}

// The load returns false without a file but still sets every field checked here, so callers can
// use the record either way.
TEST(SettingsTracker, DefaultsWithoutAFile) {
  ScopedAppData appData;
  SETTINGS_TRACKER s;
  EXPECT_FALSE(LoadSettingsTracker(s));
  EXPECT_EQ(s.autoKnownObjects, 0);
  EXPECT_EQ(s.autoComputeConfidence, 0);
  EXPECT_EQ(s.autoSave, 1);
  EXPECT_EQ(s.reserved4, 1);
  EXPECT_EQ(s.reserved8[3], 1.0);
  EXPECT_EQ(s.highPct, 90.0);
  EXPECT_EQ(s.mediumPct, 50.0);
  EXPECT_EQ(s.lowPct, 25.0);
  EXPECT_EQ(s.minMovement, 5.0);
  EXPECT_EQ(s.allowFewImages, 0);
  EXPECT_EQ(s.autoTimeout, 0);
}

// The accepted versions are a list and not a range: 0x20006 is refused although 0x20005 and
// 0x20007 are read. The bytes after the version word are the same in each case. From 0x20003 the
// percentages and the minimum movement keep their defaults, from 0x20004 and 0x20005 only the
// minimum movement does, and 0x20007 supplies all of them.
TEST(SettingsTracker, VersionTable) {
  const struct {
    uint32_t version;
    bool read;
    double high, medium, low, minMovement;
  } cases[] = {
      {0x20007, true, 80, 40, 10, 2.5},
      {0x20005, true, 80, 40, 10, 5.0},
      {0x20004, true, 80, 40, 10, 5.0},
      {0x20003, true, 90, 50, 25, 5.0},
      {0x20006, false, 90, 50, 25, 5.0},
      {0x20008, false, 90, 50, 25, 5.0},
      {0x1FFFF, false, 90, 50, 25, 5.0},
  };
  for (const auto& c : cases) {
    ScopedAppData appData;
    WriteBytes(appData.File("settings_tracker2_conf.dat"), TrackerFile(c.version));
    SETTINGS_TRACKER s;
    EXPECT_EQ(LoadSettingsTracker(s), c.read) << std::hex << c.version;
    // Flags and the other fields come from every accepted file, and from none of the others.
    EXPECT_EQ(s.autoKnownObjects, c.read ? 1 : 0) << std::hex << c.version;
    EXPECT_EQ(s.autoSave, c.read ? 0 : 1) << std::hex << c.version;
    EXPECT_EQ(s.allowFewImages, c.read ? 1 : 0) << std::hex << c.version;
    EXPECT_EQ(s.confidenceModel, c.read ? 2 : 0) << std::hex << c.version;
    EXPECT_EQ(s.gradingThreads, c.read ? 6 : 0) << std::hex << c.version;
    EXPECT_EQ(s.svmMode, c.read ? 1 : 0) << std::hex << c.version;
    EXPECT_EQ(s.autoTimeout, c.read ? 45 : 0) << std::hex << c.version;
    EXPECT_EQ(s.highPct, c.high) << std::hex << c.version;
    EXPECT_EQ(s.mediumPct, c.medium) << std::hex << c.version;
    EXPECT_EQ(s.lowPct, c.low) << std::hex << c.version;
    EXPECT_EQ(s.minMovement, c.minMovement) << std::hex << c.version;
  }
}

// The version is a current one and only the last of the 96 bytes is missing, yet no field is taken
// from the file.
TEST(SettingsTracker, ShortFileKeepsDefaults) {
  ScopedAppData appData;
  auto bytes = TrackerFile(0x20007);
  bytes.resize(4 + 95);
  WriteBytes(appData.File("settings_tracker2_conf.dat"), bytes);
  SETTINGS_TRACKER s;
  EXPECT_FALSE(LoadSettingsTracker(s));
  EXPECT_EQ(s.autoSave, 1);
  EXPECT_EQ(s.minMovement, 5.0);
}

TEST(SettingsTracker, SaveWritesTheCurrentVersionByteForByte) {
  ScopedAppData appData;
  const auto bytes = TrackerFile(0x20007);
  WriteBytes(appData.File("settings_tracker2_conf.dat"), bytes);
  SETTINGS_TRACKER s;
  ASSERT_TRUE(LoadSettingsTracker(s));
  // Removing the file makes sure that the bytes compared next were written by the save.
  std::filesystem::remove(appData.File("settings_tracker2_conf.dat"));
  ASSERT_TRUE(SaveSettingsTracker(s));
  EXPECT_EQ(ReadBytes(appData.File("settings_tracker2_conf.dat")), bytes);
}

// The file is just the version word and one 32-bit count. A failed load leaves the caller's number
// as it was, so the default has to be set beforehand.
TEST(SettingsTracker, MaxTracks) {
  ScopedAppData appData;
  int32_t count = kDefaultMaxTracks;
  EXPECT_FALSE(LoadMaxTracks(count));
  EXPECT_EQ(count, 1000);

  std::vector<uint8_t> file(8);
  WriteLE<uint32_t>(&file[0], 0x20000);
  WriteLE<int32_t>(&file[4], 250);
  WriteBytes(appData.File("settings_tracker_conf.dat"), file);
  EXPECT_FALSE(LoadMaxTracks(count));
  EXPECT_EQ(count, 1000);

  // Only the version word changes, and the same count of 250 is now accepted.
  WriteLE<uint32_t>(&file[0], 0x1FFFF);
  WriteBytes(appData.File("settings_tracker_conf.dat"), file);
  EXPECT_TRUE(LoadMaxTracks(count));
  EXPECT_EQ(count, 250);

  ASSERT_TRUE(SaveMaxTracks(7000));
  WriteLE<int32_t>(&file[4], 7000);
  EXPECT_EQ(ReadBytes(appData.File("settings_tracker_conf.dat")), file);
}

// The 20536-byte record has the predict program's path at offset 0 and the primary model's path at
// 4096, each in a field of 4096 bytes; the zero fill terminates both.
std::vector<uint8_t> Tracker3File() {
  std::vector<uint8_t> b(4 + 20536, 0);
  WriteLE<uint32_t>(&b[0], 0x1FFFF);
  const std::string predict = "/opt/svm/svm-predict";
  const std::string model = "/home/obs/model.svm";
  std::copy(predict.begin(), predict.end(), b.begin() + 4);
  std::copy(model.begin(), model.end(), b.begin() + 4 + 4096);
  b[4 + 10000] = 0xAB;  // an unused byte is kept
  b[4 + 20516] = 1;     // useSecondaryModel
  return b;
}

// The record goes through load and save as a whole: the byte at offset 10000, which belongs to no
// field checked here, must survive along with the paths.
TEST(SettingsTracker3, ReadsPathsAndKeepsOtherBytes) {
  ScopedAppData appData;
  const auto bytes = Tracker3File();
  WriteBytes(appData.File("settings_tracker3_conf.dat"), bytes);
  SETTINGS_TRACKER3 s;
  ASSERT_TRUE(LoadSettingsTracker3(s));
  EXPECT_STREQ(s.svmPredictPath, "/opt/svm/svm-predict");
  EXPECT_STREQ(s.primaryModelPath, "/home/obs/model.svm");
  EXPECT_EQ(s.useSecondaryModel, 1);
  std::filesystem::remove(appData.File("settings_tracker3_conf.dat"));
  ASSERT_TRUE(SaveSettingsTracker3(s));
  EXPECT_EQ(ReadBytes(appData.File("settings_tracker3_conf.dat")), bytes);
}

// The 8192 letters fill both path fields completely. Each must end inside its own field, with 4095
// characters and a terminator; otherwise the first path would run on into the second.
TEST(SettingsTracker3, PathsWithoutTerminatorAreCutAtTheirField) {
  ScopedAppData appData;
  auto bytes = Tracker3File();
  std::fill(bytes.begin() + 4, bytes.begin() + 4 + 8192, 'a');
  WriteBytes(appData.File("settings_tracker3_conf.dat"), bytes);
  SETTINGS_TRACKER3 s;
  ASSERT_TRUE(LoadSettingsTracker3(s));
  EXPECT_EQ(std::string(s.svmPredictPath).size(), 4095u);
  EXPECT_EQ(std::string(s.primaryModelPath).size(), 4095u);
}

// This record falls back to zeros, meaning empty paths and the primary model. The 0x55 fill shows
// that the load clears the record itself even when it refuses the file.
TEST(SettingsTracker3, ForeignOrShortFilesGiveZeros) {
  for (const bool shortFile : {false, true}) {
    ScopedAppData appData;
    auto bytes = Tracker3File();
    if (shortFile) {
      bytes.resize(bytes.size() - 1);
    } else {
      WriteLE<uint32_t>(&bytes[0], 0x20000);
    }
    WriteBytes(appData.File("settings_tracker3_conf.dat"), bytes);
    SETTINGS_TRACKER3 s;
    std::memset(&s, 0x55, sizeof s);
    EXPECT_FALSE(LoadSettingsTracker3(s));
    EXPECT_EQ(s.svmPredictPath[0], 0);
    EXPECT_EQ(s.useSecondaryModel, 0);
  }
}

// The override names the primary model while the record stores the use of the secondary one, so
// the value is inverted: true gives 0 and false gives 1. If the callback returns false, the byte
// from the file stands.
TEST(SettingsTracker3, OverrideOfThePrimaryModel) {
  const struct {
    uint8_t inFile;
    bool given;
    bool value;
    uint8_t useSecondary;
  } cases[] = {{1, false, false, 1}, {1, true, true, 0}, {0, true, false, 1}};
  for (const auto& c : cases) {
    ScopedAppData appData;
    auto bytes = Tracker3File();
    bytes[4 + 20516] = c.inFile;
    WriteBytes(appData.File("settings_tracker3_conf.dat"), bytes);
    std::string asked;
    SETTINGS_TRACKER3 s;
    LoadSettingsTracker3(s, [&](const std::string& key, bool& value) {
      asked = key;
      // The value is written only when an override is given, and the return value says whether it
      // was.
      if (c.given) value = c.value;
      return c.given;
    });
    // The key is checked in all three cases, so the callback must be asked even when it has
    // nothing to give.
    EXPECT_EQ(asked, "SVM_USE_PRIMARY_MODEL");
    EXPECT_EQ(s.useSecondaryModel, c.useSecondary) << c.given << c.value;
  }
}

}  // namespace
