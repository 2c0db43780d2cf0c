// Box measurements and the Gaussian star fit.
#include "astrometry/star_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A row-major 16-bit image: pixel (x, y) is at y x width + x. Coordinates are not checked.
struct Image {
  int width, height;
  std::vector<uint16_t> pixels;
  Image(int w, int h, uint16_t value = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, value) {}
  uint16_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// B + A exp(-r² / s²), sampled at pixel indices; (cx, cy) in index coordinates.
Image GaussianStar(int size, double cx, double cy, double amplitude, double s, double background) {
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      // The exponent has no factor 2, so s is the square root of 2 times the usual standard
      // deviation: s = 2.1 means about 1.48. The fitted sigma is compared with s directly and so
      // follows the same form.
      image.at(x, y) = static_cast<uint16_t>(std::lround(background + amplitude * std::exp(-r2 / (s * s))));
    }
  }
  return image;
}

TEST(StarMeasurement, GaussianFitRecoversPositionAmplitudeAndWidth) {
  const struct {
    double cx, cy, amplitude, s, background;
  } cases[] = {{20.3, 19.8, 20000, 2.1, 1000}, {20.0, 21.45, 5000, 1.6, 300}, {19.6, 20.6, 40000, 2.8, 0}};
  for (const auto& c : cases) {
    const Image image = GaussianStar(41, c.cx, c.cy, c.amplitude, c.s, c.background);
    STAR_MEASUREMENT m{};
    bool fitted = false;
    const int n = MeasureStarInBox(image.pixels.data(), 41, 41, static_cast<int>(c.cx + 0.5), static_cast<int>(c.cy + 0.5),
                                   7, &m, &fitted);
    // All 7 x 7 pixels count because none is zero here, not even in the case without background.
    // The tests below have a zero background and count only their lit pixels.
    EXPECT_EQ(n, 49);
    ASSERT_TRUE(fitted) << c.cx;
    // Pixel-centre convention: index coordinate c is position c + 0.5.
    EXPECT_NEAR(m.x, c.cx + 0.5, 0.01) << c.cx;
    EXPECT_NEAR(m.y, c.cy + 0.5, 0.01) << c.cy;
    EXPECT_NEAR(m.sigma, c.s, 0.01) << c.s;
    // After a fit the flux is 100 times the amplitude, not a pixel sum: 20000 gives 2,000,000,
    // within 10,000.
    EXPECT_NEAR(static_cast<double>(m.flux), 100 * c.amplitude, c.amplitude * 0.5) << c.amplitude;
  }
}

TEST(StarMeasurement, SinglePixelWithoutFitAndEmptyBox) {
  Image image(21, 21);
  image.at(10, 10) = 777;
  STAR_MEASUREMENT m{};
  // Sigma and the flag start with wrong values to show that the call resets both.
  m.sigma = 3;
  bool fitted = true;
  EXPECT_EQ(MeasureStarInBox(image.pixels.data(), 21, 21, 11, 9, -5, &m, &fitted), 1);
  EXPECT_FALSE(fitted);
  EXPECT_DOUBLE_EQ(m.x, 10.5);
  EXPECT_DOUBLE_EQ(m.y, 10.5);
  EXPECT_EQ(m.flux, 777);
  EXPECT_EQ(m.sigma, 0);

  // With no lit pixel in the box, position and flux stay as they were, but sigma is still cleared.
  STAR_MEASUREMENT untouched{1.0, 2.0, 3, 4.0};
  EXPECT_EQ(MeasureStarInBox(image.pixels.data(), 21, 21, 3, 3, 5, &untouched, &fitted), 0);
  EXPECT_EQ(untouched.x, 1.0);
  EXPECT_EQ(untouched.flux, 3);
  EXPECT_EQ(untouched.sigma, 0);
}

TEST(StarMeasurement, SaturatedPixelKeepsTheWeightedCentroid) {
  Image image(21, 21);
  image.at(10, 10) = 65535;
  // A third of 65535, so the weights are exactly 3 to 1.
  image.at(11, 10) = 21845;
  STAR_MEASUREMENT m{};
  bool fitted = true;
  EXPECT_EQ(MeasureStarInBox(image.pixels.data(), 21, 21, 10, 10, 7, &m, &fitted), 2);
  EXPECT_FALSE(fitted);
  // (65535 x 10 + 21845 x 11) / 87380 = 10.25, plus the half pixel.
  EXPECT_DOUBLE_EQ(m.x, 10.75);
  EXPECT_DOUBLE_EQ(m.y, 10.5);
  EXPECT_EQ(m.flux, 87380);
  EXPECT_EQ(m.sigma, 0);
}

TEST(StarMeasurement, FitFailsWhenTheBoxLeavesAnImageTooSmallForIt) {
  const Image image = GaussianStar(5, 2, 2, 9000, 1.5, 100);
  // Centred on pixel 2, a box of 7 spans -1 to 5 and leaves the 5 x 5 image on each side.
  STAR_MEASUREMENT m{2, 2, 0, 0};
  EXPECT_EQ(GaussianPsfFit(&m, image.pixels.data(), 5, 5, 7, 100, 9100), -1);
}

}  // namespace
