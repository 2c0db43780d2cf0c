// The Fourier-series model, the phase rule and the phased fit, against worked cases and astropy.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "lightcurve/compute_phase.h"
#include "lightcurve/fourier_series.h"
#include "lightcurve/model_curve.h"
#include "lightcurve/phased_fourier_fit.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

LcPointList Points(const std::vector<std::pair<double, double>>& tm) {
  LcPointList points;
  for (const auto& [t, m] : tm) {
    LC_POINT p;
    p.time = t;
    p.magnitude = m;
    points.push_back(p);
  }
  return points;
}

TEST(FourierSeriesTest, CosineIsRecovered) {
  CFourierSeries s;
  // A series that has not been fitted evaluates to 0.
  EXPECT_EQ(s.Evaluate(0.3), 0.0);
  s.Reset(0.0, 1.0);
  // Ten even steps cover exactly one cycle, so the constant, cosine and sine terms are orthogonal
  // over the points and the fit returns the curve's own coefficients.
  for (int i = 0; i < 10; ++i) s.AddPoint(i / 10.0, 3.0 + 0.5 * std::cos(2 * M_PI * i / 10.0));
  s.Fit(1);
  EXPECT_NEAR(s.Constant(), 3.0, 1e-12);
  EXPECT_NEAR(s.Cosines().at(0), 0.5, 1e-12);
  EXPECT_NEAR(s.Sines().at(0), 0.0, 1e-12);

  // The same points as a light curve of period 1 day: RMSE 0, amplitude 1.0.
  std::vector<std::pair<double, double>> tm;
  for (int i = 0; i < 10; ++i) tm.emplace_back(100.0 + i / 10.0, 3.0 + 0.5 * std::cos(2 * M_PI * i / 10.0));
  double rmse = -1, amplitude = -1;
  FitPhasedFourier(Points(tm), 1000, 1, 1.0, 0.0, 100.0, &rmse, &amplitude);
  EXPECT_NEAR(rmse, 0.0, 1e-12);
  // The amplitude is peak to peak, twice the cosine coefficient of 0.5.
  EXPECT_NEAR(amplitude, 1.0, 1e-12);
}

// Degenerate fits: none fails or makes a NaN.
TEST(FourierSeriesTest, DegenerateFits) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> tm;
    int order;
    double period;
    double rmse;       // expected; < 0: any finite
    double amplitude;  // expected; < 0: any finite
  };
  // Order 4 has nine coefficients for three points, so the curve passes through them all and its
  // amplitude is left open. Times 0.1, 1.1 and 2.1 share phase 0.1 at a period of 1, so the best
  // fit there is their mean, 2, with squared residuals 1 + 1 + 0 over 3. At order 0 the mean is 3
  // and the squares are 4 + 1 + 9 = 14. A period of 0 or below gives 0 for both results.
  const Case cases[] = {
      {"no points", {}, 2, 1.0, 0.0, 0.0},
      {"fewer points than coefficients", {{0.0, 1.0}, {0.3, 2.0}, {0.6, 1.5}}, 4, 1.0, 0.0, -1},
      {"repeated phases", {{0.1, 1.0}, {1.1, 3.0}, {2.1, 2.0}}, 2, 1.0, std::sqrt(2.0 / 3.0), 0.0},
      {"order 0 is the mean", {{0.0, 1.0}, {0.25, 2.0}, {0.5, 6.0}}, 0, 1.0, std::sqrt(14.0 / 3.0), 0.0},
      {"period 0", {{0.0, 1.0}, {0.25, 2.0}}, 1, 0.0, 0.0, 0.0},
      {"negative period", {{0.0, 1.0}, {0.25, 2.0}}, 1, -1.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double rmse = -1, amplitude = -1;
    FitPhasedFourier(Points(c.tm), 1000, c.order, c.period, 0.0, 0.0, &rmse, &amplitude);
    ASSERT_TRUE(std::isfinite(rmse));
    ASSERT_TRUE(std::isfinite(amplitude));
    if (c.rmse >= 0) {
      EXPECT_NEAR(rmse, c.rmse, 1e-9);
    }
    if (c.amplitude >= 0) {
      EXPECT_NEAR(amplitude, c.amplitude, 1e-9);
    }
  }
}

// The phase is the fraction of (t - epoch - shift) / period, brought into 0 to 1. The shift is a
// time, not a phase: for 10.1 with shift 0.2, (0.1 - 0.2) / 0.5 = -0.2, which wraps to 0.8. A time
// before the epoch wraps the same way, as 9.9 shows.
TEST(FourierSeriesTest, ComputePhase) {
  struct Case {
    double t, period, shift, phase;
  };
  const Case cases[] = {{10.5, 0.5, 0.0, 0.0}, {10.25, 0.5, 0.0, 0.5}, {10.25, 0.5, 0.5, 0.5}, {10.1, 0.5, 0.2, 0.8},
                        {9.9, 0.5, 0.0, 0.8}};
  for (const Case& c : cases) {
    double out = -1;
    const double p = ComputePhase(c.t, 10.0, c.period, c.shift, &out);
    EXPECT_NEAR(p, c.phase, 1e-9) << c.t << " " << c.shift;
    // The phase is both returned and written through the pointer, and the two must be identical.
    EXPECT_EQ(out, p);
  }
}

