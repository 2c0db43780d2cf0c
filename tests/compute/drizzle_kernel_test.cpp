// The drizzle kernel on processor slices, run through the image object's launcher: the drop of an
// identity and of a shifted grid, the mean and the median over images, the dropped faint images,
// scale 2, a half-turned image, and the median of the counted values.
#include "compute/drizzle_kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/kernel_table.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/image_harness.h"

namespace {

using testsupport::ImageHarness;

constexpr int kDzW = 20, kDzH = 15, kDzStep = 5;
constexpr int kDzOutLayer = 50;

// Grid position (in the image) of output position (u, v), for the nodes every kDzStep pixels.
using GridMap = std::function<void(double u, double v, double* x, double* y)>;

struct DrizzleCase {
  std::vector<std::vector<uint16_t>> images;  // kDzW x kDzH each
  std::vector<GridMap> maps;                  // one per image
  std::vector<int32_t> flip, include;
  int scale = 1;
  int method = 0;
  float factor = 1;
};

std::vector<uint16_t> PatternImage(unsigned seed) {
  std::vector<uint16_t> image(kDzW * kDzH);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint16_t>((i * 2654435761u + seed * 97) % 30000 + 100);
  return image;
}

GridMap Shifted(double dx, double dy) {
  return [dx, dy](double u, double v, double* x, double* y) {
    *x = u + dx;
    *y = v + dy;
  };
}

// Runs kernel 32 over the images and returns the scale W x scale H output.
std::vector<uint16_t> RunDrizzle(const DrizzleCase& c) {
  const int n = static_cast<int>(c.images.size());
  ImageHarness h(kDzW, kDzH, n);
  for (int k = 0; k < n; ++k) {
    std::memcpy(h.context().GetHostBuffer() + static_cast<size_t>(k) * kDzW * kDzH, c.images[k].data(),
                c.images[k].size() * 2);
  }
  const int gw = c.scale * kDzW / kDzStep + 1, gh = c.scale * kDzH / kDzStep + 1;
  std::vector<float> gx(static_cast<size_t>(n) * gw * gh), gy(gx.size());
  for (int k = 0; k < n; ++k) {
    for (int r = 0; r < gh; ++r) {
      for (int col = 0; col < gw; ++col) {
        double x = 0, y = 0;
        // Node (col, r) stands for output pixel (5 col, 5 r), that is reference pixel / scale.
        c.maps[k](static_cast<double>(kDzStep) * col / c.scale, static_cast<double>(kDzStep) * r / c.scale, &x, &y);
        const size_t node = static_cast<size_t>(k) * gw * gh + static_cast<size_t>(r) * gw + col;
        gx[node] = static_cast<float>(x);
        gy[node] = static_cast<float>(y);
      }
    }
  }
  CImgData& image = h.image();
  ComputePass* pass = image.GetComputePass();
  pass->InsertLayer(CreateLayer(&h.context(), c.scale * kDzW, c.scale * kDzH, nullptr, false), kDzOutLayer);
  DRIZZLE_PARAMS params;
  params.gridX = gx.data();
  params.gridY = gy.data();
  params.gx = gw;
  params.gy = gh;
  params.gridStep = kDzStep;
  params.frameValues1 = c.flip.data();
  params.frameValues2 = c.include.data();
  params.cpuSlices = 3;
  EXPECT_TRUE(image.RunDrizzleKernel(kDzOutLayer, kDzW, kDzH, c.scale, c.method, c.factor, params));
  EXPECT_EQ(pass->GetError(), COMPUTE_OK);
  const ComputeLayer* out = pass->FindLayer(&h.context(), kDzOutLayer, false, nullptr);
  const size_t size = static_cast<size_t>(c.scale) * c.scale * kDzW * kDzH;
  return std::vector<uint16_t>(out->m_pPixels, out->m_pPixels + size);
}

uint16_t At(const std::vector<uint16_t>& image, int x, int y, int width = kDzW) {
  return image[static_cast<size_t>(y) * width + x];
}

class DrizzleKernelTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
};

TEST_F(DrizzleKernelTest, IdentityGridTakesTheNextPixelWhole) {
  DrizzleCase c;
  c.images = {PatternImage(1), PatternImage(2)};
  c.maps = {Shifted(0, 0), Shifted(0, 0)};
  c.flip = {0, 0};
  c.include = {1, 1};
  const auto mean = RunDrizzle(c);
  c.method = 1;
  const auto median = RunDrizzle(c);
  for (int y = 0; y < kDzH; ++y) {
    for (int x = 0; x < kDzW; ++x) {
      // The last column and row take pixels outside the image.
      const bool inside = x + 1 < kDzW && y + 1 < kDzH;
      const int a = inside ? At(c.images[0], x + 1, y + 1) : 0, b = inside ? At(c.images[1], x + 1, y + 1) : 0;
      ASSERT_EQ(At(mean, x, y), (a + b) / 2) << x << ", " << y;
      ASSERT_EQ(At(median, x, y), (a + b) / 2) << x << ", " << y;
    }
  }
}

