// The tracker's stacks: the count stacks in image order, the signal above the median stack, and the
// gating of the motion stacks by the mask layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compute/compute_pass.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/stack_test_set.h"

namespace {

using testsupport::StackTestSet;

class TrackerStacksTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::RecordingStatusSink status_;
};

// What one frame shows at its sample of the output pixel.
struct FrameSample {
  uint16_t pixel;
  uint16_t median;
  uint16_t spread;
};

struct CountCase {
  const char* name;
  bool spreadUnits;  // the count in hundredths of the spread (kernel 1), else kernel 0
  uint16_t threshold;
  uint16_t ceiling;
  std::vector<FrameSample> frames;  // in image order
  uint16_t expected;
};

// Three frames whose samples of the output pixel (20, 10) lie at different places: each frame's
// pixel, median and spread are put where that frame's offsets point.
TEST_F(TrackerStacksTest, CountsFramesInImageOrder) {
  const FrameSample A{125, 100, 1};    // reaches median + 25
  const FrameSample B{124, 100, 1};    // one short
  const FrameSample Z{500, 0, 1};      // median 0: takes one back from a positive count
  const FrameSample C{5000, 1001, 1};  // median above the ceiling
  const FrameSample S{150, 100, 20};   // 250 hundredths of the spread above the median
  const FrameSample T{149, 100, 20};   // 245
  const FrameSample N{50, 100, 20};    // below the median
  const std::vector<CountCase> cases = {
      {"above, zero, above", false, 25, 1000, {A, Z, A}, 1},
      {"zero first takes nothing back", false, 25, 1000, {Z, A, A}, 2},
      {"above, above, zero", false, 25, 1000, {A, A, Z}, 1},
      {"one below", false, 25, 1000, {A, B, A}, 2},
      {"all above", false, 25, 1000, {A, A, A}, 3},
      {"median above the ceiling", false, 25, 1000, {C, A, A}, 2},
      {"median at the ceiling", false, 25, 100, {A, A, B}, 2},
      {"threshold 0 counts the median itself", false, 0, 1000, {{100, 100, 1}, B, Z}, 1},
      {"spread units: at the threshold", true, 250, 0, {S, S, S}, 3},
      {"spread units: below the threshold", true, 250, 0, {S, T, S}, 2},
      {"spread units: no ceiling", true, 250, 0, {{5000, 1001, 1}, T, T}, 1},
      {"spread units: zero median", true, 250, 0, {S, Z, S}, 1},
      {"spread units: threshold 0, below the median", true, 0, 0, {N, S, T}, 2},
  };
  constexpr int kX = 20, kY = 10;
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    StackTestSet set(40, 20, 3);
    ComputePass& pass = set.Pass();
    pass.SetMotionParameters(20, 1e9, 20, 1e9);
    pass.UpdateMotionOffsets();
    const MotionShiftTables& t = pass.GetMotionOffsets()->host;
    std::vector<uint16_t> median(40 * 20, 0), spread(40 * 20, 1);
    for (int k = 0; k < 3; ++k) {
      // Frames a minute apart at 20 s/px from the middle one shift by 3 (k - 1) whole pixels
      // along x and by essentially nothing along y (1e9 s/px).
      const int xs = kX + 3 * (k - 1), ys = kY;
      set.Pixel(k, xs, ys) = c.frames[static_cast<size_t>(k)].pixel;
      median[static_cast<size_t>(ys * 40 + xs)] = c.frames[static_cast<size_t>(k)].median;
      spread[static_cast<size_t>(ys * 40 + xs)] = c.frames[static_cast<size_t>(k)].spread;
    }
    ASSERT_NE(t.xLow[0], t.xLow[1]);
    ASSERT_NE(t.xLow[1], t.xLow[2]);
    set.SetLayer(kLayerMedian, median);
    set.SetLayer(kLayerSpread9, spread);
    pass.SetThresholdAboveMedian(c.threshold);
    pass.SetMedianCeiling(c.ceiling);
    if (c.spreadUnits) {
      pass.StackCountSpread(true, false);
    } else {
      pass.StackCount(true, false);
    }
    ASSERT_EQ(pass.GetError(), COMPUTE_OK);
    EXPECT_EQ(set.LayerAt(kLayerCount, kX, kY), c.expected);
  }
}

