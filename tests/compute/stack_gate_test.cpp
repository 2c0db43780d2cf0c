#include "compute/stack_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Whether pixel (x, y) is open, written out from the rule: the mask reaches N / 2 somewhere in the
// 5 x 5 neighbourhood or, with rays, at distance 1..9 along one of the eight directions.
bool OpenByRule(const std::vector<uint16_t>& mask, int width, int x, int y, uint16_t threshold, bool rays) {
  const auto at = [&](int xx, int yy) { return mask[static_cast<size_t>(yy) * static_cast<size_t>(width) + xx]; };
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (at(x + dx, y + dy) >= threshold) return true;
    }
  }
  if (!rays) return false;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      for (int k = 1; k <= 9; ++k) {
        if (at(x + dx * k, y + dy * k) >= threshold) return true;
      }
    }
  }
  return false;
}

// Sparse mask values on either side of the threshold (one below, at and above it, and 65535) over
// blocks of every width from 1 to 70 pixels (whole vectors and remainders) at several places, with
// the mask passed from a later first row as the fused stack does, and as rows held apart.
TEST(StackGateTest, OpensExactlyWhereTheRuleSays) {
  constexpr int kW = 100, kH = 40, kCount = 9;  // threshold 4
  std::mt19937 rng(11);
  std::vector<uint16_t> mask(static_cast<size_t>(kW) * kH);
  for (uint16_t& v : mask) {
    const uint32_t r = rng() % 200;
    v = static_cast<uint16_t>(r == 0 ? 4 : r == 1 ? 5 : r == 2 ? 65535 : (r % 4));
  }
  // Each row copied on its own, in reverse order so that no row follows the one above it.
  std::vector<std::vector<uint16_t>> apart(kH);
  for (int y = kH - 1; y >= 0; --y) {
    apart[static_cast<size_t>(y)].assign(mask.begin() + y * kW, mask.begin() + (y + 1) * kW);
  }
  for (int32_t flag : {1, 2}) {
    for (int firstRow : {0, 7, -7}) {
      const bool heldApart = firstRow < 0;
      firstRow = std::abs(firstRow);
      std::vector<const uint16_t*> rows;
      for (int y = firstRow; y < kH; ++y) rows.push_back(apart[static_cast<size_t>(y)].data());
      StackGate gate = heldApart ? StackGate(rows, flag, kW, kCount, firstRow)
                                 : StackGate(mask.data() + static_cast<size_t>(firstRow) * kW, flag, kW, kCount, firstRow);
      for (int y : {firstRow + 9, 20, kH - 10}) {
        for (int x0 : {9, 10, 23}) {
          for (int n = 1; n <= std::min(70, kW - 9 - x0); ++n) {
            std::vector<uint8_t> open(static_cast<size_t>(n), 7);
            const bool any = gate.Row(y, x0, n, open.data());
            bool expectedAny = false;
            for (int i = 0; i < n; ++i) {
              const bool expected = OpenByRule(mask, kW, x0 + i, y, 4, flag == 2);
              expectedAny = expectedAny || expected;
              ASSERT_EQ(open[static_cast<size_t>(i)], expected ? 1 : 0)
                  << "flag " << flag << ", first row " << firstRow << (heldApart ? " apart" : "") << ", y " << y << ", x0 " << x0 << ", n " << n
                  << ", pixel " << i;
            }
            EXPECT_EQ(any, expectedAny);
          }
        }
      }
    }
  }
}

}  // namespace
