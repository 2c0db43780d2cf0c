#include "compute/selection_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Runs the network on one column of values.
std::vector<uint16_t> ApplyToColumn(const SelectionNetwork& network, std::vector<uint16_t> column) {
  network.Apply(column.data(), 1, 1);
  return column;
}

// By the 0-1 principle a network sorts (or selects) every input when it does so for every input
// of zeros and ones.
TEST(SelectionNetworkTest, SortsEveryZeroOneInput) {
  for (int n = 1; n <= 14; ++n) {
    SCOPED_TRACE(testing::Message() << n << " inputs");
    const SelectionNetwork sorting = SelectionNetwork::Sorting(n);
    const SelectionNetwork median(n, {n / 2});
    for (uint32_t bits = 0; bits < (1u << n); ++bits) {
      std::vector<uint16_t> column(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) column[static_cast<size_t>(i)] = (bits >> i) & 1u;
      std::vector<uint16_t> sorted = column;
      std::sort(sorted.begin(), sorted.end());
      ASSERT_EQ(ApplyToColumn(sorting, column), sorted) << "input bits " << bits;
      ASSERT_EQ(ApplyToColumn(median, column)[static_cast<size_t>(n / 2)], sorted[static_cast<size_t>(n / 2)])
          << "input bits " << bits;
    }
  }
}

// Wider networks against std::sort on random columns with many ties, several columns at once.
TEST(SelectionNetworkTest, SelectedPositionsMatchAFullSort) {
  std::mt19937 rng(7);
  constexpr int kColumns = 37;
  for (int n : {1, 2, 3, 5, 15, 16, 17, 20, 31, 33, 64, 100}) {
    SCOPED_TRACE(testing::Message() << n << " inputs");
    const std::vector<int> positions = {0, n / 4, n / 2, 3 * n / 4, n - 1};
    const SelectionNetwork network(n, positions);
    for (int trial = 0; trial < 20; ++trial) {
      std::uniform_int_distribution<int> value(0, trial % 2 == 0 ? 5 : 65535);
      std::vector<uint16_t> rows(static_cast<size_t>(n * kColumns));
      for (auto& v : rows) v = static_cast<uint16_t>(value(rng));
      const std::vector<uint16_t> input = rows;
      network.Apply(rows.data(), kColumns, kColumns);
      for (int c = 0; c < kColumns; ++c) {
        std::vector<uint16_t> column;
        for (int r = 0; r < n; ++r) column.push_back(input[static_cast<size_t>(r * kColumns + c)]);
        std::sort(column.begin(), column.end());
        for (int p : positions) {
          ASSERT_EQ(rows[static_cast<size_t>(p * kColumns + c)], column[static_cast<size_t>(p)])
              << "column " << c << " position " << p;
        }
      }
    }
  }
}

// Median networks over blocks of every shape the stacks hand them: each input count, whole and
// partial groups of columns, rows wider than the block, random values and values with many ties
// (among them 0 and 65535, the fillers of missing frames). The median row must match a sort.
TEST(SelectionNetworkTest, MedianRowMatchesASortForEveryBlockShape) {
  std::mt19937 rng(11);
  const int columnCounts[] = {1, 2, 15, 16, 17, 31, 32, 33, 47, 64, 95, 100, 1000, 1023, 1024};
  for (int n = 1; n <= 40; ++n) {
    const SelectionNetwork median(n, {n / 2});
    for (int columns : columnCounts) {
      for (int pattern = 0; pattern < 3; ++pattern) {
        SCOPED_TRACE(testing::Message() << n << " inputs, " << columns << " columns, pattern " << pattern);
        const int stride = columns + 7 * pattern;
        std::vector<uint16_t> rows(static_cast<size_t>(n * stride));
        std::uniform_int_distribution<int> any(0, 65535), few(0, 3);
        for (auto& v : rows) {
          if (pattern == 0) {
            v = static_cast<uint16_t>(any(rng));
          } else {
            const uint16_t fillers[] = {0, 65535, 1000, 1001};
            v = fillers[few(rng)];
            if (pattern == 2 && few(rng) == 0) v = static_cast<uint16_t>(any(rng));
          }
        }
        const std::vector<uint16_t> input = rows;
        median.Apply(rows.data(), stride, columns);
        for (int c = 0; c < stride; ++c) {
          std::vector<uint16_t> column, after;
          for (int r = 0; r < n; ++r) {
            column.push_back(input[static_cast<size_t>(r * stride + c)]);
            after.push_back(rows[static_cast<size_t>(r * stride + c)]);
          }
          if (c >= columns) {
            ASSERT_EQ(after, column) << "column " << c << " lies past the block";
            continue;
          }
          std::nth_element(column.begin(), column.begin() + n / 2, column.end());
          ASSERT_EQ(after[static_cast<size_t>(n / 2)], column[static_cast<size_t>(n / 2)]) << "column " << c;
        }
      }
    }
  }
}

}  // namespace
