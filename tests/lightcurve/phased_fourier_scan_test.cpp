// The period search's fits from per-trial sums against the fit rebuilt from the design matrix.
#include "lightcurve/phased_fourier_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "lightcurve/phased_fourier_fit.h"

namespace {

enum class Sampling { kEven, kNights, kRandom };

// count points of a two-period curve with noise: evenly spaced, in nightly runs with gaps, or at
// random times over twelve days.
LcPointList Curve(int count, Sampling sampling, double noise) {
  LcPointList points;
  uint32_t state = 977u + static_cast<uint32_t>(count);
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  };
  for (int i = 0; i < count; ++i) {
    double t = 0;
    switch (sampling) {
      case Sampling::kEven: t = i * 0.0021; break;
      case Sampling::kNights: t = (i * 7 / count) * 1.7 + (i % (count / 7 + 1)) * 0.0035 + next() * 0.001; break;
      case Sampling::kRandom: t = next() * 12.0; break;
    }
    LC_POINT p;
    p.time = 2459000.25 + t;
    const double x = 2 * M_PI * t / 0.2195;
    p.magnitude = 13.0 + 0.25 * std::cos(2 * x) + 0.07 * std::sin(x) - 0.03 * std::cos(3 * x + 0.4) +
                  noise * (next() - 0.5);
    points.push_back(p);
  }
  return points;
}

TEST(PhasedFourierScanTest, MatchesTheFitRebuiltAtEveryTrial) {
  struct Case {
    const char* name;
    int count;
    Sampling sampling;
    double noise;
    int order;
  };
  const Case cases[] = {
      {"order 1, many even points", 3000, Sampling::kEven, 0.02, 1},
      {"order 2, nights", 400, Sampling::kNights, 0.02, 2},
      {"order 3, random times", 215, Sampling::kRandom, 0.01, 3},
      {"order 4, nights", 215, Sampling::kNights, 0.01, 4},
      {"order 4, exact curve", 300, Sampling::kRandom, 0.0, 4},
      {"order 5, few points", 13, Sampling::kRandom, 0.01, 5},
      {"order 6, few points", 14, Sampling::kNights, 0.01, 6},
      {"order 6, many points", 2000, Sampling::kNights, 0.05, 6},
      {"order 3, one block short of full", 15, Sampling::kRandom, 0.01, 3},
      {"order 1, one point past a block", 9, Sampling::kRandom, 0.01, 1},
      {"order 20, past the first fresh start of the harmonics", 500, Sampling::kRandom, 0.02, 20},
      {"order 2, fewer points than coefficients", 4, Sampling::kRandom, 0.01, 2},
      {"order 0, the mean", 37, Sampling::kRandom, 0.01, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LcPointList points = Curve(c.count, c.sampling, c.noise);
    const double epoch = 2459000.25;
    PhasedFourierScan scan(points, c.order, 1000, epoch);
    for (int i = 0; i < 41; ++i) {
      const double period = 0.05 + i * 0.0123;
      double rmse = -1, amplitude = -1, wantRmse = -1, wantAmplitude = -1;
      scan.Fit(period, &rmse, &amplitude);
      FitPhasedFourier(points, 1000, c.order, period, 0.0, epoch, &wantRmse, &wantAmplitude);
      EXPECT_NEAR(rmse, wantRmse, 1e-10 * wantRmse + 1e-13) << "period " << period;
      EXPECT_NEAR(amplitude, wantAmplitude, 1e-9 * wantAmplitude + 1e-12) << "period " << period;
    }
  }
}

// Periods that put points on the same phases make the system singular: the fit falls back to the
// design matrix's own solve and agrees with it; a period of 0 or below fits nothing.
TEST(PhasedFourierScanTest, SingularSystemsAndBadPeriods) {
  LcPointList points;
  for (int i = 0; i < 12; ++i) {
    LC_POINT p;
    p.time = 100.0 + (i % 3) * 0.25 + (i / 3) * 1.0;  // three phases at a period of 1 day
    p.magnitude = 10.0 + 0.1 * (i % 3) + 0.01 * (i / 3);
    points.push_back(p);
  }
  PhasedFourierScan scan(points, 3, 1000, 100.0);
  for (const double period : {1.0, 0.5, 0.25}) {
    double rmse = -1, amplitude = -1, wantRmse = -1, wantAmplitude = -1;
    scan.Fit(period, &rmse, &amplitude);
    FitPhasedFourier(points, 1000, 3, period, 0.0, 100.0, &wantRmse, &wantAmplitude);
    EXPECT_NEAR(rmse, wantRmse, 1e-9) << period;
    EXPECT_NEAR(amplitude, wantAmplitude, 1e-6) << period;
    EXPECT_TRUE(std::isfinite(amplitude)) << period;
  }
  for (const double period : {0.0, -0.3}) {
    double rmse = -1, amplitude = -1;
    scan.Fit(period, &rmse, &amplitude);
    EXPECT_EQ(rmse, 0.0);
    EXPECT_EQ(amplitude, 0.0);
  }
}

}  // namespace
