// Real TLE files: every element set of two CelesTrak files parses and propagates, a file with
// CR LF line ends is read, and the Earth-shadow entries and exits of the ISS agree with
// python3-sgp4 and an independent cylinder model.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "satellites/observer_site.h"
#include "satellites/satellite_observation.h"
#include "satellites/sdp4.h"
#include "satellites/sgp4.h"
#include "satellites/tle_file.h"
#include "satellites/tle_record.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// Turns element lines from the shared data directory into records and drives them through the
// propagators or the observation computation. Parsing comes first, and a propagator's init has to
// fill the state before that propagator is stepped. The list-item reader is tested separately,
// both on a single set and on a file of many. The shadow test brackets each reference instant from
// both sides, so a wrong time and a swapped direction both fail.
std::filesystem::path TleDir() { return testsupport::SharedDataDir() / "tle"; }

using testsupport::ReadFileLines;

TEST(TLEFilesTest, EveryCelestrakElementSetParsesAndPropagatesAWeekEitherWay) {
  NORVEX_REQUIRE_SHARED_DATA();
  int sets = 0;
  for (const char* name :
       {"celestrak_visual_2013-03-25.tle", "celestrak_stations_2013-03-25.tle"}) {
    const std::vector<std::string> lines = ReadFileLines(TleDir() / name);
    ASSERT_EQ(lines.size() % 3, 0u) << name;
    // A set takes three lines: name at i, element lines at i + 1 and i + 2. The multiple-of-three
    // check above ensures that no partial set is left over.
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
      TLE_RECORD tle{};
      ASSERT_EQ(ParseTLE(lines[i + 1], lines[i + 2], &tle), 0) << lines[i];
      // The same choice must govern both init and stepping, because the state filled by one model
      // is then read by that model.
      const bool deep = SelectDeepSpace(tle) != 0;
      SGP4_STATE state;
      ASSERT_EQ(deep ? SDP4Init(&state, tle) : SGP4Init(&state, tle), 0) << lines[i];
      SUN_MOON_CACHE cache;
      // A quarter day is exact in binary, so the loop lands on 7.0 and makes 57 steps, from -10080
      // to 10080 minutes from the epoch.
      for (double day = -7.0; day <= 7.0; day += 0.25) {
        double r[3], v[3];
        const int code = deep ? SDP4(tle, &state, r, v, &cache, day * 1440.0)
                              : SGP4(tle, &state, r, v, day * 1440.0);
        ASSERT_EQ(code, kSGP4Success) << lines[i] << " day " << day;
        const double radius = std::hypot(r[0], r[1], r[2]);
        // Kilometres from the Earth's centre: 6478 is about 100 km above the equatorial radius.
        EXPECT_GT(radius, 6478.0) << lines[i];
        EXPECT_LT(radius, 400000.0) << lines[i];
      }
      ++sets;
    }
  }
  EXPECT_EQ(sets, 152);
}

TEST(TLEFilesTest, FileWithCarriageReturnsIsRead) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path path = TleDir() / "ISS_25544_2020-11-07.tle";
  MY_TLE_LIST_ITEM item;
  ASSERT_TRUE(ReadTLEFile(path.string(), &item, true));
  EXPECT_STREQ(item.name, "ISS (ZARYA)             ") << "trailing blanks are kept";
  EXPECT_STREQ(item.catalogue_number, "25544");
  EXPECT_STREQ(item.designator, "98067A  ");
  EXPECT_EQ(item.epoch_year, 20);
  // Day 312 of the leap year 2020 is 7 November, and the fraction 0.93274306 is 22:23:09.
  EXPECT_DOUBLE_EQ(item.epoch_day, 312.93274306);
  EXPECT_DOUBLE_EQ(item.inclination, 51.6471);
  EXPECT_DOUBLE_EQ(item.node, 357.1945);
  // The element line holds only the digits 0001957; the decimal point in front of them is implied.
  EXPECT_DOUBLE_EQ(item.eccentricity, 0.0001957);
  EXPECT_DOUBLE_EQ(item.mean_motion, 15.49392855);

  const std::vector<std::string> lines = ReadFileLines(path);
  ASSERT_EQ(lines.size(), 3u);
  // Shows that the carriage return is still on the line, so the parse below really meets it.
  ASSERT_EQ(lines[1].back(), '\r');
  TLE_RECORD tle{};
  EXPECT_EQ(ParseTLE(lines[1], lines[2], &tle), 0);
  EXPECT_EQ(tle.revolution_number, 25430);
}

TEST(TLEFilesTest, FileOfManySetsLeavesTheLastOneInTheItem) {
  NORVEX_REQUIRE_SHARED_DATA();
  MY_TLE_LIST_ITEM item;
  ASSERT_TRUE(ReadTLEFile((TleDir() / "celestrak_visual_2013-03-25.tle").string(), &item, true));
  EXPECT_STREQ(item.name, "TIANGONG 1              ");
  EXPECT_STREQ(item.catalogue_number, "37820");
  EXPECT_DOUBLE_EQ(item.inclination, 42.7808);
  EXPECT_DOUBLE_EQ(item.mean_motion, 15.70752471);
}

TEST(TLEFilesTest, ShadowEntriesAndExitsOfTheISSAgreeWithPythonSgp4) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::vector<std::string> lines = ReadFileLines(TleDir() / "ISS_25544_2020-11-07.tle");
  TLE_RECORD tle{};
  ASSERT_EQ(ParseTLE(lines[1], lines[2], &tle), 0);
  // Made by tests/data/satellites/make_iss_shadow_times.py from the same element set.
  std::ifstream expected(testsupport::FixtureDir() / "satellites" / "iss_shadow_2020-11-07.txt");
  std::string kind;
  double jd = 0;
  int transitions = 0;
  // A fixture that cannot be opened ends this loop at once without an error; the count after the
  // loop catches that.
  while (expected >> kind >> jd) {
    // Both sides of the instant, 1.5 s away: the Sun series here is good to about 0.02 degrees,
    // which moves the edge of the shadow by some 0.4 s.
    for (double seconds : {-1.5, 1.5}) {
      const double when = jd + seconds / 86400.0;
      double site[3], later[3], dpt[2];
      ComputeObserverPosition(site, dpt, 50.0, 10.0, 0.0, when);
      ComputeObserverPosition(later, dpt, 50.0, 10.0, 0.0, when + 1e-5);
      double satellite[3], ra, dec, range, rate, pa, horizon[6];
      // Starts at a value that is neither 0 nor 1, so a flag left unwritten fails the comparison.
      uint8_t shadow = 2;
      ComputeSatelliteObservation(tle, site, later, satellite, &ra, &dec, when, dpt[0], dpt[1],
                                  &range, &shadow, horizon, &rate, &pa, nullptr);
      const bool inShadowAfter = kind == "entry";
      // For an entry, 1.5 s before expects 0 and 1.5 s after expects 1; for an exit the two are
      // reversed.
      EXPECT_EQ(shadow, (seconds > 0) == inShadowAfter ? 1 : 0) << kind << " at " << jd;
    }
    ++transitions;
  }
  EXPECT_EQ(transitions, 31);
}

}  // namespace
