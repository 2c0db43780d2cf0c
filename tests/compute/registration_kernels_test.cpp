// The registration kernels on processor slices, run through the image object's layer transform
// and plate-solution launch, and their samplers.
#include "compute/registration_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/kernel_table.h"
#include "compute/lanczos_resampling.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/image_harness.h"

namespace {

using testsupport::ImageHarness;

constexpr int kRegW = 24, kRegH = 18;

// A smooth ramp, for mappings whose source positions miss the pixel centres by rounding.
std::vector<uint16_t> Ramp() {
  std::vector<uint16_t> image(kRegW * kRegH);
  for (int y = 0; y < kRegH; ++y) {
    for (int x = 0; x < kRegW; ++x) image[y * kRegW + x] = static_cast<uint16_t>(1000 + 90 * x + 37 * y);
  }
  return image;
}

std::vector<uint16_t> Pattern() {
  std::vector<uint16_t> image(kRegW * kRegH);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint16_t>((i * 2654435761u) % 50000 + 1000);
  return image;
}

class RegistrationKernelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    FillLanczosTable(table_.data(), 3, kLanczosTableLength);
  }

  // Transforms `source` with the method (and grid) and returns the output layer.
  std::vector<uint16_t> Transform(const std::vector<uint16_t>& source, int32_t method, double sx, double sy,
                                  double angle, const DISTORTION_GRID* grid = nullptr) {
    ImageHarness h(kRegW, kRegH);
    CImgData& image = h.image();
    image.GetComputePass()->SetLayerPixels(&h.context(), 30, source.data());
    TRANSFORM_OPTIONS options;
    options.distortion = grid;
    options.interpolationTable = table_.data();
    options.tableLength = kLanczosTableLength;
    options.cpuSlices = 3;
    image.TransformLayer(method, 30, 31, kRegW, kRegH, sx, sy, angle, kLanczosDampingThreshold, options);
    EXPECT_EQ(image.GetComputePass()->GetError(), COMPUTE_OK);
    const ComputeLayer* out = image.GetComputePass()->FindLayer(&h.context(), 31, false, nullptr);
    return std::vector<uint16_t>(out->m_pPixels, out->m_pPixels + source.size());
  }

  std::vector<float> table_ = std::vector<float>(kLanczosTableLength);
};

TEST_F(RegistrationKernelsTest, IdentityReproducesTheInput) {
  const auto source = Pattern();
  EXPECT_EQ(Transform(source, TRANSFORM_BILINEAR, 0, 0, 0), source);
  const auto lanczos = Transform(source, TRANSFORM_LANCZOS3, 0, 0, 0);
  for (size_t i = 0; i < source.size(); ++i) ASSERT_NEAR(lanczos[i], source[i], 1) << i;
  // The bicubic member writes 0 within 2 pixels of every edge and the pixel itself inside.
  const auto bicubic = Transform(source, TRANSFORM_BICUBIC, 0, 0, 0);
  for (int y = 0; y < kRegH; ++y) {
    for (int x = 0; x < kRegW; ++x) {
      const bool inside = x >= 2 && x <= kRegW - 3 && y >= 2 && y <= kRegH - 3;
      ASSERT_EQ(bicubic[y * kRegW + x], inside ? source[y * kRegW + x] : 0) << x << ", " << y;
    }
  }
}

TEST_F(RegistrationKernelsTest, HalfPixelShiftAveragesColumns) {
  const auto source = Pattern();
  const auto out = Transform(source, TRANSFORM_BILINEAR, 0.5, 0, 0);
  for (int y = 0; y < kRegH; ++y) {
    for (int x = 0; x + 1 < kRegW; ++x) {
      const double mean = 0.5 * source[y * kRegW + x] + 0.5 * source[y * kRegW + x + 1];
      ASSERT_EQ(out[y * kRegW + x], static_cast<uint16_t>(mean)) << x << ", " << y;
    }
    ASSERT_EQ(out[y * kRegW + kRegW - 1], source[y * kRegW + kRegW - 1] / 2);  // fades over the last pixel
  }
}

// A half turn about the centre (12, 9) takes output (x, y) from (24 - x, 18 - y).
TEST_F(RegistrationKernelsTest, HalfTurnAboutTheCentre) {
  const auto source = Ramp();
  for (int32_t method : {TRANSFORM_BILINEAR, TRANSFORM_LANCZOS3}) {
    const auto out = Transform(source, method, 0, 0, std::numbers::pi);
    for (int y = 1; y < kRegH; ++y) {
      for (int x = 1; x < kRegW; ++x) {
        ASSERT_NEAR(out[y * kRegW + x], source[(kRegH - y) * kRegW + (kRegW - x)], 1) << method << " at " << x << ", " << y;
      }
    }
  }
}