struct AboveCase {
  const char* name;
  bool spreadUnits;
  uint16_t mode;
  uint16_t ceiling;
  std::vector<uint16_t> values;
  uint16_t median;
  uint16_t spread;
  uint16_t expected;
};

// Uniform images over a median layer of one value, along no motion: inside the border every pixel
// is the median of the frames' signals.
TEST_F(TrackerStacksTest, SignalAboveTheMedian) {
  const std::vector<AboveCase> cases = {
      {"ceiling off", false, 0, 90, {150, 160, 170}, 100, 1, 60},
      {"median above the ceiling collects 0", false, 1, 90, {150, 160, 170}, 100, 1, 0},
      {"median at the ceiling", false, 1, 100, {150, 160, 170}, 100, 1, 60},
      {"signal below the median is 0", false, 0, 0, {50, 60, 170}, 100, 1, 0},
      {"frames of 0 and 1 take no part", false, 0, 0, {1, 0, 170}, 100, 1, 70},
      {"hundredths of the spread", true, 0, 0, {150, 160, 170}, 100, 20, 300},
      {"the spread variant has no ceiling", true, 1, 10, {150, 160, 170}, 100, 20, 300},
      {"saturates instead of wrapping", true, 0, 0, {1000, 1000, 1000}, 0, 1, 65535},
  };
  constexpr int kW = 30, kH = 28;
  for (const AboveCase& c : cases) {
    SCOPED_TRACE(c.name);
    StackTestSet set(kW, kH, static_cast<int>(c.values.size()));
    set.FillUniform(c.values);
    ComputePass& pass = set.Pass();
    pass.SetMotionParameters(0, 0, 0, 0);
    set.SetLayer(kLayerMedian, std::vector<uint16_t>(kW * kH, c.median));
    set.SetLayer(kLayerSpread9, std::vector<uint16_t>(kW * kH, c.spread));
    pass.SetAboveMedianMode(c.mode);
    pass.SetMedianCeiling(c.ceiling);
    pass.SetMaskEnabled(0);
    if (c.spreadUnits) {
      pass.StackMedianAboveSpread(kLayerCount, 7, true, true);
    } else {
      pass.StackMedianAbove(kLayerCount, 7, true, true);
    }
    ASSERT_EQ(pass.GetError(), COMPUTE_OK);
    EXPECT_EQ(set.LayerAt(7, 15, 14), c.expected);
    EXPECT_EQ(set.LayerAt(7, 10, 14), 0) << "border";
    EXPECT_EQ(set.LayerAt(7, 15, kH - 11), 0) << "border";
  }
}