TEST(FourierSeriesTest, ModelCurve) {
  std::vector<std::pair<double, double>> tm;
  for (int i = 0; i < 10; ++i) tm.emplace_back(i * 0.05, 3.0 + 0.5 * std::cos(2 * M_PI * i / 10.0));
  // The curve starts with a stray point, which the build has to replace: four samples must remain,
  // not five.
  LcPointList curve = Points({{9, 9}});
  double least = -1, greatest = -1;
  BuildModelCurve(Points(tm), &curve, 4, 0, 1, 0.0, 0.5, 0.0, &least, &greatest);
  ASSERT_EQ(curve.size(), 4u);
  // The time field of a model curve holds the phase: sample 1 of 4 is 0.25, while in days it would
  // be 0.125.
  EXPECT_NEAR(curve[1].time, 0.25, 1e-12);
  EXPECT_NEAR(curve[0].magnitude, 3.5, 1e-9);
  EXPECT_NEAR(curve[2].magnitude, 2.5, 1e-9);
  EXPECT_NEAR(least, 2.5, 1e-9);
  EXPECT_NEAR(greatest, 3.5, 1e-9);
  // First an unknown method with a good period, then a known method with period 0. The first pass
  // starts with the four samples and the extremes from above, so it also shows that old results
  // are cleared.
  for (const int method : {7, 0}) {
    const double period = method == 0 ? 0.0 : 0.5;
    BuildModelCurve(Points(tm), &curve, 4, method, 1, 0.0, period, 0.0, &least, &greatest);
    EXPECT_TRUE(curve.empty());
    EXPECT_EQ(least, 0.0);
    EXPECT_EQ(greatest, 0.0);
  }
}

// The RMSE of a least-squares harmonic fit equals sqrt((1 - P) * sum (y - mean)^2 / N) with P the
// chi2 Lomb-Scargle power of the same model.
TEST(FourierSeriesTest, RmseMatchesAstropyLombScargle) {
  testsupport::TempDir dir;
  const auto file = dir / "points.txt";
  std::vector<std::pair<double, double>> tm;
  {
    std::ofstream out(file);
    out.precision(17);
    // The fixed seed gives the same points on each run, and the unsigned arithmetic wraps by
    // definition. The time jitter stays below 0.01 days, less than the 0.013 spacing, so the times
    // keep ascending.
    uint32_t state = 12345;
    for (int i = 0; i < 120; ++i) {
      state = state * 1664525u + 1013904223u;
      const double t = 2458000.0 + i * 0.013 + (state % 1000) * 1e-5;
      const double y = 14.0 + 0.3 * std::sin(2 * M_PI * t / 0.2195) + 0.1 * std::cos(4 * M_PI * t / 0.2195) +
                       ((state >> 10) % 1000) * 2e-5;
      tm.emplace_back(t, y);
      out << t << " " << y << "\n";
    }
  }
  // The list holds the curve's own period, its double, where the signal moves to harmonics 2 and
  // 4, and three unrelated ones, so both good and poor fits are compared.
  const std::vector<double> periods = {0.1, 0.2195, 0.31, 0.4390, 0.77};
  double mean = 0;
  for (const auto& p : tm) mean += p.second;
  mean /= tm.size();
  double ss = 0;
  for (const auto& p : tm) ss += (p.second - mean) * (p.second - mean);
  const auto periodFile = dir / "periods.txt";
  {
    std::ofstream out(periodFile);
    out.precision(17);
    for (const double p : periods) out << p << "\n";
  }
  for (int order = 1; order <= 4; ++order) {
    const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "lightcurve" / "lombscargle_power.py",
                                                {file.string(), std::to_string(order), periodFile.string()});
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    const std::vector<double> power = testsupport::NumbersOf(r.out);
    ASSERT_EQ(power.size(), periods.size());
    for (size_t i = 0; i < periods.size(); ++i) {
      double rmse = 0, amplitude = 0;
      // The epoch may be any time here: moving it only trades sine against cosine within each
      // harmonic and leaves the RMSE as it is.
      FitPhasedFourier(Points(tm), 1000, order, periods[i], 0.0, tm[0].first, &rmse, &amplitude);
      const double expected = std::sqrt((1.0 - power[i]) * ss / tm.size());
      // The tolerance is relative, so the small RMSE at the true period is held to the same number
      // of digits as the large ones.
      EXPECT_NEAR(rmse, expected, 1e-6 * expected) << "order " << order << " period " << periods[i];
    }
  }
}

}  // namespace
