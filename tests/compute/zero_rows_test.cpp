#include "compute/zero_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A zero anywhere in a row, whatever the row's length (whole vectors and a remainder), is found;
// rows of nonzero values, 65535 among them, hold none.
TEST(ZeroRowsTest, AnyZeroAtEveryPlaceOfEveryLength) {
  for (int n = 1; n <= 70; ++n) {
    std::vector<uint16_t> row(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = static_cast<uint16_t>(i % 3 == 0 ? 65535 : 1 + i);
    EXPECT_FALSE(AnyZero(row.data(), n)) << "length " << n;
    for (int at = 0; at < n; ++at) {
      std::vector<uint16_t> withZero = row;
      withZero[static_cast<size_t>(at)] = 0;
      EXPECT_TRUE(AnyZero(withZero.data(), n)) << "length " << n << ", zero at " << at;
    }
  }
  EXPECT_FALSE(AnyZero(nullptr, 0));
}

// Each row is judged by its own values, asked about in any order, and the same answer is given
// again.
TEST(ZeroRowsTest, EachRowByItsOwnValues) {
  constexpr int kW = 37, kH = 6;
  std::vector<uint16_t> plane(kW * kH, 500);
  plane[1 * kW + 0] = 0;       // first column of row 1
  plane[3 * kW + kW - 1] = 0;  // last column of row 3
  plane[4 * kW + 18] = 0;
  const std::vector<bool> expected = {false, true, false, true, true, false};
  ZeroRows rows(plane.data(), kW, kH);
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = kH - 1; y >= 0; --y) {
      EXPECT_EQ(rows.HasZero(y), expected[static_cast<size_t>(y)]) << "row " << y << ", pass " << pass;
    }
  }
}

}  // namespace
