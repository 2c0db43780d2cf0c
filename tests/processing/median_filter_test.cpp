// The constant-time median filter against a brute-force median with repeated edges.
#include "processing/median_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> RandomImage(int rowBytes, int height, unsigned seed, int levels = 256) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> value(0, levels - 1);
  std::vector<uint8_t> image(static_cast<size_t>(rowBytes) * height);
  for (auto& v : image) v = static_cast<uint8_t>(value(generator));
  return image;
}

// The value at position 2r² + 2r of the sorted window, rows and columns clamped to the image.
std::vector<uint8_t> BruteForce(const std::vector<uint8_t>& src, int width, int height, int step, int r, int cn) {
  std::vector<uint8_t> dst(static_cast<size_t>(width) * cn * height);
  std::vector<uint8_t> window;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < cn; ++c) {
        window.clear();
        for (int dy = -r; dy <= r; ++dy) {
          for (int dx = -r; dx <= r; ++dx) {
            const int yy = std::clamp(y + dy, 0, height - 1), xx = std::clamp(x + dx, 0, width - 1);
            window.push_back(src[static_cast<size_t>(yy) * step + static_cast<size_t>(xx) * cn + c]);
          }
        }
        std::nth_element(window.begin(), window.begin() + 2 * r * r + 2 * r, window.end());
        dst[(static_cast<size_t>(y) * width + x) * cn + c] = window[static_cast<size_t>(2 * r * r + 2 * r)];
      }
    }
  }
  return dst;
}

TEST(MedianFilter, EqualsBruteForceMedian) {
  const struct {
    int width, height, r, cn;
    unsigned long budget;
    int levels;
  } cases[] = {
      {40, 30, 0, 1, 512 * 1024, 256},  // r = 0 copies the source
      {40, 30, 1, 1, 512 * 1024, 256},
      {57, 41, 2, 1, 512 * 1024, 256},
      {64, 48, 5, 1, 512 * 1024, 256},
      {33, 29, 7, 2, 512 * 1024, 256},  // two interleaved channels
      {15, 15, 7, 1, 512 * 1024, 256},  // exactly 2r + 1 on both sides
      {90, 37, 3, 1, 20 * 544, 256},    // 20 histograms: stripes of 14 columns, 6 of them new
      {90, 37, 4, 1, 9 * 544, 256},     // a budget below one window: one stripe
      {70, 50, 6, 1, 30 * 544, 8},      // few values: many ties
  };
  for (const auto& c : cases) {
    const int step = c.width * c.cn + 3;  // rows padded beyond the pixels
    const std::vector<uint8_t> src = RandomImage(step, c.height, static_cast<unsigned>(c.width + c.r), c.levels);
    std::vector<uint8_t> dst(static_cast<size_t>(c.width) * c.cn * c.height, 0xAB);
    ASSERT_TRUE(ctmf(src.data(), dst.data(), c.width, c.height, step, c.width * c.cn, c.r, c.cn, c.budget))
        << c.width << "x" << c.height << " r " << c.r;
    EXPECT_EQ(dst, BruteForce(src, c.width, c.height, step, c.r, c.cn)) << c.width << "x" << c.height << " r " << c.r;
  }
}

TEST(MedianFilter, ConstantStaysAndLonePixelVanishes) {
  std::vector<uint8_t> image(30 * 20, 77);
  std::vector<uint8_t> out(image.size());
  ASSERT_TRUE(ctmf(image.data(), out.data(), 30, 20, 30, 30, 2, 1, 512 * 1024));
  EXPECT_EQ(out, image);
  image[10 * 30 + 12] = 255;
  ASSERT_TRUE(ctmf(image.data(), out.data(), 30, 20, 30, 30, 1, 1, 512 * 1024));
  EXPECT_EQ(out[10 * 30 + 12], 77);
}

TEST(MedianFilter, RefusesBrokenPreconditions) {
  std::vector<uint8_t> image(20 * 20, 5), out(20 * 20, 9);
  const struct {
    const uint8_t* src;
    uint8_t* dst;
    int width, height, srcStep, r;
  } cases[] = {
      {nullptr, out.data(), 20, 20, 20, 1}, {image.data(), nullptr, 20, 20, 20, 1}, {image.data(), out.data(), 20, 20, 20, -1},
      {image.data(), out.data(), 20, 20, 20, 10},   // 21 > 20
      {image.data(), out.data(), 20, 20, 19, 1},    // step shorter than a row
      {image.data(), out.data(), 20, 20, 20, 128},  // counts would overflow
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ctmf(c.src, c.dst, c.width, c.height, c.srcStep, 20, c.r, 1, 512 * 1024)) << c.r;
  }
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t v) { return v == 9; }));
}

}  // namespace
