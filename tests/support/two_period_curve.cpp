// The two-period light curve.
#include "support/two_period_curve.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "support/photometry_test_sets.h"

namespace testsupport {

PHOTOMETRY_SET* AddTwoPeriodSet(PhotometrySetList& sets, double t0) {
  std::vector<double> jds;
  for (int night = 0; night < 10; ++night) {
    // 6 / 1440 of a day is 6 minutes, so a night covers 5.9 hours: more than one short period but
    // less than one long one.
    for (int i = 0; i < 60; ++i) jds.push_back(t0 + night + i * 6.0 / 1440.0);
  }
  PHOTOMETRY_SET* set = AddTestSet(sets, jds);
  // The fixed seed gives the same noise on every run with the same standard library.
  std::mt19937 random(137);
  std::normal_distribution<double> noise(0.0, 0.01);
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  for (auto& e : set->entries) {
    const double hours = (e->jd - t0) * 24.0;
    // The factors are half the peak-to-peak values; the 1.0 is a phase in radians.
    e->magMeasured = 14.0 + 0.15 * std::sin(kTwoPi * hours / kTwoPeriodShortHours) +
                     0.075 * std::sin(kTwoPi * hours / kTwoPeriodLongHours + 1.0) + noise(random);
    e->magUncertainty = 0.01;
  }
  return set;
}

double ScatterAboutMean(const LcPointList& points) {
  if (points.empty()) return 0;
  double mean = 0;
  for (const LC_POINT& p : points) mean += p.magnitude;
  mean /= static_cast<double>(points.size());
  double sum = 0;
  for (const LC_POINT& p : points) sum += (p.magnitude - mean) * (p.magnitude - mean);
  // Divides by n, not n - 1: magnitudes 13.9 and 14.1 give 0.1.
  return std::sqrt(sum / static_cast<double>(points.size()));
}

}  // namespace testsupport
