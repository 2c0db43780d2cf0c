#include "tracking/motion_rate_grid.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "tracking/config_tracker_adaptive_dlg.h"

namespace {

constexpr int kMiddleReference = 1;  // reference time in the middle of the span

// An image of width x height whose frame table starts at the given times (zero exposures).
void SetFrames(CImgData& image, int width, int height, const std::vector<double>& starts) {
  image.SetSize(width, height);
  image.AllocFrameTable(static_cast<int>(starts.size()));
  for (size_t k = 0; k < starts.size(); ++k) image.GetFrameTable()[k].startTime = starts[k];
}

struct RateRow {
  double shift;  // total shift over the span, pixels
  int frames;
};

// Frames at 0, 70 and 300 s: with the reference half-way the outer frames move by half the total
// shift each and the middle one by 8/30 of it, so a minimum shift of 1.03 pixels needs 2.06
// more pixels of total shift for the outer frames and 3.8625 for the middle one.
TEST(MotionRateGridTest, RateStepsFollowGranularityStartRateAndImageSize) {
  struct Case {
    const char* name;
    int granularity;
    double rateStart;
    int size;
    std::vector<RateRow> rows;  // before the closing entry
  };
  const std::vector<Case> cases = {
      {"granularity 0: every frame must move", 0, 30, 256, {{1.0, 3}, {4.9, 3}, {8.8, 3}}},
      {"granularity 100: one frame is enough", 100, 30, 256, {{1.0, 3}, {3.1, 2}, {5.2, 2}, {7.3, 2}, {9.4, 2}}},
      {"granularity above 100 needs one frame", 150, 30, 256, {{1.0, 3}, {3.1, 2}, {5.2, 2}, {7.3, 2}, {9.4, 2}}},
      {"the image size caps the shift at twice the larger side", 100, 30, 2, {{1.0, 3}, {3.1, 2}}},
      {"a span below the start rate gives no motion", 100, 400, 256, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImgData image;
    SetFrames(image, c.size, c.size, {0, 70, 300});
    std::vector<MOTION_RATE> list;
    ComputeRateSteps(image, list, c.granularity, c.rateStart, 1.03, kMiddleReference);
    ASSERT_EQ(list.size(), c.rows.size() + 1);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_NEAR(list[i].secondsPerPixel, 300.0 / c.rows[i].shift, 1e-9) << i;
      EXPECT_EQ(list[i].framesMoving, c.rows[i].frames) << i;
      EXPECT_EQ(list[i].totalShift, static_cast<int>(c.rows[i].shift)) << i;
    }
    EXPECT_EQ(list.back().secondsPerPixel, 1e9);
    EXPECT_EQ(list.back().framesMoving, 0);
    EXPECT_EQ(list.back().totalShift, 0);
  }
}

TEST(MotionRateGridTest, NoMinimumShiftOrNoFramesGiveNoUsableRates) {
  CImgData image;
  SetFrames(image, 256, 256, {0, 70, 300});
  std::vector<MOTION_RATE> list = {{1, 1, 1}};
  ComputeRateSteps(image, list, 67, 30, 0.0, kMiddleReference);
  EXPECT_TRUE(list.empty());
  ComputeRateSteps(image, list, 67, 30, -1.0, kMiddleReference);
  EXPECT_TRUE(list.empty());

  CImgData empty;
  empty.SetSize(256, 256);
  ComputeRateSteps(empty, list, 67, 30, 1.0, kMiddleReference);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].secondsPerPixel, 1e9);
}

TEST(MotionRateGridTest, QuadrantsSignTheRates) {
  const double a = 10, b = 20;
  EXPECT_EQ(QuadrantVector(0, a, b).x, 10);
  EXPECT_EQ(QuadrantVector(0, a, b).y, 20);
  EXPECT_EQ(QuadrantVector(1, a, b).x, -10);
  EXPECT_EQ(QuadrantVector(1, a, b).y, -20);
  EXPECT_EQ(QuadrantVector(2, a, b).x, -10);
  EXPECT_EQ(QuadrantVector(2, a, b).y, 20);
  EXPECT_EQ(QuadrantVector(3, a, b).x, 10);
  EXPECT_EQ(QuadrantVector(3, a, b).y, -20);
  EXPECT_FALSE(IsSearchable({1e9, -1e9}));
  EXPECT_TRUE(IsSearchable({1e9, 999999998}));
}

