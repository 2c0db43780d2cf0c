// Real JPL Horizons replies: the date columns of their data lines against the Julian date that
// Horizons prints beside them, and a reply of another quantity set that gives no ephemeris line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "image/jpl_ephemeris_reply.h"
#include "support/test_paths.h"

namespace {

std::string HorizonsPath(const std::string& name) {
  return (testsupport::SharedDataDir() / "horizons" / name).string();
}

// The lines between $$SOE and $$EOE.
std::vector<std::string> DataLines(const std::string& name) {
  std::ifstream in(HorizonsPath(name));
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("$$SOE", 0) == 0) {
      inside = true;
    } else if (line.rfind("$$EOE", 0) == 0) {
      inside = false;
    } else if (inside) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(JplReplyRealData, DateColumnsAgreeWithTheJulianDateOfTheLine) {
  NORVEX_REQUIRE_SHARED_DATA();
  for (const char* name : {"ceres_ephemerides_single.txt", "no_H.txt"}) {
    const auto lines = DataLines(name);
    ASSERT_EQ(lines.size(), 1u) << name;
    const std::string& line = lines[0];
    // The second comma-separated field is the Julian date (UT) of the line.
    const size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << name;
    const double jd = std::strtod(line.c_str() + comma + 1, nullptr);
    double t = 0;
    ASSERT_TRUE(ParseHorizonsLineTime(line, &t)) << name;
    EXPECT_NEAR(t, (jd - 2440587.5) * 86400, 1e-3) << name;
  }
}

// Exactly the lines between $$SOE and $$EOE of the observer tables read as ephemeris lines, at the
// times their date columns give; element and vector tables and the error reply give none.
TEST(JplReplyRealData, OnlyObserverTableLinesAreEphemerisLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  struct Case {
    const char* name;
    std::vector<double> times;
  };
  const double kJun10 = 1654819200;  // 2022-06-10 00:00:00 UTC
  const Case cases[] = {
      {"ceres_ephemerides_single.txt", {946684800}},
      {"no_H.txt", {1632355238.160}},
      {"ceres_ephemerides_range.txt", {kJun10, kJun10 + 864000, kJun10 + 2 * 864000, kJun10 + 3 * 864000}},
      {"ceres_elements_range.txt", {}},
      {"ceres_vectors_range.txt", {}},
      {"tlist_error.txt", {}},
  };
  for (const Case& c : cases) {
    std::ifstream in(HorizonsPath(c.name));
    ASSERT_TRUE(in) << c.name;
    std::vector<double> times;
    for (std::string line; std::getline(in, line);) {
      double t = 0;
      if (ParseHorizonsLineTime(line, &t)) times.push_back(t);
    }
    ASSERT_EQ(times.size(), c.times.size()) << c.name;
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1e-6) << c.name << " line " << i;
    std::vector<LINE_EPHEMERIS> lines;
    ASSERT_TRUE(ReadJplEphemerisReply(HorizonsPath(c.name), JPL_REPLY_OPTIONS{}, nullptr, 100, 100, lines)) << c.name;
    EXPECT_EQ(lines.size(), c.times.size()) << c.name;
  }
  const auto rangeLines = DataLines("ceres_ephemerides_range.txt");
  EXPECT_EQ(rangeLines.size(), 4u);
}

// The quantities are read at the columns the reply's header names: this reply carries all 43
// quantities and the Julian date beside the date, so none stands where the default layout has it.
TEST(JplReplyRealData, QuantitiesAreTakenAtTheColumnsTheHeaderNames) {
  NORVEX_REQUIRE_SHARED_DATA();
  std::vector<LINE_EPHEMERIS> lines;
  ASSERT_TRUE(ReadJplEphemerisReply(HorizonsPath("ceres_ephemerides_range.txt"), JPL_REPLY_OPTIONS{}, nullptr, 100,
                                    100, lines));
  ASSERT_EQ(lines.size(), 4u);
  struct Expected {
    double ra, dec, mag, r, delta, phase, psAng, psAMV, pabLon, pabLat;
  };
  // Rows 2022-Jun-10 and 2022-Jul-10 as the reply prints them.
  const Expected rows[] = {
      {101.73343, 26.78554, 8.741, 2.603715306632, 3.51731638211972, 8.3884, 85.235, 264.706, 104.6299, 4.4474},
      {116.30339, 25.79505, 8.487, 2.587682204769, 3.59188943334117, 2.9797, 64.160, 271.475, 114.7983, 5.3588},
  };
  const LINE_EPHEMERIS* got[] = {&lines[0], &lines[3]};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(got[i]->ra, rows[i].ra);
    EXPECT_DOUBLE_EQ(got[i]->dec, rows[i].dec);
    EXPECT_DOUBLE_EQ(got[i]->magVis, rows[i].mag);
    EXPECT_NEAR(got[i]->r, rows[i].r, 1e-6);
    EXPECT_NEAR(got[i]->delta, rows[i].delta, 1e-6);
    EXPECT_DOUBLE_EQ(got[i]->phase, rows[i].phase);
    EXPECT_DOUBLE_EQ(got[i]->psAng, rows[i].psAng);
    EXPECT_DOUBLE_EQ(got[i]->psAMV, rows[i].psAMV);
    EXPECT_DOUBLE_EQ(got[i]->pabLon, rows[i].pabLon);
    EXPECT_DOUBLE_EQ(got[i]->pabLat, rows[i].pabLat);
    // A geocentric reply has no altitude or azimuth ("n.a.") and no sky-motion columns.
    EXPECT_EQ(got[i]->elevation, 0);
    EXPECT_EQ(got[i]->motionRate, 0);
  }
}

}  // namespace
