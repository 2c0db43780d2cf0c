// The Gaussian width search on drawn stars.
#include "image/psf_width.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kPsfW = 60, kPsfH = 50;

// A Gaussian of amplitude A and width sigma sampled at the pixel indices round (cx, cy), over a
// background, with optional Gaussian noise.
std::vector<uint16_t> DrawStar(int cx, int cy, double amplitude, double sigma, double background, double noise) {
  std::vector<uint16_t> image(kPsfW * kPsfH);
  std::mt19937 rng(5);
  std::normal_distribution<double> n(0, noise > 0 ? noise : 1);
  for (int y = 0; y < kPsfH; ++y) {
    for (int x = 0; x < kPsfW; ++x) {
      const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      const double v = background + amplitude * std::exp(-r2 / (2 * sigma * sigma)) + (noise > 0 ? n(rng) : 0);
      image[static_cast<size_t>(y * kPsfW + x)] = static_cast<uint16_t>(std::lround(v));
    }
  }
  return image;
}

TEST(PsfWidth, FitsTheWidthOfADrawnStar) {
  const struct {
    double sigma;
    double noise;
    int startX, startY;  // near the star: the search starts from the brightest pixel within 2
  } cases[] = {{2.0, 0, 30, 25}, {2.0, 10, 31, 24}, {1.3, 0, 28, 27}, {3.5, 5, 30, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sigma " << c.sigma << ", noise " << c.noise);
    const auto image = DrawStar(30, 25, 20000, c.sigma, 500, c.noise);
    double sigma = 0, residual = -1;
    FitPSFWidth(image.data(), kPsfW, kPsfH, -1, &sigma, &residual, 500, c.startX, c.startY);
    EXPECT_NEAR(sigma, c.sigma, 0.025);
    EXPECT_GE(residual, 0);
    if (c.noise == 0) {
      EXPECT_LT(residual, 81 * 0.5);  // only rounding to whole counts is left
    }
  }
}

// With a given peak the amplitude is that peak less the background; a peak far too high makes
// the fit narrower than the star.
TEST(PsfWidth, GivenPeakSetsTheAmplitude) {
  const auto image = DrawStar(30, 25, 20000, 2.0, 500, 0);
  double sigma = 0, residual = 0;
  FitPSFWidth(image.data(), kPsfW, kPsfH, 20500, &sigma, &residual, 500, 30, 25);
  EXPECT_NEAR(sigma, 2.0, 0.025);
  FitPSFWidth(image.data(), kPsfW, kPsfH, 60000, &sigma, &residual, 500, 30, 25);
  EXPECT_LT(sigma, 1.9);
}

// A flat image: every width fits as badly as A = 1 allows, and the smallest trial width wins ties.
TEST(PsfWidth, FlatImageKeepsTheSmallestWidth) {
  const std::vector<uint16_t> flat(kPsfW * kPsfH, 500);
  double sigma = 0, residual = 0;
  FitPSFWidth(flat.data(), kPsfW, kPsfH, -1, &sigma, &residual, 500, 30, 25);
  EXPECT_GT(sigma, 0);
  EXPECT_LE(sigma, 0.25);
}

}  // namespace