// Whether the gating rule opens pixel (x, y) when the only mask value reaching floor(N / 2) is at
// (mx, my).
bool GateOpens(int flag, int x, int y, int mx, int my) {
  if (flag == 0) return true;
  if (std::abs(x - mx) <= 2 && std::abs(y - my) <= 2) return true;
  if (flag != 2) return false;
  const int rays[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  for (const auto& r : rays) {
    for (int k = 0; k <= 9; ++k) {
      if (x + r[0] * k == mx && y + r[1] * k == my) return true;
    }
  }
  return false;
}

// The gated motion stacks compute a pixel only near a mask value of at least floor(N / 2); with
// flag 0 the mask layer is ignored, and a mask layer of zeros closes every pixel.
TEST_F(TrackerStacksTest, GatingByTheMaskLayer) {
  struct Kernel {
    const char* name;
    std::function<void(ComputePass&)> launch;
    int32_t out;
    uint16_t value;  // the stack's value where it is computed
  };
  const std::vector<Kernel> kernels = {
      {"median", [](ComputePass& p) { p.StackMedianMotion(30); }, 30, 100},
      {"mean", [](ComputePass& p) { p.StackAverageMotion(30); }, 30, 100},
      {"above median", [](ComputePass& p) { p.StackMedianAbove(kLayerCount, 7, true, true); }, 7, 50},
      {"above median in spread units", [](ComputePass& p) { p.StackMedianAboveSpread(kLayerCount, 7, true, true); }, 7,
       500},
      {"median kappa-sigma", [](ComputePass& p) { p.StackKappaSigmaMedianMotion(30, 3, 2.0f); }, 30, 100},
  };
  constexpr int kW = 50, kH = 48, kMx = 25, kMy = 24;
  for (const Kernel& kernel : kernels) {
    for (int flag : {0, 1, 2, 5, -1}) {
      for (bool zeroLayer : {false, true}) {
        SCOPED_TRACE(testing::Message() << kernel.name << ", flag " << flag << (zeroLayer ? ", zero layer" : ""));
        StackTestSet set(kW, kH, 4);  // floor(N / 2) = 2
        set.FillUniform({100, 100, 100, 100});
        ComputePass& pass = set.Pass();
        pass.SetMotionParameters(0, 0, 0, 0);
        set.SetLayer(kLayerMedian, std::vector<uint16_t>(kW * kH, 50));
        set.SetLayer(kLayerSpread9, std::vector<uint16_t>(kW * kH, 10));
        std::vector<uint16_t> mask(kW * kH, zeroLayer ? 0 : 1);
        if (!zeroLayer) mask[static_cast<size_t>(kMy * kW + kMx)] = 2;
        set.SetLayer(kLayerCount, mask);
        pass.SetMaskEnabled(flag);
        kernel.launch(pass);
        ASSERT_EQ(pass.GetError(), COMPUTE_OK);
        const std::vector<uint16_t> out = set.Layer(kernel.out);
        for (int y = 0; y < kH; ++y) {
          for (int x = 0; x < kW; ++x) {
            const bool interior = x > 10 && y > 10 && x < kW - 11 && y < kH - 11;
            const bool open = interior && (flag == 0 || (!zeroLayer && GateOpens(flag == 2 ? 2 : 1, x, y, kMx, kMy)));
            ASSERT_EQ(out[static_cast<size_t>(y * kW + x)], open ? kernel.value : 0) << "pixel " << x << ", " << y;
          }
        }
      }
    }
  }
}

struct FusedCase {
  int width, height, images, slices;
  int32_t maskFlag;
  double xRate, yRate;
  uint16_t threshold;
  double sky;
};

// Fills the set's frames with sky and noise, a few zero pixels and a source that moves by a pixel
// a frame, sets median and 3 x 3 spread layers around the sky (the median 0 at about one pixel in
// 53 of the rows medianZeroRow picks, the spread 0 at about one in 31) and leaves image `excluded`
// out of the image mask.
void FillMovingSourceSet(StackTestSet& set, std::mt19937& rng, double sky, int excluded,
                         const std::function<bool(int)>& medianZeroRow) {
  std::normal_distribution<double> noise(sky, 8.0);
  set.Fill([&](int k, int x, int y) {
    const double dx = x - (20 + k), dy = y - 18;
    const double v = noise(rng) + 400.0 * std::exp(-(dx * dx + dy * dy) / 3.0);
    return static_cast<uint16_t>(rng() % 97 == 0 ? 0.0 : std::clamp(v, 0.0, 65535.0));
  });
  const size_t plane = static_cast<size_t>(set.Width()) * static_cast<size_t>(set.Height());
  std::vector<uint16_t> median(plane), spread(plane);
  for (size_t i = 0; i < plane; ++i) {
    const bool zero = rng() % 53 == 0 && medianZeroRow(static_cast<int>(i / static_cast<size_t>(set.Width())));
    median[i] = static_cast<uint16_t>(zero ? 0.0 : std::min(sky - 5.0 + rng() % 10, 65535.0));
    spread[i] = static_cast<uint16_t>(rng() % 31 == 0 ? 0 : 1 + rng() % 25);
  }
  std::vector<int32_t> included(static_cast<size_t>(set.Images()), 1);
  included[static_cast<size_t>(excluded)] = 0;
  set.SetLayer(kLayerMedian, median);
  set.SetLayer(kLayerSpread9, spread);
  set.Pass().SetImageMask(included.data());
}

// Runs the count and the gated median-above-spread stack as two launches and as one fused pass over
// the same frames and layers (FillMovingSourceSet, image 1 left out) and expects the same two layers.
void ExpectFusedEqualsTwoLaunches(const FusedCase& c, const std::function<bool(int)>& medianZeroRow) {
  SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.images << ", slices " << c.slices
                                  << ", flag " << c.maskFlag << ", threshold " << c.threshold << ", sky " << c.sky);
  StackTestSet set(c.width, c.height, c.images, c.slices);
  std::mt19937 rng(7);
  FillMovingSourceSet(set, rng, c.sky, 1, medianZeroRow);
  const size_t plane = static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
  ComputePass& pass = set.Pass();
  pass.SetMotionParameters(c.xRate, c.yRate, c.xRate, c.yRate);
  pass.UpdateMotionOffsets();
  pass.SetThresholdAboveMedian(c.threshold);
  pass.SetMaskEnabled(c.maskFlag);
  pass.SetAboveMedianMode(0);

  pass.StackCountSpread(true, false);
  pass.StackMedianAboveSpread(kLayerCount, 7, true, false);
  ASSERT_EQ(pass.GetError(), COMPUTE_OK);
  const std::vector<uint16_t> counts = set.Layer(kLayerCount), above = set.Layer(7);
  ASSERT_GT(std::count_if(counts.begin(), counts.end(), [](uint16_t v) { return v != 0; }), 0);

  set.SetLayer(kLayerCount, std::vector<uint16_t>(plane, 0xBEEF));
  set.SetLayer(7, std::vector<uint16_t>(plane, 0xBEEF));
  pass.StackCountMedianAboveSpread(7, true, false);
  ASSERT_EQ(pass.GetError(), COMPUTE_OK);
  EXPECT_EQ(set.Layer(kLayerCount), counts);
  EXPECT_EQ(set.Layer(7), above);
}

