// The verify-track observation settings file: defaults, hand-written bytes, foreign and short files.
#include "review/settings_verify_track_obs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ScopedAppData;

// Checks that the settings file is read and written byte for byte and that a missing, short or
// foreign file yields the defaults. Files are built in memory, written into a scoped application
// data folder, loaded, and compared field by field or as whole files.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Version word, then mode 1, method 0 ("Highest Accuracy"), 5 stacks, 2 observations.
std::vector<uint8_t> HandWritten(uint32_t version) {
  // A four-byte version and a 72-byte record. The mode is a single byte at offset 4; the other
  // numbers start at 8, and whatever is not set stays zero.
  std::vector<uint8_t> b(4 + 72, 0);
  WriteLE<uint32_t>(&b[0], version);
  b[4] = 1;
  WriteLE<int32_t>(&b[8], 0);
  WriteLE<int32_t>(&b[12], 5);
  WriteLE<int32_t>(&b[16], 2);
  return b;
}

void ExpectDefaults(const SETTINGS_VERIFY_TRACK_OBS& s) {
  EXPECT_EQ(s.photometryMode, 0);
  EXPECT_EQ(s.photometryMethod, kPhotometryFast);
  EXPECT_EQ(s.numStacks, 3);
  EXPECT_EQ(s.numObservations, 3);
}

TEST(SettingsVerifyTrackObs, ReadsTheHandWrittenRecordAndWritesItBack) {
  ScopedAppData appData;
  const std::string path = appData.File("verify_track_conf.dat");
  const std::vector<uint8_t> bytes = HandWritten(0x20009);
  WriteFile(path, bytes);
  SETTINGS_VERIFY_TRACK_OBS s;
  ASSERT_TRUE(LoadSettingsVerifyTrackObs(s));
  EXPECT_EQ(s.photometryMode, 1);
  EXPECT_EQ(s.photometryMethod, kPhotometryHighestAccuracy);
  EXPECT_EQ(s.numStacks, 5);
  EXPECT_EQ(s.numObservations, 2);
  // Removed so that the bytes read back can only come from the save.
  std::filesystem::remove(path);
  ASSERT_TRUE(SaveSettingsVerifyTrackObs(s));
  EXPECT_EQ(ReadFile(path), bytes);
}

TEST(SettingsVerifyTrackObs, ForeignOrShortFilesKeepTheDefaults) {
  ScopedAppData appData;
  const std::string path = appData.File("verify_track_conf.dat");
  SETTINGS_VERIFY_TRACK_OBS s;
  // No file exists yet: the load reports failure but still fills in the defaults.
  EXPECT_FALSE(LoadSettingsVerifyTrackObs(s));
  ExpectDefaults(s);
  std::vector<uint8_t> shortFile = HandWritten(0x20009);
  // All four values lie in the first 20 bytes, so a 44-byte file still holds them; it is refused
  // for its length alone.
  shortFile.resize(4 + 40);
  const std::vector<std::vector<uint8_t>> files = {HandWritten(0x20008), HandWritten(0x1FFFF), shortFile, {9, 0}};
  for (const auto& file : files) {
    WriteFile(path, file);
    EXPECT_FALSE(LoadSettingsVerifyTrackObs(s));
    ExpectDefaults(s);
  }
}

}  // namespace