TEST_F(DrizzleKernelTest, MeanAndMedianOverImagesLeaveOutFaintAndExcludedOnes) {
  const struct {
    std::vector<uint16_t> values;  // every pixel of each image
    std::vector<int32_t> include;
    int method;
    float factor;
    uint16_t expected;
  } cases[] = {
      {{100, 200, 900}, {1, 1, 1}, 0, 1.0f, 400},
      {{100, 200, 900}, {1, 1, 1}, 1, 1.0f, 200},
      {{100, 200, 900}, {1, 0, 1}, 0, 1.0f, 500},
      {{100, 200, 900, 1000}, {1, 1, 1, 1}, 1, 1.0f, 550},  // even count: mean of the middle two
      {{1, 300}, {1, 1}, 0, 1.0f, 300},                      // a drop below 2 counts is left out
      {{1, 300}, {1, 1}, 1, 1.0f, 300},
      {{100, 200}, {0, 0}, 0, 1.0f, 0},                      // nothing included
      {{100, 200}, {0, 0}, 1, 1.0f, 0},
      {{100, 300}, {1, 1}, 0, 0.5f, 50},                     // factor^2 on every contribution
      {{60000, 65535}, {1, 1}, 0, 2.0f, 65535},              // clamped
  };
  for (const auto& k : cases) {
    DrizzleCase c;
    for (uint16_t v : k.values) {
      c.images.emplace_back(kDzW * kDzH, v);
      c.maps.push_back(Shifted(0, 0));
      c.flip.push_back(0);
    }
    c.include = k.include;
    c.method = k.method;
    c.factor = k.factor;
    const auto out = RunDrizzle(c);
    EXPECT_EQ(At(out, 7, 6), k.expected) << k.values.size() << " images, method " << k.method;
  }
}

TEST_F(DrizzleKernelTest, FractionalShiftSplitsTheDropByArea) {
  DrizzleCase c;
  c.images = {PatternImage(3)};
  c.maps = {Shifted(0.25, -0.5)};
  c.flip = {0};
  c.include = {1};
  const auto out = RunDrizzle(c);
  for (int y = 2; y < kDzH - 3; ++y) {
    for (int x = 2; x < kDzW - 3; ++x) {
      // Box [x + 0.25, x + 1.25] x [y - 0.5, y + 0.5]: pixel columns x + 1 (0.75) and x + 2 (0.25),
      // rows y (0.5) and y + 1 (0.5).
      const double expected = 0.75 * 0.5 * At(c.images[0], x + 1, y) + 0.25 * 0.5 * At(c.images[0], x + 2, y) +
                              0.75 * 0.5 * At(c.images[0], x + 1, y + 1) +
                              0.25 * 0.5 * At(c.images[0], x + 2, y + 1);
      ASSERT_NEAR(At(out, x, y), expected, 1.0) << x << ", " << y;
    }
  }
}

TEST_F(DrizzleKernelTest, ScaleTwoKeepsTheLevelOnFourTimesThePixels) {
  DrizzleCase c;
  c.images = {PatternImage(4)};
  c.maps = {Shifted(0, 0)};
  c.flip = {0};
  c.include = {1};
  c.scale = 2;
  const auto out = RunDrizzle(c);
  ASSERT_EQ(out.size(), static_cast<size_t>(4 * kDzW * kDzH));
  for (int y = 0; y < 2 * kDzH - 2; ++y) {
    for (int x = 0; x < 2 * kDzW - 2; ++x) {
      // Output pixel x covers image coordinates [x / 2, x / 2 + 0.5]: one quarter of input pixel
      // x / 2 + 1, the mean giving its value.
      ASSERT_EQ(At(out, x, y, 2 * kDzW), At(c.images[0], x / 2 + 1, y / 2 + 1)) << x << ", " << y;
    }
  }
}

TEST_F(DrizzleKernelTest, HalfTurnedImageLandsWhereTheUnturnedOneDoes) {
  // The same sky, once as it is and once turned by 180 degrees: pixel (i, j) of the turned image is
  // pixel (W - 1 - i, H - 1 - j) of the other.
  const auto sky = PatternImage(5);
  std::vector<uint16_t> turned(sky.size());
  for (int j = 0; j < kDzH; ++j) {
    for (int i = 0; i < kDzW; ++i) turned[j * kDzW + i] = At(sky, kDzW - 1 - i, kDzH - 1 - j);
  }
  DrizzleCase plain;
  plain.images = {sky};
  plain.maps = {Shifted(0, 0)};
  plain.flip = {0};
  plain.include = {1};
  DrizzleCase flipped;
  flipped.images = {turned};
  flipped.maps = {[](double u, double v, double* x, double* y) {
    *x = kDzW - 1 - u;
    *y = kDzH - 1 - v;
  }};
  flipped.flip = {1};
  flipped.include = {1};
  const auto a = RunDrizzle(plain), b = RunDrizzle(flipped);
  for (int y = 0; y < kDzH - 1; ++y) {
    for (int x = 0; x < kDzW - 1; ++x) ASSERT_EQ(At(b, x, y), At(a, x, y)) << x << ", " << y;
  }
}

TEST(DrizzleMedianTest, CountsOfValues) {
  const struct {
    std::vector<uint16_t> values;
    uint16_t median;
  } cases[] = {{{}, 0}, {{7}, 7}, {{9, 3}, 6}, {{65535, 65534}, 65534}, {{5, 1, 3}, 3}, {{8, 2, 6, 4}, 5}};
  for (auto c : cases) EXPECT_EQ(DrizzleMedian(c.values), c.median) << c.values.size();
}

TEST(DrizzleKernelTable, KernelThirtyTwoIsRegistered) {
  EXPECT_EQ(k_align_wcs_drizzle, 32);
  EXPECT_NE(FindCpuKernel(k_align_wcs_drizzle), nullptr);
}

}  // namespace
