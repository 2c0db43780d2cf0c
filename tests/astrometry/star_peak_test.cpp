// Peak climbing, the 5 x 5 centroid, star scores and the star-centre search on small hand-made
// images whose expected results follow from the pixel values.
#include "astrometry/star_peak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct PeakImage {
  int width, height;
  std::vector<uint16_t> pixels;
  PeakImage(int w, int h, uint16_t value = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, value) {}
  uint16_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const uint16_t* data() const { return pixels.data(); }
};

TEST(StarPeak, FlatImageClimbsTwoPixelsUpAndLeftAndHasNoCentroid) {
  const PeakImage flat(30, 30, 500);
  int x = 10, y = 12;
  EXPECT_EQ(ClimbToPeak(flat.data(), flat.width, flat.height, 1, &x, &y), 500);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 10);
  double cx = 0, cy = 0;
  EXPECT_FALSE(Centroid5x5(flat.data(), 10, 12, flat.width, flat.height, &cx, &cy));
  EXPECT_EQ(cx, 10);
  EXPECT_EQ(cy, 12);
}

TEST(StarPeak, ClimbFollowsTheSlopeAndRefusesNegativeWindow) {
  PeakImage slope(20, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) slope.at(x, y) = static_cast<uint16_t>(1000 - 10 * std::abs(x - 14) - 7 * std::abs(y - 5));
  }
  int x = 2, y = 17;
  EXPECT_EQ(ClimbToPeak(slope.data(), 20, 20, 1, &x, &y), 1000);
  EXPECT_EQ(x, 14);
  EXPECT_EQ(y, 5);
  x = 3;
  y = 4;
  EXPECT_EQ(ClimbStep(slope.data(), 20, 20, -1, &x, &y), -1);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  // A window entirely outside the image finds nothing and leaves the position.
  x = 40;
  y = 4;
  EXPECT_EQ(ClimbStep(slope.data(), 20, 20, 1, &x, &y), -1);
  EXPECT_EQ(x, 40);
}

TEST(StarPeak, SingleBrightPixelCentroidIsItsCentre) {
  PeakImage image(21, 21);
  image.at(10, 10) = 3000;
  double cx = 0, cy = 0;
  EXPECT_TRUE(FitPeak5x5(image.data(), 21, 21, 10, 10, &cx, &cy));
  EXPECT_DOUBLE_EQ(cx, 10.5);
  EXPECT_DOUBLE_EQ(cy, 10.5);
  // Off-centre in the window, with the minimum taken over in-image pixels only (corner window).
  PeakImage corner(8, 8, 100);
  corner.at(0, 0) = 400;
  corner.at(1, 0) = 200;
  EXPECT_TRUE(FitPeak5x5(corner.data(), 8, 8, 0, 0, &cx, &cy));
  // Above the minimum 100: 300 at column 2 and 100 at column 3 of the window, both in row 2.
  EXPECT_DOUBLE_EQ(cx, 0 - 2 + (300.0 * 2 + 100.0 * 3) / 400.0 + 0.5);
  EXPECT_DOUBLE_EQ(cy, 0.5);
}

// A 5 x 5 core of 995 on zero with 1000 at its centre (10, 10). Climbing from the core's corner
// (8, 8) stays there (no larger neighbour), so the plain centroid sees only part of the core; the
// search picks the centre, whose 5 x 5 window leaves only the centre above its minimum.
TEST(StarPeak, LocateStarCentreSearchesTheCoreUnlessSkippedOrFaint) {
  PeakImage image(24, 24);
  for (int y = 8; y <= 12; ++y) {
    for (int x = 8; x <= 12; ++x) image.at(x, y) = 995;
  }
  image.at(10, 10) = 1000;
  // The centroid at (8, 8): window columns 6 ... 10, the core's 3 x 3 corner above the minimum 0.
  const double atCorner = 8 - 2 + (995.0 * 3 * (2 + 3 + 4) + 5 * 4) / (995.0 * 9 + 5) + 0.5;
  const struct {
    double background;
    bool skip;
    double expected;
  } cases[] = {
      {0, false, 10.5},      // search: the pixel with the highest score is (10, 10)
      {0, true, atCorner},   // skipped
      {600, false, atCorner},  // a peak of at most twice the background: no search
  };
  for (const auto& c : cases) {
    double x = 0, y = 0;
    EXPECT_TRUE(LocateStarCentre(image.data(), 24, 24, 1, 8, 8, c.background, &x, &y, c.skip));
    EXPECT_DOUBLE_EQ(x, c.expected) << c.background << " " << c.skip;
    EXPECT_DOUBLE_EQ(y, c.expected) << c.background << " " << c.skip;
  }
}

TEST(StarPeak, StarScoreWeighsExcessByDistance) {
  PeakImage image(15, 15, 100);
  image.at(7, 7) = 60000;  // the centre itself does not count
  image.at(8, 7) = 300;    // excess 200 at distance 1
  image.at(5, 5) = 500;    // excess 400 at distance sqrt(8)
  image.at(10, 7) = 50;    // below the background: 0
  EXPECT_NEAR(StarScore7x7(image.data(), 15, 15, 7, 7, 100.0), 200.0 + 400.0 / std::sqrt(8.0), 1e-9);
}

TEST(StarPeak, CentroidStarSnapsToTheStarPixel) {
  PeakImage image(40, 40, 200);
  // A point-sampled Gaussian centred on the middle of pixel (21, 17).
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      image.at(x, y) += static_cast<uint16_t>(20000 * std::exp(-((x - 21.2) * (x - 21.2) + (y - 17.3) * (y - 17.3)) / 4.5));
    }
  }
  int x = 18, y = 20;
  CentroidStar(image.data(), 40, 40, &x, &y);
  EXPECT_EQ(x, 21);
  EXPECT_EQ(y, 17);
}

}  // namespace
