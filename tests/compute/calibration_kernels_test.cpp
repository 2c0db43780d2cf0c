// The processor calibration kernels: dark, flat, gain and offset (kernel 12) and the background
// smoothing passes (kernel 13), through the compute pass's launchers.
#include "compute/calibration_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "compute/compute_pass.h"
#include "support/stack_test_set.h"

namespace {

using testsupport::StackTestSet;

constexpr int32_t kFlatLayer = 1001;
constexpr int32_t kSmoothOutput = 19;

struct PreSmoothCase {
  const char* name;
  uint16_t image, master, flat;
  bool masterPresent, flatPresent;
  float factor, flatMean, gain, offset;
  uint16_t expected;
};

TEST(CalibrationKernels, PreSmoothAppliesDarkFlatGainAndOffset) {
  const PreSmoothCase cases[] = {
      {"nothing to apply copies", 1234, 500, 2000, false, false, 1.0f, 1000.0f, 1.0f, 0.0f, 1234},
      {"dark subtracted", 1000, 200, 0, true, false, 1.0f, 0.0f, 1.0f, 0.0f, 800},
      {"dark scaled by the factor", 1000, 200, 0, true, false, 0.5f, 0.0f, 1.0f, 0.0f, 900},
      {"flat to its mean", 1000, 0, 2000, false, true, 1.0f, 1000.0f, 1.0f, 0.0f, 500},
      {"result truncated", 1000, 0, 3000, false, true, 1.0f, 1000.0f, 1.0f, 0.0f, 333},
      {"zero flat pixel left unflattened", 1000, 0, 0, false, true, 1.0f, 1000.0f, 1.0f, 0.0f, 1000},
      {"dark, flat, gain and offset", 1000, 200, 2000, true, true, 1.0f, 1000.0f, 1.5f, 100.0f, 700},
      {"below zero clamped", 100, 200, 0, true, false, 1.0f, 0.0f, 1.5f, 100.0f, 0},
      {"above 65535 clamped", 60000, 0, 0, false, false, 1.0f, 0.0f, 1.5f, 0.0f, 65535},
  };
  for (const PreSmoothCase& c : cases) {
    StackTestSet set(6, 5, 2);
    // Image 1 is calibrated; image 0 must not leak into the result.
    set.Fill([&](int k, int, int) { return k == 1 ? c.image : uint16_t{7}; });
    set.SetLayer(kLayerCalibrationDark, std::vector<uint16_t>(30, c.master));
    set.SetLayer(kFlatLayer, std::vector<uint16_t>(30, c.flat));
    ComputePass& pass = set.Pass();
    pass.SetDarkPresent(c.masterPresent);
    pass.SetFlatPresent(c.flatPresent);
    pass.SetCalScale(c.factor);
    pass.SetFlatLevel(c.flatMean);
    pass.SetNormScale(c.gain);
    pass.SetPedestal(c.offset);
    pass.SetFrameIndex(1);
    pass.CalPreSmooth(kFlatLayer, kLayerCalibrated);
    ASSERT_EQ(pass.GetError(), COMPUTE_OK) << c.name;
    EXPECT_EQ(set.Layer(kLayerCalibrated), std::vector<uint16_t>(30, c.expected)) << c.name;
  }
}

TEST(CalibrationKernels, PreSmoothWithoutItsLayersIgnoresThePresenceFlags) {
  StackTestSet set(6, 5, 1);
  set.FillUniform({1500});
  ComputePass& pass = set.Pass();
  pass.SetDarkPresent(1);
  pass.SetFlatPresent(1);
  pass.SetCalScale(1.0f);
  pass.SetFlatLevel(1000.0f);
  pass.SetNormScale(1.0f);
  pass.SetFrameIndex(0);
  pass.CalPreSmooth(kFlatLayer, kLayerCalibrated);
  EXPECT_EQ(set.Layer(kLayerCalibrated), std::vector<uint16_t>(30, 1500));
}

// A ramp v(x, y) = 3x + 5y + 100: the window values of a row are v - 3(w - k), of a column
// v - 5(w - k), k = 0 .. L - 1, so every statistic is known in closed form.
uint16_t Ramp(int x, int y) { return static_cast<uint16_t>(3 * x + 5 * y + 100); }

struct SmoothCase {
  const char* name;
  int window;    // as passed; at most 50 are used
  int position;  // sorted position of the statistic
  bool mean;
  int half;                 // the border that keeps the copied value
  int (*background)(int v);  // expected value inside the border
};

TEST(CalibrationKernels, SmoothWindowStatisticsAndCopiedBorder) {
  constexpr int kW = 60, kH = 56;
  const SmoothCase cases[] = {
      // Window 60 uses 50 (w = 25): position 10 gives v - 3 x 15 and v - 5 x 15, mean v - 60.
      {"window capped at 50", 60, 10, false, 25, [](int v) { return v - 60; }},
      {"smallest of 5", 5, 0, false, 2, [](int v) { return v - 8; }},
      {"largest of 5", 5, 4, false, 2, [](int v) { return v + 8; }},
      {"median of 3", 3, 1, false, 1, [](int v) { return v; }},
      // Means over 50: row v - 1.5 -> v - 2, column v - 2.5 -> v - 3, (2v - 5) / 2 -> v - 3.
      {"means of 50", 50, 0, true, 25, [](int v) { return v - 3; }},
  };
  for (const SmoothCase& c : cases) {
    StackTestSet set(kW, kH, 1);
    std::vector<uint16_t> work(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) work[static_cast<size_t>(y) * kW + x] = Ramp(x, y);
    }
    set.SetLayer(kLayerCalibrated, std::vector<uint16_t>(work.size(), 9));
    set.SetLayer(kLayerSmoothInput, work);
    set.SetLayer(kSmoothOutput, std::vector<uint16_t>(work.size(), 1));
    ComputePass& pass = set.Pass();
    pass.SetSmoothEnable(1);
    pass.SetSmoothWindow(c.window);
    pass.SetSmoothLimit(c.position);
    pass.SetSmoothPass(c.mean);
    pass.SetSmoothFinal(0);
    pass.SetSmoothLevel(1000.0f);
    pass.CalSmooth(kSmoothOutput);
    ASSERT_EQ(pass.GetError(), COMPUTE_OK) << c.name;
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const bool border = x < c.half || y < c.half || x >= kW - c.half || y >= kH - c.half;
        const int expected = border ? Ramp(x, y) : c.background(Ramp(x, y));
        if (set.LayerAt(kSmoothOutput, x, y) != expected && ++wrong <= 3) {
          ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << set.LayerAt(kSmoothOutput, x, y)
                        << " != " << expected;
        }
      }
    }
  }
}

