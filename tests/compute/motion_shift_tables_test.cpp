#include "compute/motion_shift_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t X = kExcludedImageOffset;

struct AxisEntry {
  int32_t low;
  int32_t high;
  float weightLow;
  float weightHigh;
};
struct ImageEntry {
  AxisEntry x;
  AxisEntry y;
};

// Frames of `exposure` seconds starting at the given times.
std::vector<IMG_FRAME_ENTRY> Frames(std::vector<double> starts, double exposure) {
  std::vector<IMG_FRAME_ENTRY> frames;
  for (double start : starts) frames.push_back({nullptr, start, exposure, 0.0, 0.0});
  return frames;
}

void ExpectAxis(const std::vector<int32_t>& low, const std::vector<int32_t>& high, const std::vector<float>& wl,
                const std::vector<float>& wh, int k, const AxisEntry& e, const char* axis) {
  EXPECT_EQ(low[k], e.low) << axis << " low of image " << k;
  EXPECT_EQ(high[k], e.high) << axis << " high of image " << k;
  EXPECT_NEAR(wl[k], e.weightLow, 1e-6) << axis << " low weight of image " << k;
  EXPECT_NEAR(wh[k], e.weightHigh, 1e-6) << axis << " high weight of image " << k;
}

void ExpectTables(const MotionShiftTables& t, const std::vector<ImageEntry>& expected) {
  ASSERT_GE(t.Size(), static_cast<int>(expected.size()));
  for (size_t k = 0; k < expected.size(); ++k) {
    const int i = static_cast<int>(k);
    ExpectAxis(t.xLow, t.xHigh, t.xWeightLow, t.xWeightHigh, i, expected[k].x, "x");
    ExpectAxis(t.yLow, t.yHigh, t.yWeightLow, t.yWeightHigh, i, expected[k].y, "y");
  }
}

const AxisEntry kExcluded{X, X, 0, 0};
const AxisEntry kZero{0, 1, 1, 0};

// Rates of 10 s/px in x and -20 s/px in y, three 60 s exposures starting at 0, 100 and 200 s.
TEST(MotionShiftTables, WorkedExampleAtTheMiddleReferenceTime) {
  const auto frames = Frames({0, 100, 200}, 60);
  MotionShiftTables t;
  ComputeShiftsFromRates(t, 10, -20, 10, -20, nullptr, REF_TIME_MIDDLE, frames.data(), 3);
  ExpectTables(t, {
                      {{-11, -10, 0, 1}, {5, 6, 1, 0}},
                      {{0, 1, 1, 0}, {0, 1, 1, 0}},
                      {{10, 11, 1, 0}, {-6, -5, 0, 1}},
                  });
  EXPECT_NEAR(t.trackLength, std::sqrt(21.0 * 21 + 11 * 11), 1e-12);
}

// An excluded image gets the marker offsets and does not count for the reference time: with
// image 0 excluded, the middle of images 1 and 3 (mid-times 130 and 330) is 230.
TEST(MotionShiftTables, ExcludedImageIsMarkedAndSkippedForTheReferenceTime) {
  const auto frames = Frames({0, 100, 200, 300}, 60);
  const int32_t mask[] = {0, 1, 1, 1};
  MotionShiftTables t;
  ComputeShiftsFromRates(t, 10, -20, 10, -20, mask, REF_TIME_MIDDLE, frames.data(), 4);
  ExpectTables(t, {
                      {kExcluded, kExcluded},
                      {{-11, -10, 0, 1}, {5, 6, 1, 0}},
                      {kZero, kZero},
                      {{10, 11, 1, 0}, {-6, -5, 0, 1}},
                  });
  EXPECT_NEAR(t.trackLength, std::sqrt(21.0 * 21 + 11 * 11), 1e-12);
}

