// The phase-binned model: bin medians, filled bins, and the truncated transform against numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "lightcurve/model_curve.h"
#include "lightcurve/phase_bin_model.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

// Two values are averaged, but four give the upper of the middle pair: 3, 1, 2, 5 sorts to 1, 2,
// 3, 5 and yields 3.0, not 2.5.
TEST(PhaseBinModelTest, BinMedian) {
  const struct {
    std::vector<double> values;
    double median;
  } cases[] = {{{}, 0.0}, {{4.0}, 4.0}, {{1.0, 2.0}, 1.5}, {{5.0, 1.0, 3.0}, 3.0}, {{3.0, 1.0, 2.0, 5.0}, 3.0}};
  for (const auto& c : cases) EXPECT_EQ(CPhaseBinModel::BinMedian(c.values), c.median) << c.values.size();
}

TEST(PhaseBinModelTest, EmptyBinsTakeTheirNeighbours) {
  CPhaseBinModel m;
  m.Init(1024, 4, 0.0, 1.0);
  // The half puts the point in the middle of bin 10, away from the bin edges where rounding could
  // move it.
  m.AddPoint(10.5 / 1024, 1.0);
  m.AddPoint(20.5 / 1024, 2.0);
  m.AddPoint(1.0, 9.0);  // a phase of exactly 1 falls outside
  m.ComputeBinValues();
  m.FillEmptyBins();
  // Filling does not wrap round the phase: bins before the first filled one copy it, those between
  // two filled ones take their mean, (1 + 2) / 2 = 1.5, and those after the last copy that. Had
  // the point at phase 1 been counted, its 9.0 would show in one of these ranges.
  for (int j = 0; j <= 10; ++j) ASSERT_EQ(m.BinValue(j), 1.0) << j;
  for (int j = 11; j <= 19; ++j) ASSERT_EQ(m.BinValue(j), 1.5) << j;
  for (int j = 20; j < 1024; ++j) ASSERT_EQ(m.BinValue(j), 2.0) << j;

  // With every bin empty all values stay 0.
  CPhaseBinModel none;
  none.Init(1024, 2, 0.0, 1.0);
  // The steps depend on each other in this order: bin values, filling, loading the input, the
  // transform, and then Evaluate, which reads the transform's result.
  none.ComputeBinValues();
  none.FillEmptyBins();
  none.LoadTransformInput();
  none.Transform();
  EXPECT_EQ(none.Evaluate(0.3), 0.0);
}

// The magnitude function gets the time since 5000.0, the epoch that the tests pass to the fits, so
// its phase 0 is also the model's.
LcPointList Curve(double (*mag)(double), int count) {
  LcPointList points;
  for (int i = 0; i < count; ++i) {
    LC_POINT p;
    p.time = 5000.0 + i * 0.00377;
    p.magnitude = mag(p.time - 5000.0);
    points.push_back(p);
  }
  return points;
}

TEST(PhaseBinModelTest, ConstantCurveIsFlatAtEveryOrder) {
  const LcPointList points = Curve([](double) { return 13.3; }, 300);
  for (const int order : {0, 1, 4, 50}) {
    // Starting at -1 makes the test fail if the fit leaves an output unwritten.
    double rmse = -1, amplitude = -1;
    FitPhasedBins(points, 1000, order, 0.3, 0.0, 5000.0, &rmse, &amplitude);
    EXPECT_NEAR(rmse, 0.0, 2e-5) << order;
    EXPECT_NEAR(amplitude, 0.0, 2e-5) << order;
  }
}

TEST(PhaseBinModelTest, OrderZeroIsTheMeanOfTheBins) {
  // Points in bins 0 and 1 only: 1,023 bins are filled with the second value.
  CPhaseBinModel m;
  m.Init(1024, 0, 0.0, 1.0);
  m.AddPoint(0.0, 1.0);
  m.AddPoint(1.5 / 1024, 3.0);
  m.ComputeBinValues();
  m.FillEmptyBins();
  m.LoadTransformInput();
  m.Transform();
  // At order 0 just the constant term is left, so the phase asked for does not matter: 3070 / 1024
  // is about 2.998.
  EXPECT_NEAR(m.Evaluate(0.7), (1.0 + 1023 * 3.0) / 1024, 1e-5);
}

// The 700 points reach at most 700 of the 1,024 bins, so at least 324 hold filled-in values. The
// script gets the bin values from the model itself, which limits the comparison to the transform
// and its evaluation.
TEST(PhaseBinModelTest, TruncatedTransformMatchesNumpy) {
  const LcPointList points =
      Curve([](double t) { return 12.0 + 0.3 * std::sin(2 * M_PI * t / 0.25) + 0.1 * std::cos(6 * M_PI * t / 0.25); }, 700);
  testsupport::TempDir dir;
  for (const int order : {1, 3, 8}) {
    CPhaseBinModel model;
    ASSERT_TRUE(FitPhaseBinModel(&model, points, order, 0.25, 0.0, 5000.0));
    const auto file = dir / "bins.txt";
    {
      std::ofstream out(file);
      // Seventeen significant digits carry a double through text unchanged.
      out.precision(17);
      for (int j = 0; j < 1024; ++j) out << model.BinValue(j) << "\n";
    }
    const std::vector<double> xs = {0.0, 0.1, 0.37, 0.5, 0.93};
    std::vector<std::string> args = {file.string(), std::to_string(order)};
    // to_string keeps six decimals, which is enough for these phases; one with more digits would
    // be evaluated at a different place by the script.
    for (const double x : xs) args.push_back(std::to_string(x));
    const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "lightcurve" / "truncated_fft.py", args);
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    const std::vector<double> expected = testsupport::NumbersOf(r.out);
    ASSERT_EQ(expected.size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(model.Evaluate(xs[i]), expected[i], 1e-5) << order << " " << xs[i];
  }
  // The model curve of method 1 samples the same model.
  LcPointList curve;
  double least = 0, greatest = 0;
  BuildModelCurve(points, &curve, 100, 1, 3, 5000.0, 0.25, 0.0, &least, &greatest);
  ASSERT_EQ(curve.size(), 100u);
  CPhaseBinModel model;
  ASSERT_TRUE(FitPhaseBinModel(&model, points, 3, 0.25, 0.0, 5000.0));
  // Sample 37 of 100 lies at phase 37 / 100 = 0.37.
  EXPECT_DOUBLE_EQ(curve[37].magnitude, model.Evaluate(0.37));
  // The cosine runs at three times the base frequency, so order 3 still includes it. The curve is
  // 0.3 above its middle at phase 0.25 and 0.3 below it at 0.75, a span of 0.6.
  EXPECT_GT(greatest - least, 0.5);
}

}  // namespace
