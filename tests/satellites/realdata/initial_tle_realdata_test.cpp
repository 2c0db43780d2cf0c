// An independent loop: python3-sgp4 positions of the ISS element set, reduced by ERFA to J2000
// directions from station 4171 and written as IOD lines, give back an initial TLE and a fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "satellites/initial_tle.h"
#include "satellites/iod_observations.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_least_squares_fit.h"
#include "satellites/tle_record.h"
#include "support/erfa_iss_iod_lines.h"
#include "support/test_paths.h"

namespace initial_tle_realdata_test {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Twelve observations 16 s apart of the pass of 2020-11-08 01:49 UTC over station 4171.
testsupport::ErfaIssObservations MakeIssPass() {
  std::vector<double> times;
  for (int k = 0; k < 12; ++k) times.push_back(1604800130.125 + 16.0 * k);
  return testsupport::ErfaIssIODLines(times);
}

TEST(InitialTLERealData, IssPassGivesAnInitialTLEThatFitsAllTwelveLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  const testsupport::ErfaIssObservations pass = MakeIssPass();
  ASSERT_EQ(pass.iodLines.size(), 12u);

  std::string line1, line2;
  ASSERT_EQ(ComputeInitialTLE(pass.iodLines[0], pass.iodLines[5], &pass.iodLines[11], pass.stationLine, &line1,
                              &line2, 0, 0),
            kInitialTLEOk);
  TLE_RECORD tle{};
  ASSERT_EQ(ParseTLE(line1, line2, &tle), 0) << line1 << "\n" << line2;
  // Number and designation are the IOD lines' own.
  EXPECT_EQ(line1.substr(0, 18), "1 25544U 98067A   ");
  EXPECT_EQ(line2.substr(0, 8), "2 25544 ");
  // The epoch is the middle observation's time, 2020-11-08 01:50:10.125.
  EXPECT_EQ(line1.substr(18, 14), "20313.07650608");
  // A three-minute arc: the plane within 0.05 degrees of the ISS's (its node at this epoch moved
  // back 0.72 degrees from the element set's), the period within 2%.
  EXPECT_NEAR(tle.inclination * kRadToDeg, 51.6471, 0.05);
  EXPECT_NEAR(tle.node * kRadToDeg, 356.478, 0.05);
  EXPECT_NEAR(tle.mean_motion * 1440 / (2 * 3.14159265358979323846), 15.4939, 0.02 * 15.4939);

  // The report's observations with their site, as the fitting tools build them.
  const std::string text = testsupport::IODReportText(pass.stationLine, pass.iodLines);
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
