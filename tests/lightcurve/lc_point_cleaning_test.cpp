// Outlier exclusion and sample combining of light-curve points, against hand-worked quartiles and
// runs.
#include <gtest/gtest.h>

#include <vector>

#include "lightcurve/lc_point_cleaning.h"
#include "lightcurve/photometry_entry.h"

namespace {

LC_POINT Point(double time, double magnitude, int32_t curve = 1, double error = 0.01) {
  LC_POINT p;
  p.time = time;
  p.magnitude = magnitude;
  p.magError = error;
  p.curveKey = curve;
  p.selected = 1;
  return p;
}

std::vector<double> Magnitudes(const LcPointList& points) {
  std::vector<double> m;
  for (const LC_POINT& p : points) m.push_back(p.magnitude);
  return m;
}

TEST(ExcludeOutliersTest, FarPointDroppedFencePointsKeptFewPointsUntouched) {
  // Q1 = 10.1 (index 1), Q3 = 10.3 (index 3), d = 0.6: fences 9.5 and 10.9.
  LcPointList five = {Point(1, 12.0), Point(2, 10.2), Point(3, 10.0), Point(4, 10.3), Point(5, 10.1)};
  ExcludeOutliers(&five, 3.0);
  EXPECT_EQ(Magnitudes(five), (std::vector<double>{10.0, 10.1, 10.2, 10.3}));

  LcPointList four = {Point(1, 30.0), Point(2, 10.2), Point(3, 10.0), Point(4, 10.1)};
  ExcludeOutliers(&four, 3.0);
  EXPECT_EQ(Magnitudes(four), (std::vector<double>{30.0, 10.2, 10.0, 10.1})) << "order kept too";

  // k = 0.5: Q1 = 9, Q3 = 12, d = 1.5, fences 7.5 and 13.5 (all exact in binary): 13.5 lies on
  // its fence and stays, 7.25 is below the other and goes.
  LcPointList fences = {Point(1, 13.5), Point(2, 9), Point(3, 7.25), Point(4, 12), Point(5, 10)};
  ExcludeOutliers(&fences, 0.5);
  EXPECT_EQ(Magnitudes(fences), (std::vector<double>{9, 10, 12, 13.5}));
}

TEST(CombineSamplesTest, RunsBySampleCountAndGapWithMeans) {
  PHOTOMETRY_ENTRY entries[7] = {};
  LcPointList points;
  for (int i = 0; i < 7; ++i) {
    LC_POINT p = Point(100.0 + i / 1440.0, 10.0 + i, 5, 0.01 * (i + 1));
    p.phaseAngle = i;
    p.entries.push_back(&entries[i]);
    points.push_back(p);
  }
  CombineSamples(&points, 3, 8.0);
  ASSERT_EQ(points.size(), 3u);
  const std::vector<size_t> counts = {points[0].entries.size(), points[1].entries.size(), points[2].entries.size()};
  EXPECT_EQ(counts, (std::vector<size_t>{3, 3, 1}));
  EXPECT_DOUBLE_EQ(points[0].magnitude, 11.0);
  EXPECT_DOUBLE_EQ(points[1].magnitude, 14.0);
  EXPECT_DOUBLE_EQ(points[2].magnitude, 16.0);
  EXPECT_NEAR(points[0].time, 100.0 + 1 / 1440.0, 1e-9);
  EXPECT_DOUBLE_EQ(points[0].magError, 0.02) << "the mean of the errors, not a combined error";
  EXPECT_DOUBLE_EQ(points[1].phaseAngle, 4.0);
  EXPECT_EQ(points[0].entries[2], &entries[2]);
  for (const LC_POINT& p : points) EXPECT_EQ(p.selected, 0);
}

TEST(CombineSamplesTest, SampleCountsOfThePreviewAndInterleavedSets) {
  struct Case {
    int32_t samples;
    double maxMinutes;
    size_t expected;
  };
  // Six points of one set, 1 minute apart except a 10-minute gap after the third.
  const double minutes[] = {0, 1, 2, 12, 13, 14};
  for (const Case& c : {Case{0, 8.0, 6}, Case{1, 8.0, 6}, Case{-1, 8.0, 2}, Case{3, 8.0, 2}, Case{2, 8.0, 4},
                        Case{-1, 0.0, 6}}) {
    LcPointList points;
    for (double m : minutes) points.push_back(Point(50.0 + m / 1440.0, 12.0));
    CombineSamples(&points, c.samples, c.maxMinutes);
    EXPECT_EQ(points.size(), c.expected) << "samples " << c.samples << " max " << c.maxMinutes;
  }

  // Two sets whose points interleave in time: never merged with each other; set 1 comes first.
  LcPointList mixed = {Point(1.0000, 10.0, 2), Point(1.0001, 20.0, 1), Point(1.0002, 10.2, 2), Point(1.0003, 20.2, 1)};
  CombineSamples(&mixed, 5, 8.0);
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[0].curveKey, 1);
  EXPECT_DOUBLE_EQ(mixed[0].magnitude, 20.1);
  EXPECT_EQ(mixed[1].curveKey, 2);
  EXPECT_DOUBLE_EQ(mixed[1].magnitude, 10.1);
}

}  // namespace
