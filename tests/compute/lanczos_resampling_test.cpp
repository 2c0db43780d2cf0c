// The Lanczos window, its table and the damped sampler. Window values are checked against
// numpy's sinc(x) sinc(x / a).
#include "compute/lanczos_resampling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> Table(int a) {
  std::vector<float> table(kLanczosTableLength);
  FillLanczosTable(table.data(), a, kLanczosTableLength);
  return table;
}

TEST(LanczosResampling, WindowAgainstNumpy) {
  const struct {
    int a;
    double x, expected;
  } cases[] = {{3, 0.0, 1.0},
               {3, 0.5, 0.6079271018540267},
               {3, -2.5, 0.024317084074161062},
               {3, 1.7, -0.08323111356073924},
               {4, -3.2, -0.01367406562630282},
               {5, 4.9, 0.00040940631701156247},
               {3, 3.0, 0.0},     // open at +a
               {3, 3.2, 0.0},
               {3, -3.01, 0.0}};
  for (const auto& c : cases) EXPECT_NEAR(LanczosKernel(c.a, c.x), c.expected, 1e-12) << c.a << " " << c.x;
  EXPECT_NEAR(LanczosKernel(3, -3.0), 0.0, 1e-15);  // closed at -a: the formula, near 0
  EXPECT_NEAR(LanczosKernel(3, 1.0), 0.0, 1e-15);
}

TEST(LanczosResampling, TableSpansTheWindowAndOnesWithoutOrder) {
  const auto table = Table(3);
  EXPECT_EQ(table[2048], 1.0f);   // argument 0
  EXPECT_EQ(table[0], 0.0f);      // argument -4
  EXPECT_NEAR(table[2048 + 256], 0.6079271f, 1e-6f);  // argument 0.5
  const auto ones = Table(-1);
  for (float v : ones) ASSERT_EQ(v, 1.0f);
  float untouched = 7.0f;
  FillLanczosTable(&untouched, 3, 0);
  EXPECT_EQ(untouched, 7.0f);
}

TEST(LanczosResampling, OrderOfInterpolationCode) {
  const int cases[][2] = {{100, -1}, {101, -1}, {102, 3}, {103, 4}, {104, 5}, {105, -1}, {0, -1}};
  for (const auto& c : cases) EXPECT_EQ(LanczosOrderOfInterpolation(c[0]), c[1]) << c[0];
}

// For order 3 the 4,096 table steps fall exactly on whole-pixel distances, so every tap but the
// centre weighs 0 (orders 4 and 5 quantise those distances and leak a little of the neighbours).
TEST(LanczosResampling, PixelCentresReproduceThePixels) {
  constexpr int w = 13, h = 11;
  std::vector<uint16_t> image(w * h);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint16_t>((i * 7919) % 60000 + 17);
  for (int a : {3}) {
    const auto table = Table(a);
    for (int y : {0, 5, 10}) {
      for (int x : {0, 6, 12}) {
        EXPECT_NEAR(SampleLanczos2D(image.data(), w, h, table.data(), kLanczosTableLength, a, x, y, 0.3f),
                    image[y * w + x], 1e-3)
            << a << " at " << x << ", " << y;
      }
    }
  }
}

// A flat image keeps its level everywhere, also at corners where only some taps lie inside and
// the weights of the others are left out of the sum.
TEST(LanczosResampling, FlatImageStaysFlatToTheCorners) {
  constexpr int w = 9, h = 8;
  const std::vector<uint16_t> image(w * h, 4321);
  const auto table = Table(3);
  for (const auto& [x, y] : {std::pair{0.3, 0.7}, std::pair{4.5, 3.5}, std::pair{8.9, 7.2}, std::pair{-0.6, 2.5}}) {
    EXPECT_NEAR(SampleLanczos2D(image.data(), w, h, table.data(), kLanczosTableLength, 3, x, y, 0.3f), 4321.0, 0.05)
        << x << ", " << y;
  }
}

// One row of 10s with a brighter pixel on a negative lobe (distance 1.5 from x = 3.5). Expected
// values from the window of numpy: at 1000 the negative share exceeds the positive sum and the
// positive-lobe mean (10) is returned; at 40 the share 0.534 is damped by 1 - f^2.
TEST(LanczosResampling, NegativeLobesDampedOrDropped) {
  const auto table = Table(3);
  const struct {
    uint16_t bright;
    double expected;
  } cases[] = {{1000, 10.0}, {40, 6.486983437723787}};
  for (const auto& c : cases) {
    std::vector<uint16_t> row(8, 10);
    row[2] = c.bright;
    EXPECT_NEAR(SampleLanczos2D(row.data(), 8, 1, table.data(), kLanczosTableLength, 3, 3.5, 0.0, 0.3f), c.expected,
                1e-4)
        << c.bright;
  }
}

TEST(LanczosResampling, DegenerateInputsGiveZero) {
  const std::vector<uint16_t> image(16, 500);
  const auto table = Table(3);
  EXPECT_EQ(SampleLanczos2D(image.data(), 4, 4, table.data(), kLanczosTableLength, -1, 1, 1, 0.3f), 0.0);
  EXPECT_EQ(SampleLanczos2D(image.data(), 4, 4, table.data(), kLanczosTableLength, 3, 1e300, 1, 0.3f), 0.0);
  EXPECT_EQ(SampleLanczos2D(image.data(), 4, 4, table.data(), kLanczosTableLength, 3, -20, 1, 0.3f), 0.0);
  const std::vector<uint16_t> black(16, 0);
  EXPECT_EQ(SampleLanczos2D(black.data(), 4, 4, table.data(), kLanczosTableLength, 3, 1.5, 1.5, 0.3f), 0.0);
}

}  // namespace
