// Small worked cases of the stacking kernels through the pass's launchers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compute/compute_pass.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/stack_test_set.h"

namespace {

using testsupport::StackTestSet;

constexpr int32_t kOut = 30;  // output layer of the launches below

// One row of the table below. The launch is stored as a callable so that stacks with and without
// motion, and with and without kappa arguments, all run through the same loop.
struct UniformCase {
  const char* name;
  std::function<void(ComputePass&)> launch;
  // The length also sets how many images the test set is built with.
  std::vector<uint16_t> values;  // every pixel of image k holds values[k]
  // When present it holds one flag per entry of values, 0 leaving that image out.
  std::vector<int32_t> mask;     // include flags; empty: all images
  uint16_t expected;             // every pixel, or every pixel inside the border for motion stacks
  // The maximum along motion has no such border, so its cases set this to false and expect the
  // value at every pixel.
  bool border;                   // a motion stack: 0 within 11 pixels of every edge
};

void MedianZero(ComputePass& p) { p.StackMedianZero(kOut); }
void MaxZero(ComputePass& p) { p.StackMaxZero(kOut); }
void AverageZero(ComputePass& p) { p.StackAverageZero(kOut); }
void SpreadZero(ComputePass& p) { p.StackSpreadZero(kOut); }
void MedianMotion(ComputePass& p) { p.StackMedianMotion(kOut); }
void MaxMotion(ComputePass& p) { p.StackMaxMotion(kOut); }
void AverageMotion(ComputePass& p) { p.StackAverageMotion(kOut); }
// The lambda captures both arguments by value, as it is called long after this function has
// returned.
std::function<void(ComputePass&)> KappaZero(int iterations, float kappa) {
  return [=](ComputePass& p) { p.StackKappaSigmaZero(kOut, iterations, kappa); };
}
std::function<void(ComputePass&)> KappaMedianZero(int iterations, float kappa) {
  return [=](ComputePass& p) { p.StackKappaSigmaMedianZero(kOut, iterations, kappa); };
}
std::function<void(ComputePass&)> KappaMotion(int iterations, float kappa) {
  return [=](ComputePass& p) { p.StackKappaSigmaMotion(kOut, iterations, kappa); };
}
std::function<void(ComputePass&)> KappaMedianMotion(int iterations, float kappa) {
  return [=](ComputePass& p) { p.StackKappaSigmaMedianMotion(kOut, iterations, kappa); };
}

// Marks the thread that runs the test body as the main thread before each test, ahead of any use
// of the pass.
class StackingKernelsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::RecordingStatusSink status_;
};