// A motion of position angle pa (degrees) at one pixel per second: 1/x = sin(pa), 1/y = cos(pa).
MotionVector AtAngle(double pa) {
  const double r = pa * M_PI / 180.0;
  return {1.0 / std::sin(r), 1.0 / std::cos(r)};
}

TEST(MotionRateGridTest, PositionAngleWindowThroughNorthAndSpeedLimits) {
  struct Case {
    double pa;
    double paStart, paStop;
    bool inside;
  };
  const Case cases[] = {
      {350, 300, 60, true}, {10, 300, 60, true},   {180, 300, 60, false}, {301, 300, 60, true},
      {59, 300, 60, true},  {61, 300, 60, false},  {45, 30, 90, true},    {100, 30, 90, false},
      {20, 30, 90, false},
  };
  for (const Case& c : cases) {
    const MotionVector v = AtAngle(c.pa);
    EXPECT_EQ(IsRateInRange(false, false, true, 1.0, 0.0, v.x, v.y, 0, 0, c.paStart, c.paStop), c.inside)
        << c.pa << " in " << c.paStart << ".." << c.paStop;
  }
  // Mirrored: the angle is negated before the rotation is added (10 becomes 350, then 20).
  const MotionVector v = AtAngle(10);
  EXPECT_TRUE(IsRateInRange(true, false, true, 1.0, 30.0, v.x, v.y, 0, 0, 15, 25));
  EXPECT_FALSE(IsRateInRange(false, false, true, 1.0, 30.0, v.x, v.y, 0, 0, 15, 25));
  // One pixel per second at 2"/px is 120"/min; limits are inclusive.
  EXPECT_TRUE(IsRateInRange(false, true, false, 2.0, 0.0, v.x, v.y, 119.999, 120.001, 0, 0));
  EXPECT_FALSE(IsRateInRange(false, true, false, 2.0, 0.0, v.x, v.y, 121, 200, 0, 0));
  EXPECT_TRUE(IsRateInRange(false, false, false, 2.0, 0.0, v.x, v.y, 121, 200, 400, 500));
}

// A north-up, east-right plate solution of 1"/px centred on the image: rotation 0, not mirrored.
void SetPlateSolution(CImgData& image) {
  WCS_SOLUTION wcs{};
  wcs.kind = WCS_KIND_LINEAR;
  wcs.CRPIX1 = image.GetWidth() / 2.0;
  wcs.CRPIX2 = image.GetHeight() / 2.0;
  wcs.CRVAL1 = 180;
  wcs.CRVAL2 = 10;
  wcs.CD1_1 = 1.0 / 3600;
  wcs.CD2_2 = 1.0 / 3600;
  WcsInvertCD(&wcs);
  image.SetWCSValid(true);
  image.CopyWCS(wcs);
}

// Frames at 0, 70, 300 s and a start rate of 200 s/px give the list {300 s/px, no motion}: per
// quadrant the vectors (300, 300), (300, none), (none, 300) at angles 45, 90 and 0 in quadrant 0,
// 225, 270, 180 in 1, 315, 270, 360 in 2 and 135, 90, 180 in 3.
TEST(MotionRateGridTest, CountsVectorsInsideTheLimits) {
  CImgData image;
  SetFrames(image, 200, 200, {0, 70, 300});
  SetPlateSolution(image);
  ASSERT_NEAR(image.GetPixelScale(), 1.0, 1e-3);
  int count = -1;
  MotionLimits limits;
  limits.limitPA = true;
  limits.paStart = 300;
  limits.paStop = 60;
  CountMotionVectors(image, nullptr, &count, 100, 200, 1.03, limits, kMiddleReference);
  EXPECT_EQ(count, 4);  // 45, 0, 315, 360

  limits.paStart = 10;
  limits.paStop = 80;
  CountMotionVectors(image, nullptr, &count, 100, 200, 1.03, limits, kMiddleReference);
  EXPECT_EQ(count, 1);

  // Speeds: sqrt(2) / 300 x 60 = 0.283"/min on the diagonals, 0.2"/min along one axis.
  limits = MotionLimits{};
  limits.limitSpeed = true;
  limits.speedStart = 0.25;
  limits.speedStop = 1;
  CountMotionVectors(image, nullptr, &count, 100, 200, 1.03, limits, kMiddleReference);
  EXPECT_EQ(count, 4);

  std::atomic<bool> cancel{true};
  CountMotionVectors(image, &cancel, &count, 100, 200, 1.03, limits, kMiddleReference);
  EXPECT_EQ(count, 0);

  CImgData unsolved;
  SetFrames(unsolved, 200, 200, {0, 70, 300});
  count = -1;
  CountMotionVectors(unsolved, nullptr, &count, 100, 200, 1.03, limits, kMiddleReference);
  EXPECT_EQ(count, 0);
}

