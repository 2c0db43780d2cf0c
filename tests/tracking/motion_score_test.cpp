#include "tracking/motion_score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/img_frame_entry.h"
#include "tracking/motion_offset.h"

namespace {

constexpr int kW = 8, kH = 8;

// N frames of 8 x 8 pixels, median 100 and spread 10 everywhere, all offsets 0. Frame k holds
// 100 + values[k] at the tested pixel, so its sample is 10 x values[k].
struct ScoreSet {
  std::vector<uint16_t> frames;
  std::vector<int32_t> xLow, yLow;
  std::vector<uint16_t> median = std::vector<uint16_t>(kW * kH, 100);
  std::vector<uint16_t> spread = std::vector<uint16_t>(kW * kH, 10);

  explicit ScoreSet(const std::vector<int>& values, int x = 3, int y = 3)
      : frames(values.size() * kW * kH, 100), xLow(values.size(), 0), yLow(values.size(), 0) {
    for (size_t k = 0; k < values.size(); ++k) {
      frames[k * kW * kH + y * kW + x] = static_cast<uint16_t>(100 + values[k]);
    }
  }
  MotionScoreInput Input() const {
    MotionScoreInput in;
    in.frames = frames.data();
    in.width = kW;
    in.height = kH;
    in.count = static_cast<int>(xLow.size());
    in.xLow = xLow.data();
    in.yLow = yLow.data();
    in.median = median.data();
    in.spread = spread.data();
    return in;
  }
};

// Values 0 .. N-1 in reverse order, so the samples are 10 k and must be sorted first. With the
// median sample 10 floor(N / 2) and the kept positions L .. N - H - 1 the expected score is
// 10 sqrt(sum (floor(N / 2) - k)^2) over them.
TEST(MotionScoreTest, TrimByFrameCount) {
  struct Case {
    int n;
    double expected;
  };
  const Case cases[] = {
      {3, 0},                      // nothing kept below four frames
      {4, 10},                     // L1 H1: 1, 2 about 2
      {5, 10},                     // L1 H2: 1, 2 about 2
      {6, 10},                     // L2 H2: 2, 3 about 3
      {7, std::sqrt(200.0)},       // L2 H2: 2, 3, 4 about 3
      {8, std::sqrt(500.0)},       // L2 H3: 2, 3, 4 about 4
      {9, std::sqrt(200.0)},       // L3 H3: 3, 4, 5 about 4
      {10, std::sqrt(600.0)},      // L3 H3: 3 .. 6 about 5
      {11, std::sqrt(1000.0)},     // L3 H3: 3 .. 7 about 5
      {12, std::sqrt(1900.0)},     // L3 H3: 3 .. 8 about 6
  };
  std::vector<double> scratch;
  for (const Case& c : cases) {
    std::vector<int> values;
    for (int k = c.n - 1; k >= 0; --k) values.push_back(k);
    const ScoreSet set(values);
    EXPECT_NEAR(ScoreAlongMotion(set.Input(), 3, 3, scratch), c.expected, 1e-9) << c.n << " frames";
  }
}

TEST(MotionScoreTest, TrimTable) {
  struct Case {
    int n, low, high, kept;
  };
  const Case cases[] = {{1, 3, 3, 0}, {3, 3, 3, 0}, {4, 1, 1, 2},  {5, 1, 2, 2},  {6, 2, 2, 2},
                        {7, 2, 2, 3}, {8, 2, 3, 3}, {9, 3, 3, 3},  {10, 3, 3, 4}, {11, 3, 3, 5}, {40, 3, 3, 5}};
  for (const Case& c : cases) {
    const ScoreTrim t = ScoreTrimFor(c.n);
    EXPECT_EQ(t.low, c.low) << c.n;
    EXPECT_EQ(t.high, c.high) << c.n;
    EXPECT_EQ(t.minKept, c.kept) << c.n;
  }
}

TEST(MotionScoreTest, FramesWithoutAUsableSampleAreLeftOut) {
  std::vector<double> scratch;
  // Four frames; one of them reads 0 or 1 at its sample: three samples leave one after the trim,
  // fewer than the two required.
  for (uint16_t dark : {uint16_t{0}, uint16_t{1}}) {
    ScoreSet set({0, 1, 2, 3});
    set.frames[3 * kW * kH + 3 * kW + 3] = dark;
    EXPECT_EQ(ScoreAlongMotion(set.Input(), 3, 3, scratch), 0.0) << dark;
  }
  // A pixel of 2 is a sample: (2 - 100) / 10 x 100 = -980, the lowest; the kept 0 and 10 lie about
  // the median 10 (position 2 of -980, 0, 10, 20).
  {
    ScoreSet set({0, 1, 2, 3});
    set.frames[3 * kW * kH + 3 * kW + 3] = 2;
    EXPECT_NEAR(ScoreAlongMotion(set.Input(), 3, 3, scratch), 10.0, 1e-9);
  }
  // Samples must lie strictly inside the one-pixel border: an offset onto column 7 or row 0
  // drops the frame; an excluded frame's huge offset too.
  {
    ScoreSet set({0, 1, 2, 3}, 3, 3);
    set.xLow[0] = 4;          // column 7
    set.yLow[1] = -3;         // row 0
    set.xLow[2] = 99999999;   // excluded
    EXPECT_EQ(ScoreAlongMotion(set.Input(), 3, 3, scratch), 0.0);
    set.xLow = {3, 0, 0, 0};  // column 6 is inside; frame 0 then reads the flat 100: sample 0
    set.yLow = {0, 0, 0, 0};
    // Samples 0, 10, 20, 30 (frame 0 gives 0): median 20, kept 10, 20.
    EXPECT_NEAR(ScoreAlongMotion(set.Input(), 3, 3, scratch), 10.0, 1e-9);
  }
  // All kept samples equal to the median: score 0 (below the 1.0 a detection needs).
  {
    const ScoreSet set({5, 5, 5, 5, 5, 5});
    EXPECT_EQ(ScoreAlongMotion(set.Input(), 3, 3, scratch), 0.0);
  }
}

// Three 60 s exposures starting at 0, 100 and 200 s: mid-times 30, 130, 230, span 200.
TEST(MotionOffsetTest, RoundsHalfAwayFromZero) {
  const IMG_FRAME_ENTRY frames[3] = {{nullptr, 0, 60, 0, 0}, {nullptr, 100, 60, 0, 0}, {nullptr, 200, 60, 0, 0}};
  struct Case {
    int first, last, mode;
    double xs, ys, xe, ye;
    double dx, dy;
  };
  const Case cases[] = {
      {-1, -1, 1, 40, -40, 40, -40, -3, 3},    // -100 / 40 = -2.5 -> -3; 2.5 -> 3
      {-1, -1, 1, 30, -60, 30, -60, -3, 2},    // -3.33 -> -3; 1.67 -> 2
      {-1, -1, 1, 1e9, 50, 1e9, 50, 0, -2},    // no motion along x; -2.0
      {-1, -1, 0, 40, 40, 40, 40, 0, 0},       // reference at the first frame
      {-1, -1, 2, 80, -80, 80, -80, -3, 3},    // -200 / 80 = -2.5
      {-1, -1, 7, 100, 100, 100, 100, 0, 0},   // unknown mode: reference time 0, offsets 0.3
      {-1, -1, 1, 0, 40, 0, 40, 0, 0},         // a rate of 0 on either axis gives (0, 0)
      {1, 2, 1, 20, -20, 20, -20, -3, 3},      // first 130, last 230: (130 - 180) / 20 = -2.5
      // Rates moving from 40 to 20 over the span: 40 + (-20) (-100) / 200 = 50 at the first frame.
      {-1, -1, 1, 40, 40, 20, 20, -2, -2},
  };
  for (const Case& c : cases) {
    double dx = 99, dy = 99;
    ComputeMotionOffset(c.first, c.last, c.mode, &dx, &dy, c.xs, c.ys, c.xe, c.ye, frames, 3);
    EXPECT_EQ(dx, c.dx) << c.xs << " " << c.mode;
    EXPECT_EQ(dy, c.dy) << c.ys << " " << c.mode;
  }
  double dx = 1, dy = 1;
  ComputeMotionOffset(-1, -1, 1, &dx, &dy, 10, 10, 10, 10, frames, 0);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

}  // namespace
