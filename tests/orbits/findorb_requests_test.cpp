// The request files of orbit computations: time lists, observer lines, object records and the
// container.
#include "orbits/findorb_requests.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/observatory_info.h"
#include "core/time_utils.h"
#include "orbits/asteroid_line.h"
#include "orbits/elements_comet.h"
#include "orbits/obj_known.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// Puts an expected Unix time through the same UnixTimeToJD conversion that the lists are built
// with, so that the comparisons below need no hand-computed Julian dates.
double JdOf(double unix) {
  double jd = 0;
  UnixTimeToJD(&jd, unix);
  return jd;
}

TEST(FindOrbRequestTimes, DatasetGridStepsByTheSpan) {
  struct Case {
    double spanMinutes;
    double step;  // seconds
    size_t gridPoints;
  };
  const double first = 1.6e9;
  // The points follow from span and step plus one for the start: 598 minutes at 60 s give 599,
  // while 599 minutes already take 600 s steps and give 59 + 1 = 60. At 3600 s, 5999 minutes give
  // 99 + 1 = 100. 100000 minutes would need 1667 hourly points and are cut to 601 with the step
  // unchanged.
  for (const Case& c : std::vector<Case>{{598, 60, 599}, {599, 600, 60}, {5999, 3600, 100}, {100000, 3600, 601}}) {
    const std::vector<double> images = {first, first + 30, first + c.spanMinutes * 60};
    const auto jds = DatasetRequestJDs(images);
    ASSERT_EQ(jds.size(), images.size() + c.gridPoints) << c.spanMinutes;
    EXPECT_DOUBLE_EQ(jds[1], JdOf(first + 30));
    // The grid follows the three image times, so index 3 is its first point and falls on the first
    // image again.
    EXPECT_DOUBLE_EQ(jds[3], JdOf(first));
    // A double near 2.46 million days resolves about 40 microseconds, so a step taken as a
    // difference of two dates can only be compared with a tolerance.
    EXPECT_NEAR((jds[4] - jds[3]) * 86400, c.step, 1e-3) << c.spanMinutes;
    EXPECT_LE(jds.back(), JdOf(images.back()) + 1e-9);
  }
}

TEST(FindOrbRequestTimes, OneImageSendsItsTimeAlone) {
  const auto jds = DatasetRequestJDs({1.6e9});
  ASSERT_EQ(jds.size(), 1u);
  EXPECT_DOUBLE_EQ(jds[0], JdOf(1.6e9));
  EXPECT_TRUE(DatasetRequestJDs({}).empty());
}

TEST(FindOrbRequestTimes, PlannerAndTleListsStopAtTheirCaps) {
  const double start = 1.7e9;
  // Four days in one-minute steps would be 5761 points; the list ends at 4321, which is three days
  // plus the start.
  EXPECT_EQ(PlannerRequestJDs(start, start + 4 * 86400, 1).size(), 4321u);
  EXPECT_EQ(PlannerRequestJDs(start, start + 10 * 86400, 1).size(), 4321u);
  // Ends with the first point at or after the end.
  const auto three = PlannerRequestJDs(start, start + 150, 1);
  // 150 seconds lie between grid points, so the points are 0, 1, 2 and 3 minutes and the last one
  // is past the end.
  ASSERT_EQ(three.size(), 4u);
  EXPECT_NEAR((three.back() - JdOf(start)) * 1440, 3, 1e-6);
  // Seven days are 7 * 1440 + 1 = 10081 points, exactly the cap, and a hundred days give no more.
  // An empty span still yields its start.
  EXPECT_EQ(TleRequestJDs(2460000.5, 2460007.5, 1).size(), 10081u);
  EXPECT_EQ(TleRequestJDs(2460000.5, 2460100.5, 1).size(), 10081u);
  EXPECT_EQ(TleRequestJDs(2460000.5, 2460000.5, 10).size(), 1u);
}

TEST(FindOrbRequestTimes, WritesOneLinePerDate) {
  testsupport::TempDir dir;
  const std::string path = dir.str() + "/requested-jd.txt";
  // The dates are deliberately out of order: they are written as given, rounded to six decimals.
  // An empty list reports failure.
  ASSERT_TRUE(WriteRequestedJD(path, {2460000.5, 2460000.123456789}));
  EXPECT_EQ(testsupport::ReadBinaryFile(path), "2460000.500000\n2460000.123457\n");
  EXPECT_FALSE(WriteRequestedJD(dir.str() + "/empty.txt", {}));
}

TEST(FindOrbObserverInfo, LinesForProfilesAndSites) {
  OBSERVATORY_INFO p{};
  std::snprintf(p.mpc_code, sizeof(p.mpc_code), "K88");
  p.latitude = 33.5;
  p.longitude = 7.25;
  // For a profile the letters come from these two state fields: with 1 here the line reads LAT=S,
  // and with 0 in state_lon_east it reads LON=E. Go by the values, not by the field names.
  p.state_lat_north = 1;
  p.state_lon_east = 0;
  p.height_in_meters = 1250.5;
  struct Case {
    int status;
    bool satellite;
    std::string code;
  };
  // The status picks what stands after MPC_CODE: the profile's own code for 0, and for 2 either
  // 247 or, with the satellite flag, the height in metres.
  for (const Case& c : std::vector<Case>{{0, false, "K88"}, {2, false, "247"}, {2, true, "1250.500000"}}) {
    p.observatory_status = c.status;
    EXPECT_EQ(FormatObserverInfo(std::nullopt, &p, c.satellite),
              "LAT=S 33.5000\nLON=E   7.2500\nMPC_CODE=" + c.code + "\n")
        << c.status;
  }
  // A given site wins over the profile, and its letters come from the signs. Latitude is padded
  // with a zero, longitude with blanks.
  EXPECT_EQ(FormatObserverInfo(FindOrbObserverSite{-5.5, -120.125, 300}, &p, false),
            "LAT=S 05.5000\nLON=W 120.1250\nMPC_CODE=300.000000\n");
  EXPECT_FALSE(FormatObserverInfo(std::nullopt, nullptr, false).has_value());
}

