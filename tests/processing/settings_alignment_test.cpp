// The alignment settings record and its file, against bytes written by hand.
#include "processing/settings_alignment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "support/scoped_app_data.h"

namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Version 0x20000, bicubic, star match, distortion on, reference 3, downsample 2.
const std::vector<uint8_t> kFile = {0x00, 0x00, 0x02, 0x00, 101, 0, 0, 0, 100, 0, 0, 0, 1,
                                    0,    0,    0,    3,    0,   0, 0, 2, 0,   0, 0};

void ExpectDefaults(const SETTINGS_ALIGNMENT& s) {
  EXPECT_EQ(s.interpolation, 102);
  EXPECT_EQ(s.matchMode, 101);
  EXPECT_EQ(s.distortion, 0);
  EXPECT_EQ(s.referenceIndex, 0);
  EXPECT_EQ(s.downsample, 0);
}

TEST(SettingsAlignment, ReadsHandWrittenBytesAndWritesThemBack) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kAlignSettingsFile, false);
  WriteBytes(path, kFile);
  SETTINGS_ALIGNMENT s;
  ASSERT_TRUE(ReadAlignSettings(&s));
  EXPECT_EQ(s.interpolation, 101);
  EXPECT_EQ(s.matchMode, 100);
  EXPECT_EQ(s.distortion, 1);
  EXPECT_EQ(s.referenceIndex, 3);
  EXPECT_EQ(s.downsample, 2);
  const std::string copy = path + ".copy";
  ASSERT_TRUE(WriteSettingsFile(copy, kAlignSettingsVersion, s));
  EXPECT_EQ(ReadBytes(copy), kFile);
}

TEST(SettingsAlignment, ForeignVersionsAndShortRecords) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kAlignSettingsFile, false);
  SETTINGS_ALIGNMENT s;
  for (uint8_t low : {0xFF, 0x01}) {
    auto bytes = kFile;
    bytes[0] = low;
    if (low == 0xFF) bytes[2] = 0x01;  // 0x1FFFF; 0x01 gives 0x20001
    WriteBytes(path, bytes);
    EXPECT_FALSE(ReadAlignSettings(&s)) << int(low);
    ExpectDefaults(s);
  }
  // Cut after the match mode: the fields not reached keep their defaults.
  WriteBytes(path, std::vector<uint8_t>(kFile.begin(), kFile.begin() + 12));
  ASSERT_TRUE(ReadAlignSettings(&s));
  EXPECT_EQ(s.interpolation, 101);
  EXPECT_EQ(s.matchMode, 100);
  EXPECT_EQ(s.distortion, 0);
  EXPECT_EQ(s.downsample, 0);
}

// A fresh install has no file: it is created with the defaults instead of refusing the run; a
// foreign file is reported and left as it is.
TEST(SettingsAlignment, MissingFileIsCreatedWithDefaults) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kAlignSettingsFile, false);
  SETTINGS_ALIGNMENT s;
  EXPECT_FALSE(ReadAlignSettings(&s));
  ASSERT_TRUE(ReadOrCreateAlignSettings(&s));
  ExpectDefaults(s);
  EXPECT_TRUE(ReadAlignSettings(&s));
  const std::vector<uint8_t> foreign = {1, 2, 3, 4, 5};
  WriteBytes(path, foreign);
  EXPECT_FALSE(ReadOrCreateAlignSettings(&s));
  EXPECT_EQ(ReadBytes(path), foreign);
}

}  // namespace
