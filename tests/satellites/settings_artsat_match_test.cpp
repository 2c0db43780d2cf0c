// The satellite-match settings file against bytes laid out by hand, and the defaults kept for a
// file of another version or a short one.
#include "satellites/settings_artsat_match.h"

#include <gtest/gtest.h>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Builds the 148-byte record: a little-endian version, ten doubles from offset 4 to 83, three flag
// bytes at 84 to 86, and zeros to the end. The eighth double, 25, thus lies at 4 + 8 * 7 = 60. All
// ten values and three flags differ from the defaults, so a load that merely kept the defaults
// can't pass.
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
  // Load and save take no path, so this object must stay alive while they run for them to use the
  // test's own file.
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
  // Comparing all the bytes also covers the fields not checked one by one above, and the zero
  // bytes after the flags.
  EXPECT_EQ(testsupport::ReadBytes(path), HandLaid(0x20009));
}

TEST(ArtSatMatchSettings, OtherVersionOrShortFileKeepsDefaults) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_artsat_match.dat");
  std::vector<uint8_t> shortFile = HandLaid(0x20009);
  // A hundred bytes still hold the version, all ten doubles and the flags, so the file is refused
  // for its length alone and not for a missing value.
  shortFile.resize(100);
  // The first file has the full length and only a different version number; the second has the
  // right version and is too short.
  for (const auto& bytes : {HandLaid(0x20008), shortFile}) {
    testsupport::WriteBytes(path, bytes);
    SETTINGS_ARTSAT_MATCH s;
    // The result is false, yet the structure is filled with usable defaults, which the checks
    // below read.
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

namespace {

// Runs the acceptance rule over a table in which most cases sit just inside or outside one limit
// while the other quantities match.
TEST(ArtSatMatchTolerance, TheRulesOfEachGroup) {
  SETTINGS_ARTSAT_MATCH defaults;
  SetArtSatMatchDefaults(&defaults);
  SETTINGS_ARTSAT_MATCH noDistance = defaults;
  // Zero and a negative distance are tried separately, one in each group, since both must switch
  // the distance limit off.
  noDistance.distST = 0;
  noDistance.distOther = -1;
  SETTINGS_ARTSAT_MATCH noAlong = defaults;
  noAlong.alongST = 0;
  // A satellite 20"/min against a track at 23: ratio 1.15; at 25: 1.25.
  const auto test = [](int32_t group, double separation, double offset, double satRate, double trackRate,
                       double satPA, double trackPA, bool user = false) {
    ARTSAT_MATCH_TEST t;
    t.groupCode = group;
    t.userTrack = user;
    t.separation = separation;
    t.timeOffset = offset;
    t.satelliteRate = satRate;
    t.trackRate = trackRate;
    t.satellitePA = satPA;
    t.trackPA = trackPA;
    return t;
  };
  // The settings pointer refers to one of the three local settings above, which outlive the table.
  struct Case {
    const char* name;
    const SETTINGS_ARTSAT_MATCH* settings;
    ARTSAT_MATCH_TEST test;
    bool accepted;
  };
  // Group 301 uses the ST limits and group 0 the Other limits: a rate ratio of 25 / 20 = 1.25
  // fails against 1.2 but passes against 1.3. A user track takes the User limits for speed and
  // angle even in group 301, so 19 / 10 = 1.9 passes against 2. A track angle of 999 means no
  // direction, which skips speed and angle but not distance: 90 arcmin still fails against 80.
  const Case cases[] = {
      {"ST 20 vs 23", &defaults, test(301, 10, 0, 20, 23, 90, 90), true},
      {"Other 20 vs 23", &defaults, test(0, 10, 0, 20, 23, 90, 90), true},
      {"ST 20 vs 25", &defaults, test(301, 10, 0, 20, 25, 90, 90), false},
      {"Other 20 vs 25", &defaults, test(0, 10, 0, 20, 25, 90, 90), true},
      {"PA 355 vs 5 within ST's 15", &defaults, test(301, 10, 0, 20, 20, 355, 5), true},
      {"PA 20 apart beyond ST's 15", &defaults, test(301, 10, 0, 20, 20, 350, 10), false},
      {"PA 20 apart within Other's 30", &defaults, test(0, 10, 0, 20, 20, 350, 10), true},
      {"79 arcmin", &defaults, test(0, 79, 0, 20, 20, 0, 0), true},
      {"81 arcmin", &defaults, test(0, 81, 0, 20, 20, 0, 0), false},
      {"distance 0 takes any separation", &noDistance, test(301, 1e6, 0, 20, 20, 0, 0), true},
      {"distance below 0 takes any separation", &noDistance, test(0, 1e6, 0, 20, 20, 0, 0), true},
      {"130 s late for ST", &defaults, test(301, 10, 130, 20, 20, 0, 0), false},
      {"130 s early for ST", &defaults, test(301, 10, -130, 20, 20, 0, 0), false},
      {"130 s for Other", &defaults, test(0, 10, 130, 20, 20, 0, 0), true},
      {"along-track 0: any time", &noAlong, test(301, 10, 3000, 20, 20, 0, 0), true},
      {"user track: User speed 2.0 in the ST group", &defaults, test(301, 10, 0, 10, 19, 0, 0, true), true},
      {"user track: ratio 2.1", &defaults, test(301, 10, 0, 10, 21, 0, 0, true), false},
      {"user track: User PA 45", &defaults, test(301, 10, 0, 10, 10, 40, 0, true), true},
      {"user track: PA 50 apart", &defaults, test(301, 10, 0, 10, 10, 50, 0, true), false},
      {"user track without direction: speed and PA skipped", &defaults, test(301, 10, 0, 1, 100, 180, 999, true), true},
      {"user track without direction: still the distance", &defaults, test(301, 90, 0, 1, 100, 180, 999, true), false},
      {"a still satellite against a still track", &defaults, test(0, 10, 0, 0, 0, 0, 0), true},
  };
  for (const Case& c : cases) EXPECT_EQ(ArtSatMatchAccepts(*c.settings, c.test), c.accepted) << c.name;
  // The difference goes the short way round the circle: 355 - 5 = 350, and 360 - 350 = 10.
  // Swapping the angles changes nothing.
  EXPECT_DOUBLE_EQ(PositionAngleDifference(355, 5), 10);
  EXPECT_DOUBLE_EQ(PositionAngleDifference(5, 355), 10);
  EXPECT_DOUBLE_EQ(PositionAngleDifference(0, 180), 180);
  // The ratio is the faster rate over the slower, 23 / 20, so it is at least 1 whichever of the
  // two moves faster.
  EXPECT_DOUBLE_EQ(ArtSatSpeedRatio(20, 23), 1.15);
  // A zero rate gives a finite ratio here, one beyond each default speed limit, so a still
  // satellite doesn't match a moving track.
  EXPECT_DOUBLE_EQ(ArtSatSpeedRatio(0, 0.001), 100);
}

}  // namespace
