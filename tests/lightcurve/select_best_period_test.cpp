// Choosing the period among a search's trials.
#include <gtest/gtest.h>

#include <vector>

#include "lightcurve/select_best_period.h"

namespace {

// Trials at periods 1, 2, 3 ... with the given RMSE values (hundredths) and amplitudes.
LcPointList Trials(const std::vector<double>& rmse, const std::vector<double>& amplitude = {}) {
  LcPointList trials;
  for (size_t i = 0; i < rmse.size(); ++i) {
    LC_POINT t;
    t.time = static_cast<double>(i + 1);
    t.magnitude = rmse[i];
    t.phaseAngle = i < amplitude.size() ? amplitude[i] : 0.5;
    trials.push_back(t);
  }
  return trials;
}

PeriodChoiceInput ManyPoints() {
  PeriodChoiceInput in;
  in.pointCount = 1000;
  in.fitOrder = 1;
  return in;  // threshold T = r^2 (1 + 1/997)
}

TEST(SelectBestPeriodTest, Cases) {
  struct Case {
    const char* name;
    std::vector<double> rmse;
    std::vector<double> amplitude;
    PeriodChoiceInput input;
    double period, error;
    std::vector<double> candidatePeriods;  // lowest RMSE first
  };
  PeriodChoiceInput threshold = ManyPoints();
  threshold.ampThreshold = true;
  threshold.minAmplitude = 0.1;
  threshold.maxAmplitude = 0.3;
  const Case cases[] = {
      {"no trials", {}, {}, ManyPoints(), 0, 0, {}},
      {"only falling", {5, 4, 3, 2, 1}, {}, ManyPoints(), 0, 0, {}},
      {"only rising", {1, 2, 2, 3}, {}, ManyPoints(), 0, 0, {}},
      {"equal minima: the shorter period", {5, 2, 5, 2, 5}, {}, ManyPoints(), 2, 0, {2, 4, 3}},
      // The walk before the best drops its left match at every change of direction, and after the
      // best it ends at the first turn that is not the best (P8 would match almost exactly).
      {"valley", {2.04, 2.01, 5, 3.0, 2.0, 2.07, 2.05, 2.001}, {}, ManyPoints(), 5, 1, {5, 2, 6, 3}},
      {"closer side wins", {5, 2.05, 2.02, 2, 2.03, 2.1, 5}, {}, ManyPoints(), 4, 1, {4}},
      {"best RMSE 0", {1, 0, 0, 1}, {}, ManyPoints(), 3, 1, {3}},
      {"amplitude limits inclusive", {5, 2, 5, 1, 5, 3, 5}, {0, 0.3, 0, 0.31, 0, 0.1, 0}, threshold, 2, 0, {2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LcPeriodList candidates(3);
    const PeriodChoice choice = SelectBestPeriod(Trials(c.rmse, c.amplitude), c.input, &candidates);
    EXPECT_EQ(choice.period, c.period);
    EXPECT_EQ(choice.error, c.error);
    std::vector<double> periods;
    for (const LC_PERIOD& p : candidates) periods.push_back(p.period);
    EXPECT_EQ(periods, c.candidatePeriods);
  }
}

TEST(SelectBestPeriodTest, FewPointsWidenTheThreshold) {
  // 5 points at order 2 leave no degree of freedom: nu is taken as 1, so T = 2 r^2 and the
  // neighbours at 1.4 (1.96 = 2 % off T) match while at 1000 points they do not.
  const LcPointList trials = Trials({3, 1.4, 1.0, 1.41, 3});
  PeriodChoiceInput few;
  few.pointCount = 5;
  few.fitOrder = 2;
  LcPeriodList candidates;
  EXPECT_EQ(SelectBestPeriod(trials, few, &candidates).error, 1.0);
  EXPECT_EQ(SelectBestPeriod(trials, ManyPoints(), &candidates).error, 0.0);
}

TEST(SelectBestPeriodTest, AtMost200Candidates) {
  std::vector<double> rmse;
  for (int i = 0; i < 300; ++i) {
    rmse.push_back(10.0);
    rmse.push_back(1.0 + (i % 150) * 0.01);  // 300 minima; two of each value
  }
  LcPeriodList candidates;
  const PeriodChoice choice = SelectBestPeriod(Trials(rmse), ManyPoints(), &candidates);
  ASSERT_EQ(candidates.size(), 200u);
  EXPECT_EQ(choice.period, 2.0);
  EXPECT_EQ(candidates[0].period, 2.0);
  EXPECT_EQ(candidates[1].period, 302.0);  // the equal later minimum, in scan order
  EXPECT_NEAR(candidates[199].rmse, 1.99, 1e-12);
  for (const LC_PERIOD& c : candidates) EXPECT_LT(c.rmse, 10.0);
}

}  // namespace