// The grid adds the offset of the nearest node: with step 4, columns 0 and 1 use node 0 and
// columns 2 to 5 node 1, which moves the source two pixels to the right.
TEST_F(RegistrationKernelsTest, DistortionGridAddsTheNearestNode) {
  const auto source = Pattern();
  const int nx = kRegW / 4 + 1, ny = kRegH / 4 + 1;
  std::vector<float> dx(nx * ny, 0.0f), dy(nx * ny, 0.0f);
  for (int j = 0; j < ny; ++j) dx[j * nx + 1] = 2.0f;
  dy[2 * nx + 0] = 1.0f;  // rows 6 to 9 of columns 0 and 1 come from one row lower
  const DISTORTION_GRID grid{dx.data(), dy.data(), nx, ny, 4};
  for (int32_t method : {TRANSFORM_BILINEAR, TRANSFORM_LANCZOS3}) {
    const auto out = Transform(source, method, 0, 0, 0, &grid);
    const struct {
      int x, y, fromX, fromY;
    } cases[] = {{1, 3, 1, 3}, {2, 3, 4, 3}, {5, 12, 7, 12}, {6, 12, 6, 12}, {1, 6, 1, 7}, {1, 10, 1, 10}};
    for (const auto& c : cases) {
      EXPECT_NEAR(out[c.y * kRegW + c.x], source[c.fromY * kRegW + c.fromX], 1) << method << " at " << c.x << ", " << c.y;
    }
  }
}

// A coordinate grid that maps every pixel onto itself copies the image; with the flip flag the
// source moves one pixel up and left.
TEST_F(RegistrationKernelsTest, CoordinateGridWithAndWithoutFlip) {
  const auto source = Pattern();
  constexpr int step = 5, gw = kRegW / step + 1, gh = kRegH / step + 1;
  std::vector<float> gx(gw * gh), gy(gw * gh);
  for (int j = 0; j < gh; ++j) {
    for (int i = 0; i < gw; ++i) {
      gx[j * gw + i] = static_cast<float>(i * step);
      gy[j * gw + i] = static_cast<float>(j * step);
    }
  }
  for (bool flip : {false, true}) {
    ImageHarness h(kRegW, kRegH);
    CImgData& image = h.image();
    image.GetComputePass()->SetLayerPixels(&h.context(), 30, source.data());
    WCS_ALIGN_PARAMS params;
    params.gridX = gx.data();
    params.gridY = gy.data();
    params.gx = gw;
    params.gy = gh;
    params.gridStep = step;
    params.flip = flip;
    params.kernelId = k_align_wcs_bilinear;
    params.table = table_.data();
    params.tableLength = kLanczosTableLength;
    image.RunWcsAlignKernel(30, 31, kRegW, kRegH, 0.3f, params);
    ASSERT_EQ(image.GetComputePass()->GetError(), COMPUTE_OK);
    const uint16_t* out = image.GetComputePass()->FindLayer(&h.context(), 31, false, nullptr)->m_pPixels;
    // Inside the last full grid cell (x, y < 20, 15) the grid is exact up to the rounding of x / 5.
    for (int y = 1; y < 15; ++y) {
      for (int x = 1; x < 20; ++x) {
        const int fx = flip ? x - 1 : x, fy = flip ? y - 1 : y;
        ASSERT_NEAR(out[y * kRegW + x], source[fy * kRegW + fx], 1) << flip << " at " << x << ", " << y;
      }
    }
  }
}

TEST(RegistrationSamplers, BilinearEdges) {
  const std::vector<uint16_t> row = {100, 300, 500, 700};
  const struct {
    double x, expected;
  } cases[] = {{1.25, 350}, {-0.5, 0.5 * 100 * 3 - 0.5 * 300}, {-1.5, -50}, {-2.0, 0}, {3.5, 350}, {4.0, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SampleBilinearU16(row.data(), 4, 1, c.x, 0), c.expected) << c.x;
}

TEST(RegistrationSamplers, GridPlanesAndClamp) {
  const std::vector<float> px = {0, 10, 20, 30}, py = {5, 5, 7, 7};  // 2 x 2 grid
  double ox = 0, oy = 0;
  SampleFloatPlanesBilinear(px.data(), py.data(), 2, 2, 4, ox, 2.0f, 2.0f, oy);
  EXPECT_DOUBLE_EQ(ox, 15.0);
  EXPECT_DOUBLE_EQ(oy, 6.0);
}

}  // namespace