// Images of one value each, stacked as they lie and along no motion (every offset 0), so every
// pixel (inside the border) is the kernel's value of the list.
TEST_F(StackingKernelsTest, UniformImages) {
  // With kappa 1 the first mean is 1100 / 5 = 220, and 1000 lies 780 away, beyond one sigma (about
  // 390). Dropping it leaves a mean of 25, and dropping 10 and 40 next still gives 25. The median
  // form puts the median 30 in place of a rejected value: the means run 220, then 26 with 1000
  // replaced, 28 with 10 and 40 replaced as well, and 30 once 20 goes too. Hence 28 after three
  // passes and 30 after five.
  const std::vector<uint16_t> outlier = {10, 20, 30, 40, 1000};
  // The median of an even count is the upper of the middle two: 30 for 10, 20, 30, 40. The spread
  // is the upper quartile less the lower, 40 - 20 = 20 for the same list, and at least 1. Means
  // drop the fraction: 61 / 3 gives 20. Three values of 65535 add up to 196605, so that case needs
  // a sum wider than 16 bits. Where the spread ignores the mask, the two included images alone
  // would give 10, not 20.
  const std::vector<UniformCase> cases = {
      {"median of four", MedianZero, {10, 20, 30, 40}, {}, 30, false},
      {"median of three", MedianZero, {30, 10, 20}, {}, 20, false},
      {"median skips 0 and 1", MedianZero, {0, 1, 57, 1}, {}, 57, false},
      {"median of nothing usable", MedianZero, {0, 1, 1, 0}, {}, 0, false},
      {"median without the excluded image", MedianZero, {10, 20, 30, 40}, {1, 1, 1, 0}, 20, false},
      {"median of two is the upper", MedianZero, {90, 80}, {}, 90, false},
      {"maximum", MaxZero, {3, 9, 2}, {}, 9, false},
      {"maximum without the excluded image", MaxZero, {3, 9, 2}, {1, 0, 1}, 3, false},
      {"maximum counts 0 and 1", MaxZero, {0, 1}, {}, 1, false},
      {"maximum of no image", MaxZero, {3, 9}, {0, 0}, 0, false},
      {"mean truncates", AverageZero, {10, 20, 31}, {}, 20, false},
      {"mean skips 0 and 1", AverageZero, {0, 1, 1, 7}, {}, 7, false},
      {"mean of full values", AverageZero, {65535, 65535, 65535}, {}, 65535, false},
      {"mean without the excluded image", AverageZero, {10, 20, 60}, {1, 1, 0}, 15, false},
      {"mean of nothing", AverageZero, {0, 1}, {}, 0, false},
      {"spread of equal values", SpreadZero, {100, 100, 100, 100}, {}, 1, false},
      {"spread of four", SpreadZero, {40, 10, 30, 20}, {}, 20, false},
      {"spread ignores the mask", SpreadZero, {10, 20, 30, 40}, {0, 0, 1, 1}, 20, false},
      {"spread of two", SpreadZero, {10, 12}, {}, 2, false},
      {"spread below 2 is 1", SpreadZero, {10, 11}, {}, 1, false},
      {"spread of one usable value", SpreadZero, {0, 1, 50}, {}, 1, false},
      {"kappa-sigma, one pass is the mean", KappaZero(1, 2.0f), {10, 20, 31}, {}, 20, false},
      {"kappa-sigma drops an outlier", KappaZero(5, 1.0f), outlier, {}, 25, false},
      {"kappa-sigma first pass only", KappaZero(1, 1.0f), outlier, {}, 220, false},
      {"kappa-sigma without the excluded image", KappaZero(1, 1.0f), {10, 20, 31}, {1, 1, 0}, 15, false},
      {"median kappa-sigma replaces the outlier", KappaMedianZero(5, 1.0f), outlier, {}, 30, false},
      {"median kappa-sigma after three passes", KappaMedianZero(3, 1.0f), outlier, {}, 28, false},
      {"median kappa-sigma of one value", KappaMedianZero(4, 1.0f), {77}, {}, 77, false},
      {"median kappa-sigma of no value", KappaMedianZero(4, 1.0f), {77, 78}, {0, 0}, 0, false},
      {"median along no motion", MedianMotion, {10, 20, 30, 40}, {}, 30, true},
      {"median along no motion skips 0 and 1", MedianMotion, {0, 1, 57}, {}, 57, true},
      {"median along no motion without the excluded image", MedianMotion, {10, 20, 30, 40}, {0, 1, 1, 1}, 30, true},
      {"maximum along no motion: the excluded image has no offsets", MaxMotion, {3, 9, 2}, {1, 0, 1}, 3, false},
      {"maximum along no motion", MaxMotion, {3, 9, 2}, {}, 9, false},
      {"mean along no motion", AverageMotion, {0, 0, 9, 10}, {}, 9, true},
      {"mean along no motion without the excluded image", AverageMotion, {10, 20, 60}, {1, 1, 0}, 15, true},
      {"kappa-sigma along no motion keeps 0", KappaMotion(1, 2.0f), {0, 0, 9}, {}, 3, true},
      {"kappa-sigma along no motion drops an outlier", KappaMotion(5, 1.0f), outlier, {}, 25, true},
      {"median kappa-sigma along no motion", KappaMedianMotion(5, 1.0f), outlier, {}, 30, true},
      {"median kappa-sigma along no motion, one value", KappaMedianMotion(5, 1.0f), {5, 6}, {1, 0}, 5, true},
  };
  // Large enough to leave an inside once 11 pixels go on every side: columns 11 to 17 and rows 11
  // to 14. The sides differ, so a mix-up of width and height shows.
  constexpr int kW = 29, kH = 26;
  for (const UniformCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new set for each case, so that no mask, motion or output carries over from the one before.
    StackTestSet set(kW, kH, static_cast<int>(c.values.size()));
    set.FillUniform(c.values);
    ComputePass& pass = set.Pass();
    // Null stands for no mask, which the table expects to include every image.
    pass.SetImageMask(c.mask.empty() ? nullptr : c.mask.data());
    // Set for the stacks without motion too; their expected values do not depend on it.
    pass.SetMotionParameters(0, 0, 0, 0);
    c.launch(pass);
    // Checked before the layer is read, so a failed launch is reported as such and not as wrong
    // pixels.
    ASSERT_EQ(pass.GetError(), COMPUTE_OK);
    const std::vector<uint16_t> out = set.Layer(kOut);
    ASSERT_EQ(out.size(), static_cast<size_t>(kW * kH));
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // Columns 0 to 10 and 18 to 28, rows 0 to 10 and 15 to 25.
        const bool inBorder = x <= 10 || y <= 10 || x >= kW - 11 || y >= kH - 11;
        const uint16_t expected = c.border && inBorder ? 0 : c.expected;
        ASSERT_EQ(out[static_cast<size_t>(y * kW + x)], expected) << "pixel " << x << ", " << y;
      }
    }
  }
}

// The 3 x 3 spread: per image the minimum and maximum around the pixel, both taken when the maximum
// is above 1; the outermost pixels are 1.
TEST_F(StackingKernelsTest, Spread9OfNeighbourhoodExtremes) {
  StackTestSet set(5, 5, 3);
  // Each bright pixel reaches only the 3 x 3 neighbourhoods that hold it: the 50 at (3, 3) and the
  // 30 at (1, 2) are both seen from (2, 2), but only one of them from (1, 1), (2, 1) or (3, 3).
  set.Fill([](int k, int x, int y) -> uint16_t {
    if (k == 0) return x == 3 && y == 3 ? 50 : 10;
    if (k == 1) return x == 1 && y == 2 ? 30 : 20;
    return 1;  // never above 1: takes no part
  });
  set.Pass().StackSpread9Zero(kOut);
  ASSERT_EQ(set.Pass().GetError(), COMPUTE_OK);
  struct Expect {
    int x, y;
    uint16_t value;
  };
  // (2, 2): {10, 50} and {20, 30} -> q1 = 20, q3 = 50. (1, 1): {10, 10}, {20, 30} -> 30 - 10.
  // (3, 3): {10, 50}, {20, 20} -> 50 - 20. (2, 1): {10, 10}, {20, 30} -> 20. Edges: 1.
  const Expect expects[] = {{2, 2, 30}, {1, 1, 20}, {3, 3, 30}, {2, 1, 20}, {0, 2, 1}, {4, 4, 1}, {2, 0, 1}, {2, 4, 1}};
  // EXPECT rather than ASSERT, so one wrong pixel does not hide the results at the others.
  for (const Expect& e : expects) EXPECT_EQ(set.LayerAt(kOut, e.x, e.y), e.value) << e.x << ", " << e.y;
}

}  // namespace
