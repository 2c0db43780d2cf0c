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
    ASSERT_TRUE(ParseJPLDate(line, &t)) << name;
    EXPECT_NEAR(t, (jd - 2440587.5) * 86400, 1e-3) << name;
  }
}

TEST(JplReplyRealData, RepliesWithoutSecondsOrOfOtherQuantitiesGiveNoLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The ten-day steps print hours and minutes only; the other replies carry the Julian date in an
  // extra column, which moves their RA off the column the program's query has it in.
  for (const char* name : {"ceres_ephemerides_range.txt", "ceres_ephemerides_single.txt", "no_H.txt"}) {
    std::vector<LINE_EPHEMERIS> lines;
    ASSERT_TRUE(ReadJplEphemerisReply(HorizonsPath(name), JPL_REPLY_OPTIONS{}, nullptr, 100, 100, lines)) << name;
    EXPECT_TRUE(lines.empty()) << name;
  }
  for (const std::string& line : DataLines("ceres_ephemerides_range.txt")) {
    double t = 0;
    EXPECT_FALSE(ParseJPLDate(line, &t)) << line.substr(0, 30);
  }
}

}  // namespace
