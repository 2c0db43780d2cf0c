// Star eccentricity from the second moments of the pixels at or above a level.
#include "astrometry/star_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A 41 x 41 image of zeros with a w x h block of 1000 centred on (20, 20).
std::vector<uint16_t> Block(int w, int h) {
  std::vector<uint16_t> image(41 * 41, 0);
  for (int y = 20 - h / 2; y < 20 - h / 2 + h; ++y) {
    for (int x = 20 - w / 2; x < 20 - w / 2 + w; ++x) image[static_cast<size_t>(y) * 41 + x] = 1000;
  }
  return image;
}

TEST(StarShape, EccentricityOfBlocks) {
  // A w x h block of points has variances (w² - 1) / 12 and (h² - 1) / 12 and no covariance.
  const struct {
    int w, h;
    double expected;
  } cases[] = {{7, 7, 0.0}, {9, 5, std::sqrt(1 - 24.0 / 80.0)}, {3, 7, std::sqrt(1 - 8.0 / 48.0)}, {1, 1, 0.0}};
  for (const auto& c : cases) {
    const auto image = Block(c.w, c.h);
    const STAR_ECCENTRICITY e = MeasureStarEccentricity(image.data(), 41, 41, 20, 20, 500);
    EXPECT_EQ(e.status, STAR_SHAPE_OK) << c.w << "x" << c.h;
    EXPECT_NEAR(e.eccentricity, c.expected, 1e-12) << c.w << "x" << c.h;
  }
  // A diagonal line: all of its spread lies along one rotated axis.
  std::vector<uint16_t> line(41 * 41, 0);
  for (int i = -4; i <= 4; ++i) line[static_cast<size_t>(20 + i) * 41 + 20 + i] = 900;
  const STAR_ECCENTRICITY e = MeasureStarEccentricity(line.data(), 41, 41, 20, 20, 500);
  EXPECT_EQ(e.status, STAR_SHAPE_OK);
  EXPECT_NEAR(e.eccentricity, 1.0, 1e-9);
}

TEST(StarShape, TooManyOrNoPixelsGiveNoResult) {
  const auto large = Block(17, 17);  // 289 points
  STAR_ECCENTRICITY e = MeasureStarEccentricity(large.data(), 41, 41, 20, 20, 500);
  EXPECT_EQ(e.status, STAR_SHAPE_TOO_MANY_PIXELS);
  EXPECT_EQ(e.eccentricity, -1);
  const auto small = Block(5, 5);
  e = MeasureStarEccentricity(small.data(), 41, 41, 20, 20, 1001);
  EXPECT_EQ(e.status, STAR_SHAPE_NO_PIXELS);
  EXPECT_EQ(e.eccentricity, -1);
}

}  // namespace
