// Calibration and background flattening of one frame through the image object, on the processor
// kernels: dark, flat, gain and offset, then the smoothing passes and the copy back into the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/image_harness.h"

namespace {

using testsupport::ImageHarness;

constexpr int kW = 16, kH = 12;
constexpr int32_t kFlatLayer = 1000;
constexpr int32_t kNoFlatLayer = 16;

class ImgDataCalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    CImgData& image = h_.image();
    image.SetSize(kW, kH);
    image.SetPixels(Plane(0));
    image.AllocFrameTable(2);
    for (int k = 0; k < 2; ++k) {
      std::fill_n(Plane(k), kW * kH, static_cast<uint16_t>(1200 + k * 1000));
      image.GetFrameTable()[k] = {Plane(k), 60.0 * k, 0.0, 0.0, 0.0};
    }
    SetLayer(kLayerCalibrationDark, 200);
  }
  uint16_t* Plane(int k) { return h_.context().GetHostBuffer() + static_cast<size_t>(kW) * kH * k; }
  void SetLayer(int32_t id, uint16_t value) {
    const std::vector<uint16_t> pixels(static_cast<size_t>(kW) * kH, value);
    h_.image().GetComputePass()->SetLayerPixels(&h_.context(), id, pixels.data());
  }
  static uint16_t At(const uint16_t* p, int x, int y) { return p[static_cast<size_t>(y) * kW + x]; }

  ImageHarness h_{kW, kH, 2};
};

TEST_F(ImgDataCalibrationTest, CalibratesTheFrameAndCopiesItBack) {
  SetLayer(kFlatLayer, 4);
  // (2200 - 200 x 1.0) / 4 x 2 = 1000, x 1.5 + 7 = 1507; frame 0 is left alone.
  ComputeLayer* result =
      h_.image().RunCalibrationSmoothing(false, 1, 1, kFlatLayer, 5, 1.5f, 7.0f, 1.0, 2.0, 0, 50.0, 1000.0f);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(At(result->m_pPixels, 3, 4), 1507);
  EXPECT_EQ(At(Plane(1), 3, 4), 1507);
  EXPECT_EQ(At(Plane(0), 3, 4), 1200);
}

TEST_F(ImgDataCalibrationTest, WithoutAFlatLayerOnlyTheMasterIsApplied) {
  h_.image().RunCalibrationSmoothing(false, 0, 1, kNoFlatLayer, 5, 1.0f, 0.0f, 1.0, 2.0, 0, 50.0, 1000.0f);
  EXPECT_EQ(At(Plane(0), 8, 6), 1000);
}

TEST_F(ImgDataCalibrationTest, SmoothingFlattensToTheTargetAndKeepInPassLeavesTheFrame) {
  // A uniform calibrated frame is its own background: the last pass scales it to the target
  // inside the window's border; the border keeps the background estimate's input.
  ComputeLayer* result =
      h_.image().RunCalibrationSmoothing(true, 1, 1, kNoFlatLayer, 3, 1.0f, 0.0f, 1.0, 1.0, 2, 50.0, 500.0f);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(At(result->m_pPixels, 7, 5), 500);
  EXPECT_EQ(At(result->m_pPixels, 0, 5), 2000);
  EXPECT_EQ(At(Plane(1), 7, 5), 2200);  // kept in the pass
}

}  // namespace
