// The streak-search images (kernels 47 and 48) on processor slices.
#include "compute/streak_kernels.h"

#include <gtest/gtest.h>

#include <vector>

#include "compute/kernel_table.h"
#include "support/stack_test_set.h"

namespace {

using testsupport::StackTestSet;

constexpr int kStreakW = 9, kStreakH = 8;

// Kernel 47 over image 0 of a one-image set with uniform median and spread layers.
std::vector<uint16_t> StreakImage1(uint16_t frame, uint16_t median, uint16_t spread, float factor) {
  StackTestSet set(kStreakW, kStreakH, 1);
  set.FillUniform({frame});
  set.SetLayer(3, std::vector<uint16_t>(kStreakW * kStreakH, median));
  set.SetLayer(14, std::vector<uint16_t>(kStreakW * kStreakH, spread));
  // None of the expected values is 777, so a kernel that leaves its output unwritten fails the
  // comparison.
  set.SetLayer(25, std::vector<uint16_t>(kStreakW * kStreakH, 777));
  ComputePass& pass = set.Pass();
  pass.SetKernel(k_streak_img1);
  pass.AddGlobalBufferArg();
  // Arguments go by position: output 25, then median 3 and spread 14, then width, height, image
  // index and factor.
  for (int32_t id : {25, 3, 14}) pass.AddLayerArg(pass.FindLayer(&set.Context(), id, false, nullptr));
  pass.AddIntArg(kStreakW);
  pass.AddIntArg(kStreakH);
  pass.AddIntArg(0);
  pass.AddFloatArg(factor);
  pass.Run();
  pass.ClearArgs();
  EXPECT_EQ(pass.GetError(), COMPUTE_OK);
  return set.Layer(25);
}

TEST(StreakKernels, SignificanceOfOneFrame) {
  struct Case {
    const char* name;
    uint16_t frame, median, spread;
    float factor;
    uint16_t expected;
  };
  // The expected value is the excess over the median divided by spread times factor and cut to a
  // whole number. When that product is 0 the excess is kept as it is, 1100 - 100 = 1000; 59900 /
  // 0.25 = 239600 is capped at 65535.
  const Case cases[] = {
      {"below the median", 90, 100, 5, 2.0f, 0},
      {"at the median", 100, 100, 5, 2.0f, 0},
      {"quotient truncated", 1100, 100, 30, 1.5f, 22},  // 1000 / 45
      {"zero spread", 1100, 100, 0, 1.5f, 1000},
      {"zero factor", 1100, 100, 30, 0.0f, 1000},
      {"bright over a small spread saturates", 60000, 100, 1, 0.25f, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StreakImage1(c.frame, c.median, c.spread, c.factor), std::vector<uint16_t>(kStreakW * kStreakH, c.expected));
  }
}

std::vector<uint16_t> StreakImage2(const std::vector<uint16_t>& input) {
  StackTestSet set(kStreakW, kStreakH, 1);
  set.SetLayer(25, input);
  set.Pass().StreakImage2(25, 26);
  EXPECT_EQ(set.Pass().GetError(), COMPUTE_OK);
  return set.Layer(26);
}

TEST(StreakKernels, WindowSumNeedsThreeNonZeroValues) {
  std::vector<uint16_t> in(kStreakW * kStreakH, 0);
  in[3 * kStreakW + 3] = 500;
  in[4 * kStreakW + 5] = 70;
  // Windows that hold both values would sum to 570, yet two non-zero values are not enough and the
  // result stays 0.
  EXPECT_EQ(StreakImage2(in), std::vector<uint16_t>(kStreakW * kStreakH, 0));
  in[7 * kStreakW + 8] = 9;  // within 3 of (5..8, 4..7) only
  const auto out = StreakImage2(in);
  // The 7 x 7 window around (5, 4) spans x 2 to 8 and y 1 to 7, which takes in all three: 500 + 70
  // + 9.
  EXPECT_EQ(out[4 * kStreakW + 5], 579);
  EXPECT_EQ(out[6 * kStreakW + 6], 579);
  EXPECT_EQ(out[0], 0);           // sees only the 500
  EXPECT_EQ(out[7 * kStreakW + 2], 0);  // sees only the 70
}

TEST(StreakKernels, WindowSumSaturates) {
  // Even a corner window, cut to 4 x 4, sums to 640000, so the limit applies at every pixel.
  const auto out = StreakImage2(std::vector<uint16_t>(kStreakW * kStreakH, 40000));
  EXPECT_EQ(out, std::vector<uint16_t>(kStreakW * kStreakH, 65535));
}

}  // namespace
