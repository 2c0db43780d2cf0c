// The search result: model curve of the chosen period, uncertainty and the small accessors.
#include <gtest/gtest.h>

#include <cmath>

#include "lightcurve/period_solution.h"
#include "lightcurve/period_units.h"

namespace {

// Forty points 0.0123 days apart span about 0.48 days, nearly two cycles of 0.25. The curve has
// its crest of 3.5 at the epoch, 100.0, and its trough of 2.5 half a cycle later.
LcPointList Cosine() {
  LcPointList points;
  for (int i = 0; i < 40; ++i) {
    LC_POINT p;
    p.time = 100.0 + i * 0.0123;
    p.magnitude = 3.0 + 0.5 * std::cos(2 * M_PI * (p.time - 100.0) / 0.25);
    points.push_back(p);
  }
  return points;
}

TEST(PeriodSolutionTest, ModelCurveAndAmplitudeOfThePeriod) {
  PeriodSolution s;
  SetPeriodSolution(&s, Cosine(), 0, 2, 100.0, 1000, 0.25, 0.0);
  EXPECT_TRUE(s.hasSolution);
  EXPECT_EQ(s.orderUsed, 2);
  ASSERT_EQ(s.modelCurve.size(), 1000u);
  EXPECT_NEAR(s.amplitude, 1.0, 1e-9);
  EXPECT_NEAR(s.modelCurve[0].magnitude, 3.5, 1e-9);
}

TEST(PeriodSolutionTest, NoPeriodSetsNoModel) {
  for (const double period : {0.0, -0.1}) {
    PeriodSolution s;
    // A valid solution is set first, so the second call has to clear it rather than just leave a
    // new object empty.
    SetPeriodSolution(&s, Cosine(), 0, 2, 100.0, 1000, 0.25, 0.0);
    SetPeriodSolution(&s, Cosine(), 0, 2, 100.0, 1000, period, 0.0);
    EXPECT_FALSE(s.hasSolution);
    EXPECT_TRUE(s.modelCurve.empty());
    EXPECT_EQ(s.amplitude, 0.0);
  }
}

TEST(PeriodSolutionTest, Accessors) {
  PeriodSolution s;
  s.rmse = 2.5;
  s.error = 0.0001;
  s.stepSize = 0.0014375;
  s.stepUnit = kTimeUnitHours;
  double uncertainty = 0, step = 0;
  GetPeriodUncertainty(s, &uncertainty, &step);
  EXPECT_DOUBLE_EQ(step, 0.0014375 / 24);
  EXPECT_DOUBLE_EQ(uncertainty, 0.0001);
  // No time unit has the number 9, so the step cannot be turned into days and comes back as 0.
  s.stepUnit = 9;
  GetPeriodUncertainty(s, &uncertainty, &step);
  EXPECT_EQ(step, 0.0);
  // The RMSE is held in hundredths of a magnitude and returned in magnitudes.
  EXPECT_DOUBLE_EQ(GetSolutionRmse(s), 0.025);
  EXPECT_DOUBLE_EQ(PhaseShiftTime(0.25, 0.4), 0.1);
  EXPECT_DOUBLE_EQ(PhaseShiftTime(1.0, 0.4), 0.0);
  // Whole cycles drop out and the sign stays: -1.25 leaves -0.25, times 0.4 gives -0.1.
  EXPECT_DOUBLE_EQ(PhaseShiftTime(-1.25, 0.4), -0.1);
  EXPECT_EQ(FormatAmplitudeText(0.12345), "Amp: 0.123");
}

}  // namespace
