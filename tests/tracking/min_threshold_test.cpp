// The minimum detection threshold: the curve, the sensitivity -> index rule and its percent.
#include "tracking/min_threshold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "image/img_data.h"
#include "support/stack_test_set.h"

namespace {

// A random source that repeats a fixed list.
RandomSource Repeating(std::vector<int> values) {
  auto at = std::make_shared<size_t>(0);
  return [values = std::move(values), at] { return values[(*at)++ % values.size()]; };
}

// A curve whose share falls by half a percent per level: 100 - i / 2.
std::vector<int32_t> LinearCurve() {
  std::vector<int32_t> c(200);
  for (int i = 0; i < 200; ++i) c[static_cast<size_t>(i)] = 1000 - 5 * i;
  return c;
}

TEST(MinThreshold, IndexFromSensitivity) {
  const std::vector<int32_t> linear = LinearCurve();
  std::vector<int32_t> steep(200, 0);
  steep[0] = 100;
  steep[1] = 50;
  std::vector<int32_t> tie(200, 0);
  tie[0] = 100;
  tie[1] = 60;
  tie[2] = 40;
  const std::vector<int32_t> empty(200, 0);
  const struct {
    const char* name;
    const std::vector<int32_t>* curve;
    int sensitivity;
    int index;
  } cases[] = {
      // Sensitivity 100: g = 0 and -48 + 24.88 + 24.923 = 1.803.
      {"100 on the linear curve", &linear, 100, 1},
      // Sensitivity 50: share 50 at level 100; -12 + 12.44 + 24.923 = 25.363.
      {"50 on the linear curve", &linear, 50, 125},
      // Sensitivity 0 looks for a share of 0.5: level 199, and 24.923 more is capped at 199.
      {"0 capped at the last level", &linear, 0, 199},
      // Shares 100, 50, 0, ...: 0.5 is nearest at level 2 (first of the zeros).
      {"0 takes the first zero level", &steep, 0, 26},
      // Shares 100, 60, 40: 60 and 40 are equally near 50, the first wins.
      {"equal distances keep the first", &tie, 50, 26},
      // No valid sample: every share is 0, c[0] scaled with 1.
      {"empty curve", &empty, 0, 24},
      {"empty curve at 100", &empty, 100, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComputeMinThreshold(c.sensitivity, c.curve->data(), 200), c.index) << c.name;
  }
}

TEST(MinThreshold, IndexAsPercent) {
  const struct {
    int index;
    int32_t whole;
    double exact;
  } cases[] = {{0, 0, 0.0}, {1, 0, 0.5}, {125, 62, 62.5}, {199, 99, 99.5}};
  for (const auto& c : cases) {
    const ThresholdPercent p = MinThresholdToPercent(c.index);
    EXPECT_EQ(p.whole, c.whole) << c.index;
    EXPECT_DOUBLE_EQ(p.exact, c.exact) << c.index;
  }
}

// Two 4 x 4 frames over a median of 100 and a spread of 200: level r is reached by a value
// v >= 100 + 3 r. Pixel 0 has a median below 2 and is never sampled.
struct CurveFixture {
  std::vector<uint16_t> frames = std::vector<uint16_t>(32, 100);
  std::vector<uint16_t> median = std::vector<uint16_t>(16, 100);
  std::vector<uint16_t> spread = std::vector<uint16_t>(16, 200);
  CurveFixture() {
    median[0] = 1;
    frames[16 + 5] = 400;    // frame 1, pixel 5: levels 0 .. 100
    frames[16 + 6] = 65535;  // frame 1, pixel 6: every level
  }
  ThresholdCurveSource Source() const { return {frames.data(), median.data(), spread.data(), 4, 4, 2}; }
};

TEST(MinThreshold, CurveCountsTheLevelsASampleReaches) {
  const CurveFixture fixture;
  const struct {
    const char* name;
    std::vector<int> draws;  // column, row, then frame when the pixel is valid
    int lastLevel;           // counted for every sample up to here
    double samples;
  } cases[] = {
      {"frame at the median", {1, 1, 0}, 0, 262144},
      {"frame 300 above", {1, 1, 1}, 100, 262144},
      {"saturated frame", {2, 1, 1}, 199, 262144},
      {"median below 2", {0, 0}, -1, 0},
  };
  for (const auto& c : cases) {
    const ThresholdCurve curve = MeasureThresholdCurve(fixture.Source(), 200, Repeating(c.draws));
    ASSERT_EQ(curve.counts.size(), 200u) << c.name;
    EXPECT_EQ(curve.sampleCount, c.samples) << c.name;
    for (int r = 0; r < 200; ++r) {
      ASSERT_EQ(curve.counts[static_cast<size_t>(r)], r <= c.lastLevel ? 262144 : 0) << c.name << " level " << r;
    }
  }
}

TEST(MinThreshold, FromSensitivityOfAnImageSet) {
  EXPECT_EQ(MinThresholdFromSensitivity(50, nullptr), 0);

  // Identical frames: every sample reaches level 0 only (the spread is at least 1).
  testsupport::StackTestSet set(16, 12, 3);
  set.FillUniform({1000, 1000, 1000});
  CImgData image;
  image.AttachBuffer(&set.Context());
  EXPECT_EQ(MinThresholdFromSensitivity(100, &image), 1);
  EXPECT_EQ(MinThresholdFromSensitivity(0, &image), 25);  // share 0.5 nearest at level 1
}

// The levels are multiples of the 3 x 3 spread map that the search's stacks divide by. Three
// frames of a checkerboard (1000 / 1100) raised by 0, 10 and 20: inside the border the median is
// the middle frame and the 3 x 3 spread S spans the checkerboard (about 100), while the plain
// spread over the frames is only about 10. The top frame lies 10 above the median, so its samples
// reach the levels r with 1.5 r / 100 x S <= 10; beyond them only border pixels (spread 1, about
// 6 % of the samples) remain, the share nearest to 0.5 %.
TEST(MinThreshold, LevelsAreInUnitsOfTheStacksSpreadMap) {
  constexpr int kW = 64, kH = 64;
  testsupport::StackTestSet set(kW, kH, 3);
  set.Fill([](int k, int x, int y) { return static_cast<uint16_t>(1000 + 100 * ((x + y) % 2) + 10 * k); });
  CImgData image;
  image.AttachBuffer(&set.Context());
  const uint16_t median = image.GetMedianStack()[30 * kW + 31];
  const uint16_t spread = image.GetSpreadStack()[30 * kW + 31];
  ASSERT_EQ(median, 1110);
  ASSERT_GE(spread, 50);
  const int g = static_cast<int>(10 / (0.015 * spread)) + 1;  // the first level the top frame misses
  EXPECT_EQ(MinThresholdFromSensitivity(0, &image), static_cast<int>(24.923 + g));
}

}  // namespace
