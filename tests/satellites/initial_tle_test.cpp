// Reading IOD observations for an initial TLE (times, the four angle formats, the one-digit
// declination field, the refused formats and stations) against ERFA's calendar and IAU 1976
// precession, and the result codes of ComputeInitialTLE.
#include "satellites/initial_tle.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "satellites/evaluate_range_tle.h"
#include "satellites/iod_observations.h"
#include "satellites/sgp4.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_record.h"
#include "support/angles.h"
#include "support/iss_pass_iod_lines.h"

namespace initial_tle_test {

using testsupport::kDeg;

const char* const kStation4171 = "4171 CB   52.8344    6.3785     10    Cees Bassa";

// An IOD line of station `station` at 2020-03-16 19:22 and `seconds` (columns 36-40), angle
// format `format`, epoch code 5 and the 14 angle characters of columns 48-61.
std::string IodLine(const char* station, const char* seconds, char format, const char* angles) {
  std::string line = std::string("23908 96 029C   ") + station + " E 202003161922" + seconds;
  line.resize(40, ' ');
  line += " 17 ";
  line += format;
  line += "5 ";
  line += angles;
  line += " 37 S";
  return line;
}

struct ReadResult {
  bool ok = false;
  double jd = 0, ra = 0, dec = 0;  // radians, equinox of date
  double lineOfSight[3] = {0, 0, 0};
  double site[3] = {0, 0, 0};
  INITIAL_TLE_WORK work;
};

ReadResult ReadOne(const std::string& line, const char* station = kStation4171) {
  ReadResult r;
  r.work.observation_count = 1;
  r.work.station_line = station;
  char slot[kInitialTLEObsSlot] = {};
  std::memcpy(slot, line.data(), std::min<std::size_t>(line.size(), kInitialTLEObsSlot - 1));
  double angles[3] = {};
  r.ok = read_obs(&r.work, slot, angles, r.lineOfSight, r.site);
  r.jd = angles[0];
  r.ra = angles[1];
  r.dec = angles[2];
  return r;
}

// The J2000 direction (radians) precessed by ERFA's IAU 1976 matrix to the date jd.
void ErfaToDate(double ra, double dec, double jd, double* raDate, double* decDate) {
  double p[3], rp[3][3], q[3];
  eraS2c(ra, dec, p);
  eraPmat76(jd, 0.0, rp);
  eraRxp(rp, p, q);
  eraC2s(q, raDate, decDate);
  *raDate = eraAnp(*raDate);
}

double ErfaJD(int year, int month, int day, int hour, int minute, double second) {
  double djm0 = 0, djm = 0;
  EXPECT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0);
  return djm0 + djm + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

TEST(ReadObsTest, TimesAnglesAndRefusalsAgreeWithErfa) {
  struct Case {
    const char* name;
    const char* station;
    const char* seconds;
    char format;
    const char* angles;
    bool ok;
    double second;   // of the time
    double raHours;  // J2000
    double decDeg;
  };
  const Case cases[] = {
      {"five seconds characters", "4171", "14270", '2', "1216076+260652", true, 14.270,
       12 + 16.076 / 60, 26 + 6.52 / 60},
      {"four seconds characters", "4171", "1427", '2', "1216076+260652", true, 14.27, 12 + 16.076 / 60,
       26 + 6.52 / 60},
      {"two seconds characters", "4171", "14", '2', "1216076+260652", true, 14.0, 12 + 16.076 / 60,
       26 + 6.52 / 60},
      {"format 1", "4171", "14270", '1', "1216076-260652", true, 14.270, 12 + 16 / 60.0 + 7.6 / 3600,
       -(26 + 6 / 60.0 + 52 / 3600.0)},
      {"format 3", "4171", "14270", '3', "1216076+260652", true, 14.270, 12 + 16.076 / 60, 26.0652},
      {"format 7", "4171", "14270", '7', "0016076+260652", true, 14.270, 0 + 16 / 60.0 + 7.6 / 3600,
       26.0652},
      {"one-digit declination field, format 1", "4171", "14270", '1', "1216076+26065 ", true, 14.270,
       12 + 16 / 60.0 + 7.6 / 3600, 26 + 6 / 60.0 + 50 / 3600.0},
      {"one-digit declination field, format 2", "4171", "14270", '2', "1216076+26065 ", true, 14.270,
       12 + 16.076 / 60, 26 + 6.50 / 60},
      {"one-digit declination field, format 3", "4171", "14270", '3', "1216076-26065 ", true, 14.270,
       12 + 16.076 / 60, -26.0650},
      {"azimuth/elevation code 4", "4171", "14270", '4', "1216076+260652", false, 0, 0, 0},
      {"azimuth/elevation code 5", "4171", "14270", '5', "1216076+260652", false, 0, 0, 0},
      {"azimuth/elevation code 6", "4171", "14270", '6', "1216076+260652", false, 0, 0, 0},
      {"station mismatch", "4172", "14270", '2', "1216076+260652", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = IodLine(c.station, c.seconds, c.format, c.angles);
    testing::internal::CaptureStdout();
    const ReadResult r = ReadOne(line);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(r.ok, c.ok);
    const bool formatRefused = c.format >= '4' && c.format <= '6';
    EXPECT_EQ(out, formatRefused ? "read_obs: Format not found\n" : "");
    EXPECT_STREQ(r.work.satellite_number, "23908");
    if (!c.ok) continue;
    const double jd = ErfaJD(2020, 3, 16, 19, 22, c.second);
    EXPECT_NEAR(r.jd, jd, 1e-8);  // about a millisecond
    double raDate = 0, decDate = 0;
    ErfaToDate(c.raHours * 15 * kDeg, c.decDeg * kDeg, jd, &raDate, &decDate);
    EXPECT_NEAR(std::remainder(r.ra - raDate, 2 * M_PI), 0.0, 1e-9);
    EXPECT_NEAR(r.dec, decDate, 1e-9);
    EXPECT_NEAR(r.lineOfSight[0], std::cos(r.dec) * std::cos(r.ra), 1e-15);
    EXPECT_NEAR(r.lineOfSight[2], std::sin(r.dec), 1e-15);
    // The site of 4171 lies about one Earth radius from the centre, at its latitude.
    const double siteLength = std::sqrt(r.site[0] * r.site[0] + r.site[1] * r.site[1] + r.site[2] * r.site[2]);
    EXPECT_NEAR(siteLength, 1.0, 0.004);
    EXPECT_NEAR(std::asin(r.site[2] / siteLength) / kDeg, 52.64, 0.05);  // geocentric latitude
  }
}

TEST(ReadObsTest, EpochCode4IsCarriedFromB1950) {
  std::string line = IodLine("4171", "14270", '2', "1216076+260652");
  line[45] = '4';
  const ReadResult b1950 = ReadOne(line);
  ASSERT_TRUE(b1950.ok);
  // The IAU 1976 precession from the equinox of B1950.0 (JD 2433282.4235) back to J2000, then to
  // the date.
  double p[3], rp[3][3], q[3];
  eraS2c((12 + 16.076 / 60) * 15 * kDeg, (26 + 6.52 / 60) * kDeg, p);
  eraPmat76(2433282.4235, 0.0, rp);
  eraTrxp(rp, p, q);
  double ra2000 = 0, dec2000 = 0;
  eraC2s(q, &ra2000, &dec2000);
  double raDate = 0, decDate = 0;
  ErfaToDate(ra2000, dec2000, b1950.jd, &raDate, &decDate);
  // The fixed angles of the B1950 step differ from the IAU 1976 angles between these equinoxes by
  // less than 0.6"; without the step the position would be 0.7 degrees off.
  EXPECT_NEAR(std::remainder(b1950.ra - raDate, 2 * M_PI) * std::cos(decDate), 0.0, 0.6 * testsupport::kArcsec);
  EXPECT_NEAR(b1950.dec, decDate, 0.6 * testsupport::kArcsec);
}

TEST(ComputeInitialTLETest, RefusedObservationsGiveCode4AndWriteNothing) {
  const std::string good = IodLine("4171", "14270", '2', "1216076+260652");
  const std::string refusedFormat = IodLine("4171", "24270", '5', "1216076+260652");
  const std::string otherStation = IodLine("4172", "24270", '2', "1215887+244418");
  std::string line1 = "untouched", line2 = "untouched";
  testing::internal::CaptureStdout();
  EXPECT_EQ(ComputeInitialTLE(good, refusedFormat, nullptr, kStation4171, &line1, &line2, 0, 0), kInitialTLEReadFailed);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ComputeInitialTLE(good, otherStation, &good, kStation4171, &line1, &line2, 0, 0), kInitialTLEReadFailed);
  EXPECT_EQ(ComputeInitialTLE(good, good, nullptr, "not a station line", &line1, &line2, 0, 0), kInitialTLEReadFailed);
  EXPECT_EQ(line1, "untouched");
  EXPECT_EQ(line2, "untouched");
}

TEST(ComputeInitialTLETest, IdenticalLinesOfSightGiveCode5) {
  // Two observations a second apart in one direction: no circular orbit passes through them.
  const std::string a = IodLine("4171", "14270", '2', "1216076+260652");
  const std::string b = IodLine("4171", "15270", '2', "1216076+260652");
  std::string line1, line2;
  EXPECT_EQ(ComputeInitialTLE(a, b, nullptr, kStation4171, &line1, &line2, 0, 0), kInitialTLENoElements);
  EXPECT_TRUE(line1.empty());
}

// The geocentric distance (Earth radii) of a TLE's satellite at its epoch.
double DistanceAtEpoch(const std::string& line1, const std::string& line2) {
  TLE_RECORD tle{};
  EXPECT_EQ(ParseTLE(line1, line2, &tle), 0) << line1 << "\n" << line2;
  SGP4_STATE state{};
  SGP4Init(&state, tle);
  double position[3] = {0, 0, 0};
  const int code = SGP4(tle, &state, position, nullptr, 0.0);
  EXPECT_TRUE(code == 0 || code == -4) << code;  // -4: perigee below the surface, still computed
  return std::sqrt(position[0] * position[0] + position[1] * position[1] + position[2] * position[2]) / 6378.135;
}

TEST(ComputeInitialTLETest, AGivenRangeIsHonouredOnlyWithTwoObservations) {
  const std::vector<std::string> lines = testsupport::IssPassIODLines(12);
  const char* station = testsupport::kStation4171Line;
  for (double range : {1.04, 1.08}) {
    SCOPED_TRACE(range);
    std::string line1, line2;
    ASSERT_EQ(ComputeInitialTLE(lines[0], lines[5], nullptr, station, &line1, &line2, 1.002, range), kInitialTLEOk);
    // The state at the epoch (the second observation) lies at the given distance.
    EXPECT_NEAR(DistanceAtEpoch(line1, line2), range, 2.0 / 6378.135);
  }
  // Estimated: the ISS's distance, about 1.066 Earth radii.
  std::string line1, line2;
  ASSERT_EQ(ComputeInitialTLE(lines[0], lines[5], nullptr, station, &line1, &line2, 0, 0), kInitialTLEOk);
  EXPECT_NEAR(DistanceAtEpoch(line1, line2), 1.066, 0.01);
  // Three observations always estimate.
  std::string estimated1, estimated2, ranged1, ranged2;
  ASSERT_EQ(ComputeInitialTLE(lines[0], lines[5], &lines[11], station, &estimated1, &estimated2, 0, 0), kInitialTLEOk);
  ASSERT_EQ(ComputeInitialTLE(lines[0], lines[5], &lines[11], station, &ranged1, &ranged2, 1.002, 1.5), kInitialTLEOk);
  EXPECT_EQ(ranged1, estimated1);
  EXPECT_EQ(ranged2, estimated2);
  EXPECT_NEAR(DistanceAtEpoch(estimated1, estimated2), 1.066, 0.01);
  // The satellite number comes from the first line whatever the others name.
  std::string renamed = lines[5];
  renamed.replace(0, 5, "99999");
  ASSERT_EQ(ComputeInitialTLE(lines[0], renamed, &lines[11], station, &line1, &line2, 0, 0), kInitialTLEOk);
  EXPECT_EQ(line1.substr(0, 8), "1 25544U");
  EXPECT_EQ(line2.substr(0, 8), "2 25544 ");
}

TEST(EvaluateRangeTLETest, ATrialNearTheTrueRangeFitsAndOneInsideTheEarthFails) {
  const std::vector<std::string> lines = testsupport::IssPassIODLines(12);
  std::string text = std::string("------ Station ------\r\n") + testsupport::kStation4171Line + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  ASSERT_TRUE(ObservationsWithSites(text, observations, sites, nullptr));
  TLE_FIT_OBS_SET set;
  ASSERT_TRUE(BuildTLEFitObsSet(observations, set));

  std::string line1, line2;
  double eccentricity = -1, revsPerDay = -1, rmse = -1;
  ASSERT_TRUE(EvaluateRangeTLE(lines[0], lines[5], testsupport::kStation4171Line, 1.07, set.records.data(),
                               set.siteVectors.data(), set.count, &line1, &line2, &eccentricity, &revsPerDay, &rmse));
  EXPECT_LT(rmse, 0.006);
  EXPECT_NEAR(revsPerDay, 15.49, 0.02 * 15.49);
  TLE_RECORD fitted{};
  ASSERT_EQ(ParseTLE(line1, line2, &fitted), 0);
  EXPECT_NEAR(fitted.eccentricity, eccentricity, 1e-7);
  // Line 1 keeps the fixed fields of the initial TLE and the lines' designation.
  EXPECT_EQ(line1.substr(0, 18), "1 25544U 98067A   ");
  EXPECT_NE(line1.find("0.00000087  00000-0  50000-4 0"), std::string::npos) << line1;

  EXPECT_FALSE(EvaluateRangeTLE(lines[0], lines[5], testsupport::kStation4171Line, 0.5, set.records.data(),
                                set.siteVectors.data(), set.count, &line1, &line2, &eccentricity, &revsPerDay, &rmse));
  EXPECT_TRUE(line1.empty());
  EXPECT_TRUE(line2.empty());
  EXPECT_EQ(rmse, 0.0);
}

TEST(FGSeriesTest, MatchesTheKeplerOrbitOfACircle) {
  // A circular orbit of radius 2 (canonical units): f = cos(n τ), g = sin(n τ) / n.
  const double r = 2.0, n = std::pow(r, -1.5);
  const double position[3] = {r, 0, 0};
  const double velocity[3] = {0, 1.0 / std::sqrt(r), 0};
  for (double tau : {-0.5, 0.1, 0.8}) {
    SCOPED_TRACE(tau);
    double f = 0, g = 0;
    ComputeFGSeries(position, velocity, tau, &f, &g);
    EXPECT_NEAR(f, std::cos(n * tau), 1e-9);
    EXPECT_NEAR(g, std::sin(n * tau) / n, 1e-9);
  }
}

TEST(SolveSvd6Test, SolvesFullRankAndRefusesRankFive) {
  double rows[6][7] = {};
  const double x[6] = {1, -2, 3, 0.5, -0.25, 4};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) rows[i][j] = (i == j ? 10.0 : 0.0) + std::sin(1.0 + i * 7 + j);
    for (int j = 0; j < 6; ++j) rows[i][6] += rows[i][j] * x[j];
  }
  double solution[6];
  ASSERT_TRUE(SolveSvd6(rows, solution));
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(solution[j], x[j], 1e-12);
  for (int j = 0; j < 7; ++j) rows[5][j] = rows[0][j] * 2.0;
  EXPECT_FALSE(SolveSvd6(rows, solution));
}

}  // namespace initial_tle_test