// Fractional shifts: 40 s/px and -80 s/px, 100 s from the reference time.
TEST(MotionShiftTables, FractionalShiftsSplitTheirWeights) {
  const auto frames = Frames({0, 100, 200}, 60);
  MotionShiftTables t;
  ComputeShiftsFromRates(t, 40, -80, 40, -80, nullptr, REF_TIME_MIDDLE, frames.data(), 3);
  ExpectTables(t, {
                      // dx = -2.5, dy = 1.25
                      {{-3, -2, 0.5f, 0.5f}, {1, 2, 0.75f, 0.25f}},
                      {kZero, kZero},
                      // dx = 2.5, dy = -1.25
                      {{2, 3, 0.5f, 0.5f}, {-2, -1, 0.25f, 0.75f}},
                  });
  EXPECT_NEAR(t.trackLength, std::hypot(5.0, 3.0), 1e-12);
}

TEST(MotionShiftTables, ReferenceTimeModes) {
  // Mid-times 30, 130, 230; x rate 10 s/px, no motion in y (1e9 s/px). A tiny negative y shift
  // before the reference time still has its low offset at -1, which enters the track length.
  const auto frames = Frames({0, 100, 200}, 60);
  const int32_t middleOut[] = {1, 0, 1};
  const double slanted = std::hypot(21.0, 1.0);
  const struct {
    int mode;
    const int32_t* mask;
    std::vector<AxisEntry> x;
    double trackLength;
  } cases[] = {
      {REF_TIME_FIRST, nullptr, {{0, 1, 1, 0}, {10, 11, 1, 0}, {20, 21, 1, 0}}, 20.0},
      {REF_TIME_MIDDLE, nullptr, {{-11, -10, 0, 1}, {0, 1, 1, 0}, {10, 11, 1, 0}}, slanted},
      {REF_TIME_LAST, nullptr, {{-21, -20, 0, 1}, {-11, -10, 0, 1}, {0, 1, 1, 0}}, slanted},
      // Any other mode: reference time 0.
      {7, nullptr, {{3, 4, 1, 0}, {13, 14, 1, 0}, {23, 24, 1, 0}}, 20.0},
      {REF_TIME_MIDDLE, middleOut, {{-11, -10, 0, 1}, kExcluded, {10, 11, 1, 0}}, slanted},
      // Every image gets offsets whatever its mask says.
      {REF_TIME_MIDDLE_ALL, middleOut, {{-11, -10, 0, 1}, {0, 1, 1, 0}, {10, 11, 1, 0}}, slanted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.mask ? " with mask" : ""));
    MotionShiftTables t;
    ComputeShiftsFromRates(t, 10, 1e9, 10, 1e9, c.mask, c.mode, frames.data(), 3);
    for (int k = 0; k < 3; ++k) ExpectAxis(t.xLow, t.xHigh, t.xWeightLow, t.xWeightHigh, k, c.x[k], "x");
    EXPECT_NEAR(t.trackLength, c.trackLength, 1e-9);
  }
}

TEST(MotionShiftTables, ZeroRateGivesNoShiftOnBothAxes) {
  const auto frames = Frames({0, 100, 200}, 60);
  const struct {
    double x;
    double y;
  } rates[] = {{0, -20}, {10, 0}, {0, 0}};
  for (const auto& r : rates) {
    MotionShiftTables t;
    ComputeShiftsFromRates(t, r.x, r.y, r.x, r.y, nullptr, REF_TIME_MIDDLE, frames.data(), 3);
    ExpectTables(t, {{kZero, kZero}, {kZero, kZero}, {kZero, kZero}});
    EXPECT_EQ(t.trackLength, 0.0);
  }
}

// The rate changes linearly over the span of start times (200 s): from 10 s/px at the first
// mid-time to 15 s/px 100 s later and 20 s/px 200 s later.
TEST(MotionShiftTables, RateChangesOverTheSpan) {
  const auto frames = Frames({0, 100, 200}, 60);
  MotionShiftTables t;
  ComputeShiftsFromRates(t, 10, 1e9, 20, 1e9, nullptr, REF_TIME_FIRST, frames.data(), 3);
  // dx = 100 / 15 = 6.667 (fraction 10 / 15), then 200 / 20 = 10.
  ExpectAxis(t.xLow, t.xHigh, t.xWeightLow, t.xWeightHigh, 1, {6, 7, 1.0f / 3, 2.0f / 3}, "x");
  ExpectAxis(t.xLow, t.xHigh, t.xWeightLow, t.xWeightHigh, 2, {10, 11, 1, 0}, "x");
}