TEST(CalibrationKernels, LastSmoothPassFlattensToTheTargetLevel) {
  constexpr int kW = 12, kH = 10;
  const struct {
    const char* name;
    uint16_t source, work;
    uint16_t expected;  // inside the border of 1
  } cases[] = {
      {"source over background", 1000, 400, 2500},  // 1000 / 400 x 1000
      {"truncated", 1000, 300, 3333},
      {"clamped at 65535", 30000, 400, 65535},
      {"zero background gives zero", 1000, 0, 0},
  };
  for (const auto& c : cases) {
    StackTestSet set(kW, kH, 1);
    const size_t n = static_cast<size_t>(kW) * kH;
    set.SetLayer(kLayerCalibrated, std::vector<uint16_t>(n, c.source));
    set.SetLayer(kLayerSmoothInput, std::vector<uint16_t>(n, c.work));
    ComputePass& pass = set.Pass();
    pass.SetSmoothEnable(1);
    pass.SetSmoothWindow(3);
    pass.SetSmoothLimit(1);
    pass.SetSmoothPass(0);
    pass.SetSmoothFinal(1);
    pass.SetSmoothLevel(1000.0f);
    pass.CalSmooth(kSmoothOutput);
    EXPECT_EQ(set.LayerAt(kSmoothOutput, 5, 5), c.expected) << c.name;
    EXPECT_EQ(set.LayerAt(kSmoothOutput, 0, 5), c.work) << c.name;  // the border keeps the work pixel
  }
}

TEST(CalibrationKernels, SmoothWithoutSourceFlagWorksOnTheImage) {
  StackTestSet set(8, 8, 2);
  set.Fill([](int k, int x, int) { return static_cast<uint16_t>(k == 1 ? 100 * (x + 1) : 5); });
  set.SetLayer(kLayerSmoothInput, std::vector<uint16_t>(64, 7));
  ComputePass& pass = set.Pass();
  pass.SetSmoothEnable(0);
  pass.SetFrameIndex(1);
  pass.SetSmoothWindow(3);
  pass.SetSmoothLimit(2);  // the largest of three
  pass.SetSmoothPass(0);
  pass.SetSmoothFinal(0);
  pass.CalSmooth(kSmoothOutput);
  // Row statistic 100 (x + 2), column statistic 100 (x + 1): the mean is 100 x + 150.
  EXPECT_EQ(set.LayerAt(kSmoothOutput, 3, 4), 450);
  EXPECT_EQ(set.LayerAt(kSmoothOutput, 0, 4), 100);  // copied from image 1
}

}  // namespace
