// An independent loop: python3-sgp4 positions of the ISS element set, reduced by ERFA to J2000
// directions from station 4171 and written as IOD lines, give back an initial TLE and a fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/time_utils.h"
#include "satellites/initial_tle.h"
#include "satellites/iod_line.h"
#include "satellites/iod_observations.h"
#include "satellites/settings_report_iod.h"
#include "satellites/tle_columns.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_least_squares_fit.h"
#include "satellites/tle_record.h"
#include "satellites/tle_text_entries.h"
#include "support/erfa_satellite_reduction.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace initial_tle_realdata_test {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

struct IssPass {
  std::string tleLine1, tleLine2;
  std::string stationLine;
  std::vector<std::string> iodLines;
};

// Twelve observations 16 s apart of the pass of 2020-11-08 01:49 UTC over station 4171.
IssPass MakeIssPass() {
  IssPass pass;
  const std::string iss = testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "tle" / "ISS_25544_2020-11-07.tle");
  const std::vector<TLE_TEXT_ENTRY> entries = ReadTLETextEntries(iss);
  EXPECT_EQ(entries.size(), 1u);
  if (entries.size() != 1) return pass;
  pass.tleLine1 = std::string(TLELineUpToEnd(entries[0].line1));
  pass.tleLine2 = std::string(TLELineUpToEnd(entries[0].line2));

  double latitude = 0, longitude = 0, height = 0;
  for (const std::string& line :
       testsupport::ReadFileLines(testsupport::SharedDataDir() / "iod" / "sat_tracking_sites.txt")) {
    if (line.rfind("4171 ", 0) != 0) continue;
    pass.stationLine = line;
    char code[16];
    EXPECT_EQ(std::sscanf(line.c_str(), "%*d %15s %lf %lf %lf", code, &latitude, &longitude, &height), 4);
  }
  EXPECT_FALSE(pass.stationLine.empty());

  std::vector<double> times;
  for (int k = 0; k < 12; ++k) times.push_back(1604800130.125 + 16.0 * k);
  std::vector<std::string> args{pass.tleLine1, pass.tleLine2};
  for (double t : times) args.push_back(std::to_string(t));
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "satellites" / "sgp4_teme_states.py", args);
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> states = testsupport::NumbersOf(r.out);
  EXPECT_EQ(states.size(), 3 * times.size());
  if (states.size() != 3 * times.size()) return pass;

  const SETTINGS_REPORT_IOD settings = DefaultReportIODSettings();
  for (std::size_t i = 0; i < times.size(); ++i) {
    double jd = 0;
    UnixTimeToJD(&jd, times[i]);
    double site[3], topocentric[3];
    testsupport::ErfaSiteOfDate(jd, latitude, longitude, height, site);
    for (int k = 0; k < 3; ++k) topocentric[k] = states[3 * i + k] - site[k];
    double ra = 0, dec = 0;
    testsupport::ErfaCatalogueDirection(topocentric, jd, &ra, &dec);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const int64_t whole = FloorUnixSeconds(times[i]);
    SplitUnixTime(whole, &year, &month, &day, &hour, &minute, &second);
    pass.iodLines.push_back(FormatIODLine(settings, "4171", "25544", "98067A",
                                          second + (times[i] - static_cast<double>(whole)), ra * kRadToDeg,
                                          dec * kRadToDeg, 3.0, year, month, day, hour, minute));
  }
  return pass;
}

TEST(InitialTLERealData, IssPassGivesAnInitialTLEThatFitsAllTwelveLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  const IssPass pass = MakeIssPass();
  ASSERT_EQ(pass.iodLines.size(), 12u);

  std::string line1, line2;
  ASSERT_EQ(ComputeInitialTLE(pass.iodLines[0], pass.iodLines[5], &pass.iodLines[11], pass.stationLine, &line1,
                              &line2, 0, 0),
            kInitialTLEOk);
  TLE_RECORD tle{};
  ASSERT_EQ(ParseTLE(line1, line2, &tle), 0) << line1 << "\n" << line2;
  EXPECT_EQ(line1.substr(0, 18), "1 25544U 0000000  ");
  EXPECT_EQ(line2.substr(0, 8), "2 25544 ");
  // The epoch is the middle observation's time, 2020-11-08 01:50:10.125.
  EXPECT_EQ(line1.substr(18, 14), "20313.07650608");
  // A three-minute arc: the plane within 0.05 degrees of the ISS's (its node at this epoch moved
  // back 0.72 degrees from the element set's), the period within 2%.
  EXPECT_NEAR(tle.inclination * kRadToDeg, 51.6471, 0.05);
  EXPECT_NEAR(tle.node * kRadToDeg, 356.478, 0.05);
  EXPECT_NEAR(tle.mean_motion * 1440 / (2 * 3.14159265358979323846), 15.4939, 0.02 * 15.4939);

  // The report's observations with their site, as the fitting tools build them.
  std::string text = "------ Station ------\r\n" + pass.stationLine + "\r\n------ IOD Lines ------\r\n";
  for (const std::string& line : pass.iodLines) text += line + "\r\n";
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error;
  ASSERT_TRUE(ObservationsWithSites(text, observations, sites, &error)) << error;
  TLE_FIT_OBS_SET set;
  ASSERT_TRUE(BuildTLEFitObsSet(observations, set));
  ASSERT_EQ(set.count, 12);

  double eccentricity = 0, revsPerDay = 0, rmse = 0;
  ASSERT_TRUE(FitTLELeastSquares(TLEFitLineSink(), &tle, &line2, set.siteVectors.data(), 1e-5, set.records.data(),
                                 set.count, 100, &eccentricity, &revsPerDay, &rmse));
  EXPECT_LT(rmse, 0.006);
  EXPECT_NEAR(rmse, ComputeTLERMSE(tle, set.count, set.records.data(), set.siteVectors.data()), 1e-12);
}

}  // namespace initial_tle_realdata_test