TEST(MotionShiftTables, NoIncludedImageLeavesTheArrays) {
  const auto frames = Frames({0, 100, 200}, 60);
  const int32_t none[] = {0, 0, 0};
  MotionShiftTables t;
  ComputeShiftsFromRates(t, 10, -20, 10, -20, nullptr, REF_TIME_MIDDLE, frames.data(), 3);
  ComputeShiftsFromRates(t, 40, 40, 40, 40, none, REF_TIME_MIDDLE, frames.data(), 3);
  EXPECT_EQ(t.trackLength, 0.0);
  EXPECT_EQ(t.xLow, (std::vector<int32_t>{-11, 0, 10}));
  EXPECT_EQ(t.yHigh, (std::vector<int32_t>{6, 1, -5}));

  MotionShiftTables empty;
  ComputeShiftsFromRates(empty, 10, -20, 10, -20, nullptr, REF_TIME_MIDDLE, frames.data(), 0);
  EXPECT_EQ(empty.Size(), 0);
}

// A tracked object at (100, 50) in the reference image.
TEST(MotionShiftTables, ShiftsFromTrackPositions) {
  std::vector<IMG_FRAME_ENTRY> frames = {
      {nullptr, 0, 60, 100.0, 50.0}, {nullptr, 100, 60, 102.25, 48.5}, {nullptr, 200, 60, 97.0, 53.0}};
  const TrackReferencePosition reference{100.0, 50.0};
  MotionShiftTables t;
  ComputeShiftsFromPositions(t, reference, nullptr, REF_TIME_MIDDLE, frames.data(), 3);
  ExpectTables(t, {
                      {kZero, kZero},
                      {{2, 3, 0.75f, 0.25f}, {-2, -1, 0.5f, 0.5f}},
                      {{-4, -3, 0, 1}, {3, 4, 1, 0}},
                  });
  EXPECT_NEAR(t.trackLength, 5.0, 1e-12);

  const int32_t middleOut[] = {1, 0, 1};
  ComputeShiftsFromPositions(t, reference, middleOut, REF_TIME_MIDDLE, frames.data(), 3);
  ExpectTables(t, {{kZero, kZero}, {kExcluded, kExcluded}, {{-4, -3, 0, 1}, {3, 4, 1, 0}}});
  ComputeShiftsFromPositions(t, reference, middleOut, REF_TIME_MIDDLE_ALL, frames.data(), 3);
  ExpectTables(t, {{kZero, kZero}, {{2, 3, 0.75f, 0.25f}, {-2, -1, 0.5f, 0.5f}}, {{-4, -3, 0, 1}, {3, 4, 1, 0}}});
}

// A frame 600 s after the reference at 60 s/px along x shifts by 10 whole pixels; 600 s before,
// by -10, held in the ceiling with the floor one pixel further at weight 0. 1e13 s/px along y is
// no motion: essentially 0, on the floor side after the reference and the ceiling side before.
TEST(MotionShiftTables, WholeShiftsBothWaysAndNoMotion) {
  const auto frames = Frames({0, 600, 1200}, 0);
  MotionShiftTables t;
  ComputeShiftsFromRates(t, 60, 1e13, 60, 1e13, nullptr, REF_TIME_MIDDLE, frames.data(), 3);
  ExpectTables(t, {
                      {{-11, -10, 0, 1}, {-1, 0, 0, 1}},
                      {kZero, kZero},
                      {{10, 11, 1, 0}, {0, 1, 1, 0}},
                  });
  EXPECT_GT(t.yWeightLow[0], 0.0f);  // a hair below 0, not exactly 0
}

}  // namespace

