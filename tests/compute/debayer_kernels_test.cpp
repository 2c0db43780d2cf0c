// The debayer kernels 37 to 42 on processor slices.
#include "compute/debayer_kernels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "compute/bayer_pattern.h"
#include "compute/kernel_table.h"
#include "compute/vng_gradients.h"
#include "support/debayer_run.h"

namespace {

using testsupport::RunDebayerKernel;

std::vector<uint16_t> ScrambledMosaic(int w, int h, unsigned seed) {
  std::vector<uint16_t> m(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<uint16_t>((i * 2654435761u + seed) % 60000 + 50);
  return m;
}

// A 5 x 3 mosaic: the last column and row have no partner and are ignored; 2 x 1 cells out.
TEST(DebayerKernels, SuperpixelIgnoresTheOddLastColumnAndRow) {
  const std::vector<uint16_t> m = {10, 20, 30, 40, 60000,  //
                                   50, 61, 70, 80, 60000,  //
                                   60000, 60000, 60000, 60000, 60000};
  const auto out = RunDebayerKernel(k_debayer_lum_superpixel, m, 5, 3, kBayerRGGB);
  EXPECT_EQ(out[0][0], 35);  // (10 + 20 + 50 + 61) / 4 = 35.25
  EXPECT_EQ(out[0][1], 55);  // (30 + 40 + 70 + 80) / 4
  for (size_t i = 2; i < out[0].size(); ++i) EXPECT_EQ(out[0][i], 0) << i;
}

TEST(DebayerKernels, SuperpixelColoursAverageEachColourOfTheCell) {
  struct Case {
    int kind;
    uint16_t r, g, b;
  };
  // Cell values 100 (even, even), 200 (odd, even), 301 (even, odd), 400 (odd, odd).
  const Case cases[] = {{kBayerRGGB, 100, 250, 400}, {kBayerBGGR, 400, 250, 100}, {kBayerGRGB, 200, 200, 400},
                        {kBayerBGRG, 301, 300, 100}};
  const std::vector<uint16_t> m = {100, 200, 301, 400};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto out = RunDebayerKernel(k_debayer_rgb_superpixel, m, 2, 2, c.kind);
    EXPECT_EQ(out[0][0], c.r);
    EXPECT_EQ(out[1][0], c.g);
    EXPECT_EQ(out[2][0], c.b);
  }
}

// RGGB, 4 x 4, value of pixel i is v[i]:
//   R0  G1  R2  G3
//   G4  B5  G6  B7
//   R8  G9  R10 G11
//   G12 B13 G14 B15
const std::vector<uint16_t> kRggb4x4 = {900, 17, 4000, 250, 33, 7000, 1200, 64, 5000, 88, 310, 2020, 45, 600, 13, 9000};

TEST(DebayerKernels, BilinearAtAGreenPixelUsesItselfForGreen) {
  const auto& v = kRggb4x4;
  // Pixel (1, 0), green: red (0, 0) and (2, 0), blue (1, 1), green itself.
  const double red = (v[0] + v[2]) / 2.0, green = v[1], blue = v[5];
  const auto lum = RunDebayerKernel(k_debayer_lum_bilinear, v, 4, 4, kBayerRGGB);
  EXPECT_EQ(lum[0][1], static_cast<uint16_t>((red + green + blue) / 3));
  const auto rgb = RunDebayerKernel(k_debayer_rgb_bilinear, v, 4, 4, kBayerRGGB);
  EXPECT_EQ(rgb[0][1], static_cast<uint16_t>(red));
  EXPECT_EQ(rgb[1][1], v[1]);
  EXPECT_EQ(rgb[2][1], v[5]);
}

TEST(DebayerKernels, BilinearAtARedPixelAveragesItsFourGreens) {
  const auto& v = kRggb4x4;
  // Pixel (2, 2), red: greens 6, 9, 11, 14; blues 5, 7, 13, 15.
  const double green = (v[6] + v[9] + v[11] + v[14]) / 4.0, blue = (v[5] + v[7] + v[13] + v[15]) / 4.0;
  const auto lum = RunDebayerKernel(k_debayer_lum_bilinear, v, 4, 4, kBayerRGGB);
  EXPECT_EQ(lum[0][10], static_cast<uint16_t>((v[10] + green + blue) / 3));
  const auto rgb = RunDebayerKernel(k_debayer_rgb_bilinear, v, 4, 4, kBayerRGGB);
  EXPECT_EQ(rgb[0][10], v[10]);
  EXPECT_EQ(rgb[1][10], static_cast<uint16_t>(green));
  EXPECT_EQ(rgb[2][10], static_cast<uint16_t>(blue));
}

// All pixels equal: the value everywhere but within 2 pixels of the edges, where positions outside
// the image count as red pixels of value 0.
TEST(DebayerKernels, VngOfAUniformMosaicDiffersOnlyAtTheEdges) {
  const int w = 13, h = 10;
  const std::vector<uint16_t> m(static_cast<size_t>(w) * h, 1000);
  for (int kind = 1; kind <= kBayerKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const auto lum = RunDebayerKernel(k_debayer_lum_vng, m, w, h, kind);
    const auto rgb = RunDebayerKernel(k_debayer_rgb_vng, m, w, h, kind);
    bool edgeDiffers = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        const bool interior = x >= 2 && x < w - 2 && y >= 2 && y < h - 2;
        if (interior) {
          ASSERT_EQ(lum[0][i], 1000) << x << "," << y;
          for (int c = 0; c < 3; ++c) ASSERT_EQ(rgb[static_cast<size_t>(c)][i], 1000) << x << "," << y;
        } else {
          edgeDiffers = edgeDiffers || lum[0][i] != 1000;
        }
      }
    }
    EXPECT_TRUE(edgeDiffers);
  }
}

