// The normal equations of one Gaussian-fit step: every way gives the plain loop's bits.
#include "astrometry/psf_fit_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "compute/pixel_lanes.h"

namespace {

using System = LSQ_FIXED_SYSTEM<kPsfFitParameters>;

// A noisy star of amplitude 20000 and width 1.9 at (cx, cy) on a sky of 1000.
std::vector<uint16_t> NoisyStar(int width, int height, double cx, double cy, unsigned seed) {
  // The generator is seeded explicitly, so a seed gives the same pixels on each run with a given
  // standard library.
  std::mt19937 generator(seed);
  std::normal_distribution<double> noise(0.0, 15.0);
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      // The exponent is r2 / width^2, without the factor 2 of a standard deviation. The peak is
      // near 21000, far below 65535, so noise cannot saturate a pixel.
      const double v = 1000 + 20000 * std::exp(-r2 / (1.9 * 1.9)) + noise(generator);
      // Clamping at zero comes before the cast, because a negative value would wrap to a bright
      // pixel.
      pixels[static_cast<size_t>(y) * width + x] = static_cast<uint16_t>(std::lround(std::fmax(v, 0.0)));
    }
  }
  return pixels;
}

bool SameBits(const System& a, const System& b) {
  // memcmp is stricter than ==, since it tells 0.0 from -0.0. It covers the whole normal array,
  // including the entries below the diagonal.
  return a.observations == b.observations && std::memcmp(a.normal, b.normal, sizeof a.normal) == 0 &&
         std::memcmp(a.rhs, b.rhs, sizeof a.rhs) == 0;
}

TEST(PsfFitStep, OnePixelGivesItsGradientProducts) {
  const uint16_t pixel = 1500;
  const PSF_FIT_VALUES values{1000, 400, 0.25, -0.5, 2.0};
  // The pixel sits at (0, 0) and the centre at (0.25, -0.5), so dx = -0.25, dy = 0.5 and the
  // squared width is 4. The exponential stays a product of two factors because the checks below
  // are exact, and exp of the sum could differ in the last bit. Here e is about 0.925 and the
  // residual about 130.
  const double e = std::exp(-0.25 * 0.25 / 4) * std::exp(-0.5 * 0.5 / 4);
  // Derivatives by sky, amplitude, centre x, centre y and width, in the order of PSF_FIT_VALUES.
  // The last divides by the cube of the width, 8.
  const double g[5] = {1, e, 2 * 400 * -0.25 * e / 4, 2 * 400 * 0.5 * e / 4, 2 * 400 * (0.0625 + 0.25) * e / 8};
  const double residual = 1500 - (1000 + 400 * e);
  for (PsfFitPath path : {PsfFitPath::kPlain, PsfFitPath::kAvx2}) {
    System s;
    ASSERT_TRUE(AddPsfFitStepOn(path, &s, &pixel, 1, 1, 0, 0, 1, values));
    EXPECT_EQ(s.observations, 1);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(s.rhs[i], g[i] * residual) << i;
      // Only the upper triangle is checked, stored by rows: entry (1, 3) is at 5 * 1 + 3 = 8.
      for (int j = i; j < 5; ++j) EXPECT_EQ(s.normal[5 * i + j], g[i] * g[j]) << i << "," << j;
    }
  }
}

TEST(PsfFitStep, AvxSumsMatchThePlainLoopBitForBit) {
#ifdef NORVEX_PIXEL_LANES
  if (!MachineHasAvx2()) GTEST_SKIP() << "no AVX2";
#else
  GTEST_SKIP() << "no AVX2 code in this build";
#endif
  constexpr int kWidth = 48, kHeight = 40;
  const std::vector<uint16_t> image = NoisyStar(kWidth, kHeight, 20.3, 17.6, 3);
  // c0 and r0 are the box's first column and row: 17 with a box of 7 spans columns 17 to 23,
  // around the star at 20.3. A lane holds eight pixels, so a box of 11 is one full lane and a tail
  // of three.
  const struct {
    int c0, r0, box;
    PSF_FIT_VALUES values;
  } cases[] = {
      {17, 14, 7, {1000, 20000, 20.3, 17.6, 2.0}},      // the extractor's box on the star
      {16, 13, 7, {990.5, 18500.25, 19.1, 16.2, 1.4}},  // off-centre, narrow
      {2, 2, 7, {1000, -300, 5.5, 5.5, 3.0}},           // sky only, negative amplitude
      {12, 9, 16, {1000, 20000, 20.0, 17.0, 2.2}},      // even box, two full lanes a row
      {15, 12, 11, {1000, 20000, 20.7, 17.9, 2.5}},     // box of 11: a three-lane tail
      {0, 0, 1, {1000, 20000, 0.4, 0.3, 2.0}},          // one pixel
      {18, 15, 3, {1000, 20000, 19.9, 16.8, 0.9}},
      {8, 5, 32, {1000, 20000, 24.0, 21.0, 6.0}},       // widest box the lanes take
      {0, 0, 33, {1000, 20000, 16.0, 16.0, 4.0}},       // wider: the plain loop
      {kWidth - 7, kHeight - 7, 7, {1000, 20000, 44.5, 36.5, 2.0}},  // last row and column
  };
  for (const auto& c : cases) {
    System plain, lanes;
    const bool plainOk = AddPsfFitStepOn(PsfFitPath::kPlain, &plain, image.data(), kWidth, kHeight, c.c0, c.r0, c.box,
                                         c.values);
    const bool lanesOk = AddPsfFitStepOn(PsfFitPath::kAvx2, &lanes, image.data(), kWidth, kHeight, c.c0, c.r0, c.box,
                                         c.values);
    // Both calls must succeed before the bits are compared, as two systems from failed calls could
    // match without proving anything.
    ASSERT_TRUE(plainOk && lanesOk) << c.box << " at " << c.c0 << "," << c.r0;
    EXPECT_TRUE(SameBits(plain, lanes)) << c.box << " at " << c.c0 << "," << c.r0;
  }
}

TEST(PsfFitStep, BoxOutsideTheImageOrSaturatedFailsEitherWay) {
  constexpr int kSize = 20;
  std::vector<uint16_t> image = NoisyStar(kSize, kSize, 10.2, 9.7, 5);
  const PSF_FIT_VALUES values{1000, 20000, 10.2, 9.7, 2.0};
  // In a 20-pixel image a box of 7 can start at 13 at the latest, since 14 + 7 = 21. The last
  // entry is a box larger than the image itself.
  const struct {
    int c0, r0, box;
  } outside[] = {{-1, 5, 7}, {5, -1, 7}, {14, 5, 7}, {5, 14, 7}, {0, 0, 21}};
  // The saturated pixel is at column 11, row 12. The box at (7, 6) covers columns 7 to 13 and rows
  // 6 to 12, so it meets the pixel in its last row. The box at (2, 2) ends at 8 and misses it.
  image[static_cast<size_t>(12) * kSize + 11] = 65535;
  for (PsfFitPath path : {PsfFitPath::kPlain, PsfFitPath::kAvx2}) {
    for (const auto& c : outside) {
      System s;
      EXPECT_FALSE(AddPsfFitStepOn(path, &s, image.data(), kSize, kSize, c.c0, c.r0, c.box, values))
          << c.c0 << "," << c.r0 << " box " << c.box;
    }
    System saturated, clear;
    EXPECT_FALSE(AddPsfFitStepOn(path, &saturated, image.data(), kSize, kSize, 7, 6, 7, values));
    EXPECT_TRUE(AddPsfFitStepOn(path, &clear, image.data(), kSize, kSize, 2, 2, 7, values));
  }
}

}  // namespace
