/*
 * Checks the star detection that prepares an image for plate solving. The peak map and the binned
 * copy are tested alone on simple pixels, and the full extraction on a drawn star field whose true
 * positions are known, once at full size and once binned by 2.
 */
#include "astrometry/solve_star_detector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/star_field.h"

namespace {

// Width and height differ, so a mix-up of rows and columns moves the expected cells.
constexpr int kDetectorW = 200, kDetectorH = 160;

std::vector<uint16_t> Flat(uint16_t sky = 1000) { return std::vector<uint16_t>(kDetectorW * kDetectorH, sky); }

std::vector<int> NonZeroCells(const std::vector<int32_t>& map) {
  std::vector<int> cells;
  for (size_t i = 0; i < map.size(); ++i) {
    if (map[i] != 0) cells.push_back(static_cast<int>(i));
  }
  return cells;
}

TEST(SolveStarDetector, PeakSumMapCentresPlateausAndKeepsClearOfEdges) {
  auto pixels = Flat();
  // The five columns 60 to 64 give one cell at the middle one, 62. Its value sums the heights
  // above the sky: 5 * (5000 - 1000) = 20000.
  for (int c = 60; c <= 64; ++c) pixels[80 * kDetectorW + c] = 5000;  // a plateau of five equal maxima
  pixels[50 * kDetectorW + 19] = 6000;                                 // inside the 20-pixel edge
  // Column 180 is the first of the last 20, as column 19 above is the last of the first 20.
  pixels[50 * kDetectorW + kDetectorW - 20] = 6000;                            // inside the edge on the right
  std::vector<int32_t> map(kDetectorW * kDetectorH, 0);
  BuildPeakSumMap(pixels.data(), map.data(), kDetectorW, kDetectorH, 1000, 2000);
  ASSERT_EQ(NonZeroCells(map), std::vector<int>{80 * kDetectorW + 62});
  EXPECT_EQ(map[80 * kDetectorW + 62], 5 * 4000);
}

TEST(SolveStarDetector, FindsDrawnStarsAtTheirPositionsBrightestFirst) {
  testsupport::StarFieldOptions options;
  options.width = 512;
  options.height = 400;
  // Without noise the result depends only on the drawing and the detector.
  options.noise = 0;
  const std::vector<testsupport::SyntheticStar> truth = {
      {100.3, 120.7, 90000, 1.6}, {300.5, 200.2, 60000, 1.6}, {420.8, 90.4, 30000, 1.6},
      {250.1, 330.6, 45000, 1.6}, {110.4, 128.9, 4000, 1.6},  // a faint neighbour 8 px from the first
      {10.0, 200.0, 80000, 1.6},                               // too close to the edge
  };
  const auto pixels = testsupport::RenderStarField(options, truth);
  for (int factor : {1, 2}) {
    ExtractedStarList stars;
    ASSERT_TRUE(ExtractStarsForSolvePixels(pixels.data(), options.width, options.height, factor, &stars));
    ASSERT_EQ(stars.size(), 4u) << factor;
    // Falling brightness: 90000, 60000, 45000, 30000. The last two entries of the truth must not
    // be found.
    const int order[] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
      // Positions are in pixels of the full image for either factor. Binned pixels are coarser,
      // hence the wider tolerance.
      EXPECT_NEAR(stars[i].x, truth[order[i]].x, factor == 1 ? 0.1 : 0.3) << factor;
      EXPECT_NEAR(stars[i].y, truth[order[i]].y, factor == 1 ? 0.1 : 0.3) << factor;
      if (i > 0) {
        EXPECT_GE(stars[i - 1].flux, stars[i].flux);
      }
      EXPECT_NEAR(stars[i].sky, 1000, 5);
    }
  }
}

TEST(SolveStarDetector, BinnedCopyHasCeilingSize) {
  std::vector<uint16_t> pixels(1001 * 999, 500), out;
  int w = 0, h = 0;
  // 1001 / 4 = 250.25 gives 251 and 999 / 4 = 249.75 gives 250, so the partial blocks at the edges
  // are kept.
  ASSERT_TRUE(BinImageForSolve(pixels.data(), 1001, 999, 4, &out, &w, &h));
  EXPECT_EQ(w, 251);
  EXPECT_EQ(h, 250);
  EXPECT_EQ(out.size(), 251u * 250u);
  // Binning keeps the pixel level: a sum over 4 x 4 pixels would give 8000 instead of 500.
  EXPECT_NEAR(out[100 * 251 + 100], 500, 1);
}

}  // namespace