// Colour VNG of every pixel of a scrambled mosaic, composed from the step functions: position
// colours from the pattern, outside positions red and 0, the centre kept, the other colours offset
// by the difference of their averages.
TEST(DebayerKernels, VngAgreesWithItsStepsAtEveryPixel) {
  const int w = 14, h = 11;
  for (int kind : {kBayerRGGB, kBayerGBRG, kBayerGRGB}) {
    SCOPED_TRACE(kind);
    const auto m = ScrambledMosaic(w, h, 29);
    const auto out = RunDebayerKernel(k_debayer_rgb_vng, m, w, h, kind);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        double v[25];
        int colours[25];
        for (int n = 0; n < 25; ++n) {
          const int xx = x + n % 5 - 2, yy = y + n / 5 - 2;
          const bool inside = xx >= 0 && xx < w && yy >= 0 && yy < h;
          v[n] = inside ? m[static_cast<size_t>(yy) * w + xx] : 0.0;
          colours[n] = inside ? BayerColourCode(kind, xx & 1, yy & 1) : kBayerRed;
        }
        double g[kVngDirections], sums[3];
        int dirs[kVngDirections], count = 0, terms[3];
        VngGradients(v, colours[12], g);
        VngSelectDirections(g, dirs, count);
        VngDirectionAverages(v, colours, dirs, count, sums, terms);
        for (int c = 0; c < 3; ++c) {
          const int centre = colours[12];
          double expected = v[12];
          if (c != centre && terms[c] > 0 && terms[centre] > 0) expected += sums[c] / terms[c] - sums[centre] / terms[centre];
          ASSERT_EQ(out[static_cast<size_t>(c)][static_cast<size_t>(y) * w + x], static_cast<uint16_t>(ClampPixel(expected)))
              << x << "," << y << " colour " << c;
        }
      }
    }
  }
}

// The result does not depend on how the rows are sliced.
TEST(DebayerKernels, SlicesGiveTheSameResultAsOneSlice) {
  const int w = 23, h = 17;
  const auto m = ScrambledMosaic(w, h, 7);
  for (int kernel = k_debayer_lum_superpixel; kernel <= k_debayer_rgb_vng; ++kernel) {
    SCOPED_TRACE(kernel);
    EXPECT_EQ(RunDebayerKernel(kernel, m, w, h, kBayerGBRG, 1), RunDebayerKernel(kernel, m, w, h, kBayerGBRG, 3));
  }
}

// A kind outside 1 to 8 has no colours: the kernels run without harm, bilinear gives 0.
TEST(DebayerKernels, UnknownKindWritesNoColour) {
  const auto m = ScrambledMosaic(8, 6, 3);
  const auto rgb = RunDebayerKernel(k_debayer_rgb_bilinear, m, 8, 6, 9);
  for (const auto& plane : rgb) {
    for (uint16_t p : plane) EXPECT_EQ(p, 0);
  }
  const auto vng = RunDebayerKernel(k_debayer_rgb_vng, m, 8, 6, 9);
  EXPECT_EQ(vng[0][20], m[20]);  // every pixel counts as red: the centre value
}

}  // namespace