// The count and the gated median-above-spread stack of one pass give the same layers as the two
// launches one after the other: along a motion with fractional shifts, with an excluded image, a
// zero median or spread here and there, both gating flags, more row runs than rows, thresholds of
// 0 and above any difference, and a sky near saturation where no pixel value may count.
TEST_F(TrackerStacksTest, FusedCountAndAboveSpreadEqualTheTwoLaunches) {
  const std::vector<FusedCase> cases = {
      {67, 53, 9, 3, 1, 23.7, -41.3, 60, 100},     {67, 53, 9, 3, 2, -31.0, 57.9, 60, 100},
      {40, 30, 6, 8, 1, 19.3, 33.1, 0, 100},       {45, 41, 8, 1, 2, -25.5, -60.2, 250, 100},
      {52, 47, 7, 5, 0, 44.4, 1e9, 60, 100},       {48, 44, 7, 3, 1, 21.2, -35.7, 65535, 100},
      {48, 44, 7, 3, 1, -27.9, 30.3, 400, 65500.0},
      // Rows wider than several column tiles of the stored spread units, few slices of many rows.
      {217, 61, 8, 2, 1, 37.5, -22.8, 60, 100},    {217, 61, 8, 2, 2, -52.1, 44.6, 60, 100},
      // Rows of two pixel blocks.
      {1100, 36, 6, 2, 1, 29.4, -18.6, 60, 100},   {1100, 36, 6, 1, 0, -33.2, 21.7, 60, 100},
  };
  for (const FusedCase& c : cases) ExpectFusedEqualsTwoLaunches(c, [](int) { return true; });
}

// The same where the median is 0 nowhere, and where only some rows hold a 0 (next to the moving
// source and far from it), so that the frames of one output row mix rows with and without one.
TEST_F(TrackerStacksTest, FusedCountWithZeroMediansInFewRowsOrNone) {
  const std::vector<FusedCase> cases = {
      {67, 53, 9, 3, 1, 23.7, -41.3, 60, 100},
      {67, 53, 9, 3, 2, -31.0, 57.9, 60, 100},
      {45, 41, 8, 1, 2, -25.5, -60.2, 250, 100},
      {1100, 36, 6, 2, 1, 29.4, -18.6, 60, 100},
  };
  const std::vector<std::pair<const char*, std::function<bool(int)>>> rowRules = {
      {"no zero median", [](int) { return false; }},
      {"zeros in rows 17, 19 and 30", [](int y) { return y == 17 || y == 19 || y == 30; }},
      {"zeros in every third row", [](int y) { return y % 3 == 0; }},
  };
  for (const auto& [name, rule] : rowRules) {
    SCOPED_TRACE(name);
    for (const FusedCase& c : cases) ExpectFusedEqualsTwoLaunches(c, rule);
  }
}

