#include "compute/stack_spread_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "compute/stack_row_ops.h"

namespace {

// A W x H image with its median and spread layers of random values (spread never 0).
struct SpreadPlanes {
  int width, height;
  std::vector<uint16_t> image, median, spread;
  SpreadPlanes(int w, int h, unsigned seed) : width(w), height(h) {
    std::mt19937 rng(seed);
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < n; ++i) {
      image.push_back(static_cast<uint16_t>(900 + rng() % 400));
      median.push_back(static_cast<uint16_t>(1000 + rng() % 20));
      spread.push_back(static_cast<uint16_t>(1 + rng() % 40));
    }
  }
  // The expected units of row ys, columns [x, x + n), divided directly.
  std::vector<float> Units(int ys, int x, int n) const {
    std::vector<float> z(static_cast<size_t>(n));
    const size_t at = static_cast<size_t>(ys) * static_cast<size_t>(width) + static_cast<size_t>(x);
    ScaleSpreadRow(z.data(), n, image.data() + at, median.data() + at, spread.data() + at);
    return z;
  }
  std::vector<float> Stored(StackSpreadRows& rows, int slot, int ys, int x, int n) const {
    const float* z = rows.Row(slot, image.data(), median.data(), spread.data(), ys, x, n);
    return std::vector<float>(z, z + n);
  }
};

TEST(StackSpreadRows, RowsEqualTheDirectDivisionWhateverTheOrderOfRequests) {
  // Width 203: four tiles, the last one short. Requests walk down the rows as a slice does, with
  // spans across tile edges, repeated rows and skipped rows, for two slots with their own images.
  const SpreadPlanes a(203, 12, 1), b(203, 12, 2);
  StackSpreadRows rows;
  rows.Reset(2, 203);
  struct Request {
    int slot, ys, x, n;
  };
  const std::vector<Request> requests = {
      {0, 2, 60, 10}, {0, 3, 60, 10}, {1, 2, 0, 203}, {1, 3, 5, 190}, {0, 3, 0, 130},  {0, 4, 64, 64},
      {0, 4, 2, 199}, {1, 4, 127, 2}, {1, 5, 190, 13}, {0, 8, 1, 200}, {0, 9, 100, 1}, {0, 10, 150, 53},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(testing::Message() << "slot " << r.slot << " row " << r.ys << " x " << r.x << " n " << r.n);
    const SpreadPlanes& p = r.slot == 0 ? a : b;
    EXPECT_EQ(p.Stored(rows, r.slot, r.ys, r.x, r.n), p.Units(r.ys, r.x, r.n));
  }
}

TEST(StackSpreadRows, ResetForgetsTheValuesOfTheLastImages) {
  // The same rows asked again after new images: the store must not hand out the old values.
  const SpreadPlanes first(70, 6, 3), second(70, 6, 4);
  StackSpreadRows rows;
  rows.Reset(1, 70);
  EXPECT_EQ(first.Stored(rows, 0, 2, 0, 70), first.Units(2, 0, 70));
  EXPECT_EQ(first.Stored(rows, 0, 3, 0, 70), first.Units(3, 0, 70));
  rows.Reset(1, 70);
  EXPECT_EQ(second.Stored(rows, 0, 2, 0, 70), second.Units(2, 0, 70));
  EXPECT_EQ(second.Stored(rows, 0, 3, 10, 40), second.Units(3, 10, 40));
  // A wider image after a narrower one.
  const SpreadPlanes wide(300, 6, 5);
  rows.Reset(3, 300);
  EXPECT_EQ(wide.Stored(rows, 2, 5, 0, 300), wide.Units(5, 0, 300));
}

}  // namespace
