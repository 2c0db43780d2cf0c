// The mosaic layouts of the eight pattern kinds and the per-pixel VNG steps.
#include "compute/bayer_pattern.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "compute/vng_gradients.h"

namespace {

// Colours at (even col, even row), (odd col, even row), (even col, odd row), (odd col, odd row),
// written from the kinds' names.
TEST(BayerPattern, EveryKindCarriesTheColoursOfItsName) {
  struct Case {
    int kind;
    const char* name;
    std::array<int, 4> colours;
  };
  const Case cases[] = {
      {1, "RGGB", {0, 1, 1, 2}}, {2, "BGGR", {2, 1, 1, 0}}, {3, "GBRG", {1, 2, 0, 1}}, {4, "GRBG", {1, 0, 2, 1}},
      {5, "GRGB", {1, 0, 1, 2}}, {6, "GBGR", {1, 2, 1, 0}}, {7, "RGBG", {0, 1, 2, 1}}, {8, "BGRG", {2, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(BayerPatternName(c.kind)), c.name);
    for (int cell = 0; cell < 4; ++cell) {
      const int col = cell & 1, row = cell >> 1;
      for (int colour = 0; colour < 3; ++colour) {
        EXPECT_EQ(IsBayerColourAt(c.kind, colour, col, row), colour == c.colours[static_cast<size_t>(cell)])
            << "cell " << cell << " colour " << colour;
      }
      EXPECT_EQ(BayerColourCode(c.kind, col, row), c.colours[static_cast<size_t>(cell)]);
    }
  }
  EXPECT_TRUE(IsBayerColourAt(1, kBayerGreen, 1, 0));
  EXPECT_TRUE(IsBayerColourAt(5, kBayerGreen, 0, 1));
}

TEST(BayerPattern, OtherKindsHaveNoColourAndNoName) {
  for (int kind : {0, 9, -1, 100}) {
    EXPECT_STREQ(BayerPatternName(kind), "????");
    for (int cell = 0; cell < 4; ++cell) {
      for (int colour = 0; colour < 3; ++colour) EXPECT_FALSE(IsBayerColourAt(kind, colour, cell & 1, cell >> 1));
    }
  }
}

TEST(BayerPattern, ClampPixelLimitsToSixteenBits) {
  const std::array<std::array<double, 2>, 5> cases = {{{-3.5, 0}, {0, 0}, {1234.75, 1234.75}, {65535, 65535}, {70000, 65535}}};
  for (const auto& c : cases) EXPECT_EQ(ClampPixel(c[0]), c[1]) << c[0];
}

TEST(VngSteps, FlatNeighbourhoodChoosesEveryDirection) {
  double v[25];
  for (double& x : v) x = 812.0;
  for (int centre : {0, 1, 2}) {
    double g[kVngDirections];
    VngGradients(v, centre, g);
    for (double x : g) EXPECT_EQ(x, 0.0);
    int dirs[kVngDirections], count = 0;
    EXPECT_EQ(VngSelectDirections(g, dirs, count), 1e-10);
    ASSERT_EQ(count, 8);
    for (int d = 0; d < 8; ++d) EXPECT_EQ(dirs[d], d);
  }
}

// A bright pixel two steps north-west raises the north-west gradient only; the directions away
// from it stay chosen.
TEST(VngSteps, BrightDiagonalNeighbourDropsItsDirection) {
  double v[25];
  for (double& x : v) x = 100.0;
  v[0] = 1100.0;
  for (int centre : {1, 0}) {
    SCOPED_TRACE(centre);
    double g[kVngDirections];
    VngGradients(v, centre, g);
    EXPECT_EQ(g[6], 1000.0);  // d(0, 12)
    for (int d = 0; d < 8; ++d) {
      if (d != 6) {
        EXPECT_EQ(g[d], 0.0) << d;
      }
    }
    int dirs[kVngDirections], count = 0;
    const double t = VngSelectDirections(g, dirs, count);
    EXPECT_DOUBLE_EQ(t, 500.0 + 1e-10);
    ASSERT_EQ(count, 7);
    EXPECT_EQ(dirs[6], 7);
  }
}

// Values equal to their positions; template north of a green centre is 1, 2, 3, 7, 11, 12, 13.
TEST(VngSteps, DirectionAveragesTakeEachColoursMean) {
  double v[25];
  int colours[25];
  for (int i = 0; i < 25; ++i) {
    v[i] = i;
    colours[i] = kBayerGreen;
  }
  colours[7] = colours[17] = kBayerBlue;
  colours[11] = colours[13] = kBayerRed;
  double sums[3];
  const int north[] = {0};
  VngDirectionAverages(v, colours, north, 1, sums);
  EXPECT_DOUBLE_EQ(sums[kBayerRed], (11 + 13) / 2.0);
  EXPECT_DOUBLE_EQ(sums[kBayerGreen], (1 + 2 + 3 + 12) / 4.0);
  EXPECT_DOUBLE_EQ(sums[kBayerBlue], 7.0);
  // Adding north-east (3, 7, 8, 9, 13): no green missing, red only 13, blue only 7.
  const int two[] = {0, 4};
  VngDirectionAverages(v, colours, two, 2, sums);
  EXPECT_DOUBLE_EQ(sums[kBayerRed], 12.0 + 13.0);
  EXPECT_DOUBLE_EQ(sums[kBayerGreen], 4.5 + (3 + 8 + 9) / 3.0);
  EXPECT_DOUBLE_EQ(sums[kBayerBlue], 7.0 + 7.0);
  // A red centre uses the other set: north is 2, 6, 7, 8, 12, with no red there but the centre.
  colours[12] = kBayerRed;
  VngDirectionAverages(v, colours, north, 1, sums);
  EXPECT_DOUBLE_EQ(sums[kBayerRed], 12.0);
  EXPECT_DOUBLE_EQ(sums[kBayerGreen], (2 + 6 + 8) / 3.0);
  EXPECT_DOUBLE_EQ(sums[kBayerBlue], 7.0);
  // The directions that held each colour are counted: without the blue at 7, blue has none.
  colours[7] = kBayerGreen;
  int terms[3];
  VngDirectionAverages(v, colours, two, 2, sums, terms);
  EXPECT_EQ(terms[kBayerRed], 2);
  EXPECT_EQ(terms[kBayerGreen], 2);
  EXPECT_EQ(terms[kBayerBlue], 0);
  EXPECT_EQ(sums[kBayerBlue], 0.0);
}

}  // namespace