// The count and median-above-spread layers of a motion, as the two launches make them (reference)
// or as the fused pass does.
std::pair<std::vector<uint16_t>, std::vector<uint16_t>> MotionLayers(StackTestSet& set, double xRate, double yRate,
                                                                     uint16_t threshold, bool fused) {
  ComputePass& pass = set.Pass();
  pass.SetMotionParameters(xRate, yRate, xRate, yRate);
  pass.UpdateMotionOffsets();
  pass.SetThresholdAboveMedian(threshold);
  const size_t plane = set.Layer(kLayerCount).size();
  set.SetLayer(kLayerCount, std::vector<uint16_t>(plane, 0xBEEF));
  set.SetLayer(7, std::vector<uint16_t>(plane, 0xBEEF));
  if (fused) {
    pass.StackCountMedianAboveSpread(7, true, false);
  } else {
    pass.StackCountSpread(true, false);
    pass.StackMedianAboveSpread(kLayerCount, 7, true, false);
  }
  EXPECT_EQ(pass.GetError(), COMPUTE_OK);
  return {set.Layer(kLayerCount), set.Layer(7)};
}

// A held count floor serves the motions that follow, is made again when the threshold changes,
// and is dropped on release and on a new hold, so a spread changed in between is seen.
TEST_F(TrackerStacksTest, HeldCountFloorFollowsThresholdAndIsDroppedOnRelease) {
  constexpr int kWidth = 67, kHeight = 53;
  StackTestSet set(kWidth, kHeight, 9, 3);
  std::mt19937 rng(11);
  std::normal_distribution<double> noise(100.0, 8.0);
  set.Fill([&](int k, int x, int y) {
    const double dx = x - (20 + k), dy = y - 18;
    return static_cast<uint16_t>(std::max(noise(rng) + 400.0 * std::exp(-(dx * dx + dy * dy) / 3.0), 0.0));
  });
  const size_t plane = static_cast<size_t>(kWidth) * kHeight;
  std::vector<uint16_t> median(plane), spread(plane), wider(plane);
  for (size_t i = 0; i < plane; ++i) {
    median[i] = static_cast<uint16_t>(95 + rng() % 10);
    spread[i] = static_cast<uint16_t>(1 + rng() % 25);
    wider[i] = static_cast<uint16_t>(spread[i] * 3);
  }
  set.SetLayer(kLayerMedian, median);
  set.SetLayer(kLayerSpread9, spread);
  ComputePass& pass = set.Pass();
  pass.SetMaskEnabled(1);
  pass.SetAboveMedianMode(0);

  struct Step {
    const char* what;
    double xRate, yRate;
    uint16_t threshold;
    enum { kLaunch, kRelease, kHoldAgain } before;
    const std::vector<uint16_t>* spread;  // set before the step when not null
  };
  const std::vector<Step> steps = {
      {"first held motion", 23.7, -41.3, 60, Step::kLaunch, nullptr},
      {"another motion, same floor", -31.0, 57.9, 60, Step::kLaunch, nullptr},
      {"a new threshold", -31.0, 57.9, 250, Step::kLaunch, nullptr},
      {"back to the first threshold", 19.3, 33.1, 60, Step::kLaunch, nullptr},
      {"released, then a wider spread", 19.3, 33.1, 60, Step::kRelease, &wider},
      {"held again over the first spread", 23.7, -41.3, 60, Step::kHoldAgain, &spread},
  };
  pass.HoldCountFloor(true);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.before == Step::kRelease) pass.HoldCountFloor(false);
    if (step.before == Step::kHoldAgain) pass.HoldCountFloor(true);
    if (step.spread != nullptr) set.SetLayer(kLayerSpread9, *step.spread);
    const auto fused = MotionLayers(set, step.xRate, step.yRate, step.threshold, true);
    const auto expected = MotionLayers(set, step.xRate, step.yRate, step.threshold, false);
    ASSERT_GT(std::count_if(expected.first.begin(), expected.first.end(), [](uint16_t v) { return v != 0; }), 0);
    EXPECT_EQ(fused.first, expected.first);
    EXPECT_EQ(fused.second, expected.second);
  }
  pass.HoldCountFloor(false);
}

