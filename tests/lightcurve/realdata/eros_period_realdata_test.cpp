// The period search over the 215 Eros points of the shared ALCDEF file, against astropy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "lightcurve/alcdef_reader.h"
#include "lightcurve/period_search.h"
#include "lightcurve/period_units.h"
#include "lightcurve/select_best_period.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

// The Eros points are read from the archive file and searched for periods from 2 to 12 hours, and
// the trials are checked for the chosen period and against astropy. In a trial the time field
// holds the period in days and the magnitude field the misfit, so the lowest magnitude is the best
// fit. ErosPoints joins the points of all blocks into one list; if the file cannot be read the
// list is empty, which the size check in each test catches.
LcPointList ErosPoints() {
  AlcdefBlockList blocks;
  LcPointList points;
  if (!ReadAlcdefFile((testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt").string(), &blocks)) {
    return points;
  }
  for (const auto& b : blocks) {
    for (const ALCDEF_DATA_POINT& d : b->points) {
      LC_POINT p;
      p.time = d.jd;
      p.magnitude = d.mag;
      p.magError = d.magErr;
      points.push_back(p);
    }
  }
  return points;
}

LcPointList Search(const LcPointList& points, int order, int steps, double epoch) {
  PeriodSearchRun run;
  run.start = PeriodToDays(kTimeUnitHours, 2.0);
  run.stop = PeriodToDays(kTimeUnitHours, 12.0);
  run.steps = steps;
  run.fitOrder = order;
  run.threads = 4;
  run.epoch = epoch;
  CPeriodSearch search;
  EXPECT_TRUE(search.Start(points, run, nullptr, nullptr));
  // The search runs on its own threads, so the results may be taken only after Wait returns.
  search.Wait();
  return search.TakeResults();
}

double Earliest(const LcPointList& points) {
  // The list must not be empty, since the found element is dereferenced at once; both tests check
  // the size first.
  return std::min_element(points.begin(), points.end(), [](const LC_POINT& a, const LC_POINT& b) { return a.time < b.time; })->time;
}

TEST(ErosPeriodRealDataTest, RotationPeriod) {
  NORVEX_REQUIRE_SHARED_DATA();
  const LcPointList points = ErosPoints();
  ASSERT_EQ(points.size(), 215u);
  const double epoch = Earliest(points);
  const LcPointList trials = Search(points, 2, 8000, epoch);
  ASSERT_EQ(trials.size(), 8000u);
  PeriodChoiceInput in;
  in.pointCount = points.size();
  in.fitOrder = 2;
  const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                            [](const LC_POINT& a, const LC_POINT& b) { return a.time < b.time; });
  in.span = hi->time - lo->time;
  LcPeriodList candidates;
  const PeriodChoice choice = SelectBestPeriod(trials, in, &candidates);
  // 8000 steps over 10 hours are 0.00125 hours apart, and 2 + 2614 * 0.00125 = 5.2675. The
  // expected period is thus a point of the grid, which allows so small a tolerance.
  EXPECT_NEAR(PeriodFromDays(kTimeUnitHours, choice.period), 5.2675, 1e-6);
  EXPECT_FALSE(candidates.empty());
  EXPECT_EQ(candidates[0].period, choice.period);
}

// Every trial's RMSE equals sqrt((1 - P) * sum (y - mean)^2 / N), P astropy's chi2 Lomb-Scargle
// power of the same order, and the lowest trial is the same.
TEST(ErosPeriodRealDataTest, TrialsMatchAstropy) {
  NORVEX_REQUIRE_SHARED_DATA();
  const LcPointList points = ErosPoints();
  ASSERT_EQ(points.size(), 215u);
  testsupport::TempDir dir;
  const auto pointFile = dir / "points.txt", periodFile = dir / "periods.txt";
  double mean = 0;
  {
    std::ofstream out(pointFile);
    // 17 significant digits bring a double back unchanged, so the script works on the same values.
    // The inner block closes the file before the script reads it.
    out.precision(17);
    for (const LC_POINT& p : points) {
      out << p.time << " " << p.magnitude << "\n";
      mean += p.magnitude;
    }
  }
  mean /= static_cast<double>(points.size());
  double ss = 0;
  for (const LC_POINT& p : points) ss += (p.magnitude - mean) * (p.magnitude - mean);
  const double epoch = Earliest(points);
  for (int order = 1; order <= 4; ++order) {
    const LcPointList trials = Search(points, order, 2000, epoch);
    ASSERT_EQ(trials.size(), 2000u);
    {
      std::ofstream out(periodFile);
      out.precision(17);
      // Taking the periods from the trials makes both sides evaluate the same ones in the same
      // order, so power[i] belongs to trials[i].
      for (const LC_POINT& t : trials) out << t.time << "\n";
    }
    const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "lightcurve" / "lombscargle_power.py",
                                                {pointFile.string(), std::to_string(order), periodFile.string()});
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    const std::vector<double> power = testsupport::NumbersOf(r.out);
    ASSERT_EQ(power.size(), trials.size());
    size_t ours = 0, theirs = 0, mismatches = 0;
    for (size_t i = 0; i < trials.size(); ++i) {
      // The trials hold 100 times the RMSE. With a power of 0.75 and a mean square deviation of
      // 0.04, the RMSE is sqrt(0.25 * 0.04) = 0.1 and the expected value 10.
      const double expected = 100.0 * std::sqrt((1.0 - power[i]) * ss / static_cast<double>(points.size()));
      if (std::fabs(trials[i].magnitude - expected) > 1e-6 * expected) ++mismatches;
      // The lowest misfit corresponds to the highest power, hence the opposite comparisons. Both
      // are strict, so the first of equal trials wins on either side.
      if (trials[i].magnitude < trials[ours].magnitude) ours = i;
      if (power[i] > power[theirs]) theirs = i;
    }
    EXPECT_EQ(mismatches, 0u) << "order " << order;
    EXPECT_EQ(ours, theirs) << "order " << order;
  }
}

}  // namespace