TEST(FindOrbObjectRecords, RealMinorPlanetAndCometLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  const auto elements = testsupport::SharedDataDir() / "elements";
  std::ifstream mpcorb(elements / "skyfield_MPCORB.excerpt.DAT");
  std::string line;
  ASSERT_TRUE(std::getline(mpcorb, line));
  OBJ_KNOWN ceres{};
  ASSERT_TRUE(ParseAsteroidLine(line, 100, &ceres));
  FINDORB_ORBIT orbit;
  FillOrbitFromKnown(&orbit, ceres);
  EXPECT_STREQ(orbit.name, "[00001  ][     (1)][Ceres              ]");
  FINDORB_OBJECT_RECORD r = ObjectRecordFromOrbit(orbit);
  EXPECT_EQ(r.orbit_kind, 100);
  double djm0 = 0, djm = 0;
  // ERFA returns the date in two parts whose sum is the Julian date at midnight, here 2400000.5 +
  // 59000 = 2459000.5.
  ASSERT_EQ(eraCal2jd(2020, 5, 31, &djm0, &djm), 0);  // packed epoch K205V
  EXPECT_DOUBLE_EQ(r.epoch_jd, djm0 + djm);
  EXPECT_DOUBLE_EQ(r.M, 162.68631);
  EXPECT_DOUBLE_EQ(r.a, 2.7676569);
  EXPECT_DOUBLE_EQ(r.perihelion_jd, 0);
  EXPECT_FLOAT_EQ(r.H, 3.4f);
  EXPECT_EQ(r.name[0], '\0');

  std::ifstream comets(elements / "CometEls_excerpt_2021-10-16.txt");
  ASSERT_TRUE(std::getline(comets, line));
  OBJ_KNOWN hb{};
  // getline drops the line end, so it is put back before parsing.
  ASSERT_TRUE(ElementsComet::ParseLine(line + "\n", &hb));
  FillOrbitFromKnown(&orbit, hb);
  r = ObjectRecordFromOrbit(orbit);
  EXPECT_EQ(r.orbit_kind, 200);
  EXPECT_DOUBLE_EQ(r.q, 0.896229);
  EXPECT_DOUBLE_EQ(r.e, 0.994962);
  double t = 0;
  CalendarToJD(1997, 3, 29, 17, 53, &t, 5.28);  // 29.7452 days
  EXPECT_NEAR(r.perihelion_jd, t, 10.0 / 86400);  // the store keeps the time in whole calendar fields
  EXPECT_EQ(r.H, 0.0f);

  // The precise-position record keeps the texts and the store's key.
  const FINDORB_OBJECT_RECORD known = ObjectRecordFromKnown(ceres);
  EXPECT_EQ(known.orbit_kind, 100);
  EXPECT_STREQ(known.name, "Ceres              ");
  EXPECT_EQ(known.epoch_year, 2020);
}

TEST(FindOrbObjectRecords, StateVectorGoesToOffset104) {
  FINDORB_ORBIT orbit{};
  orbit.state[2] = 0.5;
  orbit.epoch_jd = 2460000.5;
  orbit.M = 12;
  orbit.a = 2;
  // M and a are set as well, yet the nonzero state vector decides the kind: 700 and not 100.
  const FINDORB_OBJECT_RECORD r = ObjectRecordFromOrbit(orbit);
  EXPECT_EQ(r.orbit_kind, 700);
  EXPECT_DOUBLE_EQ(r.epoch_jd, 2460000.5);
  double third = 0;
  // Reads the third component by its byte position, 104 + 2 * 8, because the record's layout is
  // part of the format and a moved field would go unnoticed by name.
  std::memcpy(&third, reinterpret_cast<const char*>(&r) + 104 + 16, 8);
  EXPECT_DOUBLE_EQ(third, 0.5);
}

TEST(FindOrbRequestContainer, JoinsFilesWithTheirLengths) {
  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir.str() + "/a.txt", "abc");
  testsupport::WriteBinaryFile(dir.str() + "/b.dat", "");
  ASSERT_TRUE(WriteRequestContainer(dir.str(), 400, {"a.txt", "b.dat"}));
  // The explicit lengths keep the zero bytes, at which a plain literal would end. The kind 400 is
  // 0x190, so it is stored as 90 01 00 00. File names are not stored, only each length and
  // content, and an empty file still gets its length.
  const std::string expected = std::string("\xff\xff\x01\x00", 4) + std::string("\x90\x01\x00\x00", 4) +
                               std::string("\x02\x00\x00\x00", 4) + std::string("\x03\x00\x00\x00", 4) + "abc" +
                               std::string("\x00\x00\x00\x00", 4);
  EXPECT_EQ(testsupport::ReadBinaryFile(dir.str() + "/online_findorb_request.dat"), expected);
  EXPECT_FALSE(WriteRequestContainer(dir.str(), 400, {"a.txt", "missing"}));

  ASSERT_TRUE(WriteToggledIndices(dir.str() + "/t.dat", {1, 0}));
  // The same first four bytes, then the count 2 and each index in four bytes, in the order given.
  EXPECT_EQ(testsupport::ReadBinaryFile(dir.str() + "/t.dat"),
            std::string("\xff\xff\x01\x00\x02\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 16));
}

}  // namespace
