// The separable smoothing filters (kernels 33 to 35) and the binned work image built from them.
#include "compute/downsample_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "astrometry/extraction_launchers.h"
#include "astrometry/smooth_and_bin.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "support/image_harness.h"

namespace {

// A fixed formula, not a random generator: the same seed gives the same image on every run. Values
// lie between 100 and 40099.
std::vector<uint16_t> RandomImage(int w, int h, unsigned seed) {
  std::vector<uint16_t> image(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint16_t>((i * 2654435761u + seed) % 40000 + 100);
  return image;
}

// Runs the row and column filters over pixels with the given table; returns the column output.
std::vector<uint16_t> Smooth(const std::vector<uint16_t>& pixels, int w, int h, const std::vector<float>& table,
                             int radius, bool fromGlobal) {
  GpuContext context;
  context.Init(static_cast<uint64_t>(w) * h * 2, 1, w, h, true, false);
  // The same pixels go into the host buffer and into layer 24, so the input is identical for both
  // values of fromGlobal.
  std::memcpy(context.GetHostBuffer(), pixels.data(), pixels.size() * 2);
  ComputePass pass;
  pass.SetGpuContext(&context);
  pass.SetExecutionMode(1);
  pass.SetCpuSliceCount(3);
  ComputeLayer* source = pass.SetLayerPixels(&context, 24, pixels.data());
  ComputeLayer* rows = pass.FindLayer(&context, 0, true, nullptr);
  ComputeLayer* columns = pass.FindLayer(&context, 1, true, nullptr);
  // The launcher gets a table of full length with zeros after the given weights. A table holds 2 x
  // radius + 1 weights and must not exceed kDownsampleTableSize, as the copy does not check.
  std::vector<float> full(kDownsampleTableSize, 0.0f);
  std::copy(table.begin(), table.end(), full.begin());
  LaunchSmoothing(&pass, fromGlobal ? 0 : -1, source, rows, columns, w, h, 1, radius, full.data());
  EXPECT_EQ(pass.GetError(), COMPUTE_OK);
  return std::vector<uint16_t>(columns->m_pPixels, columns->m_pPixels + pixels.size());
}

// With a single weight of 1 both passes must return each pixel unchanged, so exact equality is
// required. The 23 rows do not divide evenly among the 3 slices.
TEST(DownsampleKernels, UnitTableCopiesTheImage) {
  const auto image = RandomImage(37, 23, 5);
  for (bool fromGlobal : {true, false}) EXPECT_EQ(Smooth(image, 37, 23, {1.0f}, 0, fromGlobal), image);
}

// Weights that fall outside the image are lost and the rest are not scaled up. In the middle the
// weights add up to 1 and the level stays 1000; at an edge 0.5 + 0.25 remain.
TEST(DownsampleKernels, CutTableDarkensTheEdgesOfAFlatImage) {
  const std::vector<uint16_t> flat(40 * 30, 1000);
  const std::vector<float> table = {0.25f, 0.5f, 0.25f};
  const auto out = Smooth(flat, 40, 30, table, 1, true);
  EXPECT_EQ(out[15 * 40 + 20], 1000);
  EXPECT_EQ(out[15 * 40 + 0], 750);             // row filter cut at the left edge
  EXPECT_EQ(out[0 * 40 + 20], 750);             // column filter cut at the top
  // The row pass leaves 750 and the column pass 562.5, which is truncated to 562.
  EXPECT_EQ(out[29 * 40 + 39], 562);            // both: 1000 x 0.75 x 0.75
}

// The binned work image against a direct two-dimensional Gaussian convolution in double
// precision followed by block means.
TEST(DownsampleKernels, SmoothAndBinMatchesDirectConvolution) {
  // Neither size is a multiple of 2 or 3, so both bins produce partial blocks at the right and at
  // the bottom.
  const int w = 61, h = 47;
  std::vector<uint16_t> image = RandomImage(w, h, 11);
  for (int bin : {2, 3}) {
    testsupport::ImageHarness harness(w, h);
    std::memcpy(harness.context().GetHostBuffer(), image.data(), image.size() * 2);
    harness.image().SetSize(w, h);
    harness.image().SetPixels(harness.context().GetHostBuffer());
    // SmoothAndBin is given no buffer length, so the buffer must be sized with BinnedSize
    // beforehand.
    std::vector<uint16_t> binned(static_cast<size_t>(BinnedSize(w, bin)) * BinnedSize(h, bin));
    int bw = 0, bh = 0;
    ASSERT_TRUE(SmoothAndBin(&harness.image(), 0, bin, binned.data(), &bw, &bh));
    ASSERT_EQ(bw, BinnedSize(w, bin));
    ASSERT_EQ(bh, BinnedSize(h, bin));

    // The Gaussian's sigma equals the bin and is cut at three sigma: bin 2 gives r = 6, that is 13
    // weights along each axis.
    const int r = 3 * bin;
    double norm = 0;
    for (int k = -r; k <= r; ++k) norm += std::exp(-k * k / (2.0 * bin * bin));
    std::vector<double> smooth(image.size());
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        double s = 0;
        for (int v = std::max(0, y - r); v <= std::min(h - 1, y + r); ++v) {
          for (int u = std::max(0, x - r); u <= std::min(w - 1, x + r); ++u) {
            s += image[static_cast<size_t>(v) * w + u] * std::exp(-((u - x) * (u - x) + (v - y) * (v - y)) / (2.0 * bin * bin));
          }
        }
        // The two-dimensional weight is a product of two one-dimensional ones, hence norm squared.
        // It is the sum of the uncut window even near an edge, which reproduces the darkening
        // there; dividing by the weights actually used would not match.
        smooth[static_cast<size_t>(y) * w + x] = s / (norm * norm);
      }
    }
    for (int by = 0; by < bh; ++by) {
      for (int bx = 0; bx < bw; ++bx) {
        double sum = 0;
        int n = 0;
        // The last blocks are cut at the image border and n counts only the pixels present. For
        // bin 3 the corner block covers x = 60 and y = 45 to 46, so n is 2.
        for (int y = by * bin; y < std::min(h, (by + 1) * bin); ++y) {
          for (int x = bx * bin; x < std::min(w, (bx + 1) * bin); ++x, ++n) sum += smooth[static_cast<size_t>(y) * w + x];
        }
        // Both filter passes and the block mean truncate: each loses less than one count.
        const double value = binned[static_cast<size_t>(by) * bw + bx];
        // Truncation can only lower a value, so the upper bound needs no more than a small
        // allowance for floating-point rounding.
        EXPECT_LE(value, sum / n + 0.01) << bin << ": " << bx << "," << by;
        EXPECT_GT(value, sum / n - 3) << bin << ": " << bx << "," << by;
      }
    }
  }
}

TEST(DownsampleKernels, BlockAverageTakesPartialBlocks) {
  const uint16_t image[5 * 3] = {1, 2, 3, 4, 10,    //
                                 5, 6, 7, 8, 20,    //
                                 100, 200, 300, 401, 65535};
  uint16_t out[3 * 2];
  int ow = 0, oh = 0;
  BlockAverageU16(image, 5, 3, 2, &ow, &oh, out);
  ASSERT_EQ(ow, 3);
  ASSERT_EQ(oh, 2);
  // Means are over the pixels present and truncated: (1 + 2 + 5 + 6) / 4 = 3.5 gives 3, the cut
  // block (10 + 20) / 2 gives 15, (300 + 401) / 2 = 350.5 gives 350, and the corner is a single
  // pixel kept at full scale.
  const uint16_t expected[6] = {3, 5, 15, 150, 350, 65535};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

}  // namespace
