// The satellite-match settings file against bytes laid out by hand, and the defaults kept for a
// file of another version or a short one.
#include "satellites/settings_artsat_match.h"

#include <gtest/gtest.h>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

std::vector<uint8_t> HandLaid(uint32_t version) {
  std::vector<uint8_t> bytes(4 + 144, 0);
  WriteLE<uint32_t>(bytes.data(), version);
  const double values[] = {10.5, 60, 1.5, 20, 90, 240, 1.4, 25, 3, 50};
  for (int i = 0; i < 10; ++i) WriteLE<double>(bytes.data() + 4 + 8 * i, values[i]);
  bytes[4 + 80] = 0;  // known
  bytes[4 + 81] = 1;  // custom
  bytes[4 + 82] = 0;  // classified
  return bytes;
}

TEST(ArtSatMatchSettings, ReadsAndWritesTheHandLaidRecord) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_artsat_match.dat");
  testsupport::WriteBytes(path, HandLaid(0x20009));
  SETTINGS_ARTSAT_MATCH s;
  ASSERT_TRUE(LoadArtSatMatchSettings(&s));
  EXPECT_EQ(s.distST, 10.5);
  EXPECT_EQ(s.alongST, 60);
  EXPECT_EQ(s.paOther, 25);
  EXPECT_EQ(s.speedUser, 3);
  EXPECT_EQ(s.paUser, 50);
  EXPECT_EQ(s.matchKnown, 0);
  EXPECT_EQ(s.matchCustom, 1);
  EXPECT_EQ(s.matchClassified, 0);
  ASSERT_TRUE(SaveArtSatMatchSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(path), HandLaid(0x20009));
}

TEST(ArtSatMatchSettings, OtherVersionOrShortFileKeepsDefaults) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_artsat_match.dat");
  std::vector<uint8_t> shortFile = HandLaid(0x20009);
  shortFile.resize(100);
  for (const auto& bytes : {HandLaid(0x20008), shortFile}) {
    testsupport::WriteBytes(path, bytes);
    SETTINGS_ARTSAT_MATCH s;
    EXPECT_FALSE(LoadArtSatMatchSettings(&s));
    const double expected[] = {80, 120, 1.2, 15, 80, 300, 1.3, 30, 2, 45};
    const double got[] = {s.distST,    s.alongST,    s.speedST,    s.paST,      s.distOther,
                          s.alongOther, s.speedOther, s.paOther,   s.speedUser, s.paUser};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], expected[i]) << i;
    EXPECT_EQ(s.matchKnown, 1);
    EXPECT_EQ(s.matchCustom, 0);
    EXPECT_EQ(s.matchClassified, 1);
  }
}

}  // namespace
