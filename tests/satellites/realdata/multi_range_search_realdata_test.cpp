// The range search over real observations: two ISS passes over station 4171 one revolution apart,
// from python3-sgp4 positions reduced by ERFA, searched with the program's own trial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "satellites/evaluate_range_tle.h"
#include "satellites/iod_observations.h"
#include "satellites/multi_range_search.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_least_squares_fit.h"
#include "satellites/tle_record.h"
#include "support/erfa_iss_iod_lines.h"
#include "support/test_paths.h"

namespace multi_range_search_realdata_test {

constexpr double kRevsPerDayOfRadPerMinute = 1440 / (2 * 3.14159265358979323846);

// The pair the search builds its initial TLEs from is the first two lines, 16 s apart, so the
// initial TLE's mean motion moves by about 5 rev/day per 0.01 Earth radii near the true distance,
// and the fit reaches the observations only from starts within about 0.002 Earth radii of it. Over
// the default range (1.002 to 9, the step at its 0.01 floor) no trial lands there; these trials,
// 1.055, 1.065 and 1.075, bracket the ISS's true distance of 1.0643 Earth radii.
constexpr double kNearIssMinRange = 1.055;
constexpr double kNearIssMaxRange = 1.075;

TEST(MultiRangeSearchRealData, TwoPassesOneRevolutionApartGiveTheIssMeanMotion) {
  NORVEX_REQUIRE_SHARED_DATA();
  const testsupport::ErfaIssObservations passes = testsupport::ErfaIssTwoPasses();
  ASSERT_EQ(passes.iodLines.size(), 12u);
  TLE_RECORD real{};
  ASSERT_EQ(ParseTLE(passes.tleLine1, passes.tleLine2, &real), 0);
  const double realRevsPerDay = real.mean_motion * kRevsPerDayOfRadPerMinute;
  const std::string text = testsupport::IODReportText(passes.stationLine, passes.iodLines);

  int rows = 0;
  double bestRange = 0;
  RangeTrialResult best;
  best.rmse = -1;
  MultiRangeSearchCalls calls;
  calls.evaluate = EvaluateRangeTrial;
  calls.deliver = [&](double range, const RangeTrialResult& result) {
    ++rows;
    if (best.rmse < 0 || result.rmse < best.rmse) {
      best = result;
      bestRange = range;
    }
  };
  CReportIODDlg report;
  report.SetReportText(text);
  RangeSearchPair pair;
  ASSERT_TRUE(report.PickRangeSearchPair(&pair.firstLine, &pair.secondLine, &pair.siteLine));
  RunMultiRangeSearch(text, pair, kNearIssMinRange, kNearIssMaxRange, 0.01, calls);
  ASSERT_EQ(rows, 3);
  EXPECT_NEAR(bestRange, 1.065, 1e-9);
  EXPECT_LT(best.rmse, 0.001) << "the fit reaches the observations";
  EXPECT_NEAR(best.revsPerDay, realRevsPerDay, 0.01 * realRevsPerDay) << best.line1 << "\n" << best.line2;

  // The best lines are the TLE that was scored: its mean motion, and its RMSE against the
  // observations up to the rounding of the written elements (0.0001 degrees).
  TLE_RECORD tle{};
  ASSERT_EQ(ParseTLE(best.line1, best.line2, &tle), 0) << best.line1 << "\n" << best.line2;
  EXPECT_NEAR(tle.mean_motion * kRevsPerDayOfRadPerMinute, best.revsPerDay, 1e-6);
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error;
  ASSERT_TRUE(ObservationsWithSites(text, observations, sites, &error)) << error;
  TLE_FIT_OBS_SET set;
  ASSERT_TRUE(BuildTLEFitObsSet(observations, set));
  EXPECT_NEAR(ComputeTLERMSE(tle, set.count, set.records.data(), set.siteVectors.data()), best.rmse, 5e-4);
}

}  // namespace multi_range_search_realdata_test