// n motions of one y-rate whose x-rates alternate in sign and grow from 19.9 s/px.
std::vector<std::pair<double, double>> XRatesAlong(int n, double yRate) {
  std::vector<std::pair<double, double>> motions;
  for (int i = 0; i < n; ++i) motions.emplace_back((i % 2 == 0 ? 1 : -1) * (19.9 + 7.3 * (i / 2)), yRate);
  return motions;
}

struct GroupCase {
  const char* name;
  int width, height, images, slices;
  int32_t maskFlag;
  std::vector<std::pair<double, double>> motions;  // x and y rates
};

// Several motions stacked in one shared pass give, motion by motion, the layers that one launch of
// each gives, bit for bit: one motion, two, an odd count, more than the grid search stacks
// together; motions whose samples leave the image on every row or at one side, a motion that leaves
// out frames the others stack, and motions of different y-rates (rows not shared) in one launch.
TEST_F(TrackerStacksTest, SharedPassOfSeveralMotionsEqualsOneLaunchEach) {
  const std::vector<GroupCase> cases = {
      {"one motion", 67, 53, 9, 3, 1, {{23.7, -41.3}}},
      {"two motions", 67, 53, 9, 3, 2, {{23.7, -41.3}, {-31.0, -41.3}}},
      {"five motions", 1100, 36, 6, 2, 1, {{29.4, -18.6}, {-33.2, -18.6}, {61.0, -18.6}, {-90.5, -18.6}, {1e9, -18.6}}},
      {"seventeen motions, more slices than rows", 45, 41, 8, 50, 2, XRatesAlong(17, -60.2)},
      {"samples outside the image", 67, 53, 9, 3, 1, {{0.5, -41.3}, {23.7, -41.3}, {-1.5, -41.3}, {9.0, -41.3}}},
      {"frames left out of one motion, every pixel stacked", 67, 53, 9, 3, 0, {{23.7, -41.3}, {3.0, -41.3}, {-31.0, -41.3}}},
      {"different y-rates", 67, 53, 9, 4, 0, {{23.7, -41.3}, {23.7, 57.9}, {-31.0, 0.6}, {-31.0, -41.3}}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    StackTestSet set(c.width, c.height, c.images, c.slices);
    std::mt19937 rng(5);
    FillMovingSourceSet(set, rng, 100.0, 2, [](int) { return true; });
    const size_t plane = static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
    ComputePass& pass = set.Pass();
    pass.SetMaskEnabled(c.maskFlag);
    pass.SetAboveMedianMode(0);
    pass.SetThresholdAboveMedian(60);

    std::vector<MotionShiftTables> shifts;
    std::vector<std::pair<std::vector<uint16_t>, std::vector<uint16_t>>> expected;
    for (const auto& [x, y] : c.motions) {
      expected.push_back(MotionLayers(set, x, y, 60, true));
      shifts.push_back(pass.GetMotionOffsets()->host);
    }
    ASSERT_GT(std::count_if(expected[0].first.begin(), expected[0].first.end(), [](uint16_t v) { return v != 0; }),
              0);
    std::vector<std::unique_ptr<ComputeLayer>> layers;
    std::vector<ComputePass::MotionStackOutput> outputs;
    const std::vector<uint16_t> filler(plane, 0xBEEF);
    for (const MotionShiftTables& t : shifts) {
      layers.push_back(CreateLayer(&set.Context(), c.width, c.height, filler.data(), false));
      layers.push_back(CreateLayer(&set.Context(), c.width, c.height, filler.data(), false));
      outputs.push_back({&t, layers[layers.size() - 2].get(), layers.back().get()});
    }
    // The pass's own motion is another one: the shared pass must not read it.
    pass.SetMotionParameters(-47.0, 13.0, -47.0, 13.0);
    pass.UpdateMotionOffsets();
    pass.StackCountMedianAboveSpreadMotions(outputs);
    ASSERT_EQ(pass.GetError(), COMPUTE_OK);
    for (size_t k = 0; k < outputs.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "motion " << k);
      const uint16_t* above = outputs[k].aboveSpread->m_pPixels;
      const uint16_t* counts = outputs[k].counts->m_pPixels;
      EXPECT_EQ(std::vector<uint16_t>(counts, counts + plane), expected[k].first);
      EXPECT_EQ(std::vector<uint16_t>(above, above + plane), expected[k].second);
    }
    for (auto& layer : layers) ReleaseLayer(std::move(layer));
  }
}

}  // namespace