// The same list {300 s/px, no motion} at one arcsecond per pixel: 0.2"/min along an axis,
// 0.283"/min on the diagonals; a speed limit keeps only the diagonals.
TEST(MotionRateGridTest, CoverageGivesTheSpeedsTheGridSearches) {
  CImgData image;
  SetFrames(image, 200, 200, {0, 70, 300});
  SetPlateSolution(image);
  MotionCoverage c = ComputeMotionCoverage(image, 100, 200, 1.03, MotionLimits{}, kMiddleReference);
  ASSERT_TRUE(c.any);
  EXPECT_NEAR(c.speedMin, 0.2, 1e-3);
  EXPECT_NEAR(c.speedMax, 0.2 * std::sqrt(2.0), 1e-3);
  EXPECT_NEAR(c.allDirectionsMax, 0.2, 1e-3);
  MotionLimits limits;
  limits.limitSpeed = true;
  limits.speedStart = 0.25;
  limits.speedStop = 1;
  c = ComputeMotionCoverage(image, 100, 200, 1.03, limits, kMiddleReference);
  EXPECT_NEAR(c.speedMin, 0.2 * std::sqrt(2.0), 1e-3);
  EXPECT_NEAR(c.speedMax, 0.2 * std::sqrt(2.0), 1e-3);
  // A start rate beyond the span searches nothing.
  EXPECT_FALSE(ComputeMotionCoverage(image, 100, 400, 1.03, MotionLimits{}, kMiddleReference).any);

  // The run's log line: exposures of 50 s and a longest streak of 0.25 pixels give the start
  // rate of 200 s per pixel.
  CConfigTrackerAdaptiveDlg dlg;
  dlg.ConfigureAutomatically({50, 0.25, 1.03, true, 100, false, 0, 0, false, 0, 0, false, 0, false, 2});
  dlg.SetReferenceTimeMode(kMiddleReference);
  EXPECT_EQ(dlg.MotionCoverageText(image),
            "Motion grid: 0.20 to 0.28 arcsec/min (every direction up to 0.20), every position angle");
  dlg.ConfigureAutomatically({50, 0.125, 1.03, true, 100, false, 0, 0, false, 0, 0, false, 0, false, 2});
  EXPECT_EQ(dlg.MotionCoverageText(image), "Motion grid: no motion is searched");
}

TEST(MotionRateGridTest, ClusterSharesSpreadTheListOverNodes) {
  const std::vector<double> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<double> three = {0, 1, 2};
  struct Case {
    const char* name;
    const std::vector<double>* all;
    int node;
    int nodes;
    std::vector<uint16_t> shares;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {"no cluster job", &ten, -1, 0, {}, ten},
      {"no nodes", &ten, 0, 0, {}, {}},
      {"five nodes, three rates: node 0", &three, 0, 5, {2000, 2000, 2000, 2000, 2000}, {0}},
      {"five nodes, three rates: node 2", &three, 2, 5, {2000, 2000, 2000, 2000, 2000}, {2}},
      {"five nodes, three rates: node 3", &three, 3, 5, {2000, 2000, 2000, 2000, 2000}, {}},
      {"five nodes, three rates: node 4", &three, 4, 5, {2000, 2000, 2000, 2000, 2000}, {}},
      {"a zero share still takes one rate", &ten, 0, 3, {0, 10000, 0}, {0}},
      {"the full share takes the rest, reordered by residue", &ten, 1, 3, {0, 10000, 0}, {3, 6, 9, 1, 4, 7, 2, 5, 8}},
      {"nothing left for the last node", &ten, 2, 3, {0, 10000, 0}, {}},
      {"half shares over two nodes", &ten, 1, 2, {5000, 5000}, {1, 3, 5, 7, 9}},
  };
  for (const Case& c : cases) {
    std::vector<double> share = {99};
    SelectClusterShare(*c.all, share, c.node, c.nodes, c.shares);
    EXPECT_EQ(share, c.expected) << c.name;
  }
}

}  // namespace
