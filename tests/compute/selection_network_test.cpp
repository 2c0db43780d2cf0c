#include "compute/selection_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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

// The register paths on every input of zeros and ones for input counts on both sides of the 16
// vector registers of AVX2, 4096 inputs a call (a median of zeros and ones is 1 when at least
// n - n / 2 of them are 1).
TEST(SelectionNetworkTest, RegisterMedianOfEveryZeroOneInput) {
  constexpr int kColumns = 4096;
  for (int n = 15; n <= 22; ++n) {
    const SelectionNetwork median(n, {n / 2});
    for (SelectionNetwork::Path path : {SelectionNetwork::Path::kLanes16, SelectionNetwork::Path::kLanes32}) {
      SCOPED_TRACE(testing::Message() << n << " inputs, path " << static_cast<int>(path));
      std::vector<uint16_t> rows(static_cast<size_t>(n) * kColumns);
      for (uint32_t first = 0; first < (1u << n); first += kColumns) {
        for (int c = 0; c < kColumns; ++c) {
          for (int r = 0; r < n; ++r) rows[static_cast<size_t>(r) * kColumns + c] = ((first + c) >> r) & 1u;
        }
        median.ApplyOn(path, rows.data(), kColumns, kColumns);
        for (int c = 0; c < kColumns; ++c) {
          const uint32_t bits = first + static_cast<uint32_t>(c);
          const uint16_t expected = std::popcount(bits) >= n - n / 2 ? 1 : 0;
          ASSERT_EQ(rows[static_cast<size_t>(n / 2) * kColumns + c], expected) << "input bits " << bits;
        }
      }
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

// A block of n rows of `stride` values: pattern 0 random, 1 only 0, 65535 and two close values (the
// fillers of missing frames and many ties), 2 mostly those with some random values.
std::vector<uint16_t> MedianTestBlock(int n, int stride, int pattern, std::mt19937& rng) {
  std::vector<uint16_t> rows(static_cast<size_t>(n * stride));
  std::uniform_int_distribution<int> any(0, 65535), few(0, 3);
  const uint16_t ties[] = {0, 65535, 1000, 1001};
  for (auto& v : rows) {
    v = pattern == 0 ? static_cast<uint16_t>(any(rng)) : ties[few(rng)];
    if (pattern == 2 && few(rng) == 0) v = static_cast<uint16_t>(any(rng));
  }
  return rows;
}

// Median networks over blocks of every shape the stacks hand them (each input count to 40 and some
// around the 64 the register paths take, whole and partial groups of columns, rows wider than the
// block) on each way the network can run (a way the processor lacks falls back to a narrower
// one). The median row must match a sort, and columns past the block must stay as they were.
TEST(SelectionNetworkTest, MedianRowMatchesASortForEveryBlockShape) {
  std::mt19937 rng(11);
  const int columnCounts[] = {1, 2, 15, 16, 17, 31, 32, 33, 47, 64, 95, 100, 1000, 1023, 1024};
  const SelectionNetwork::Path paths[] = {SelectionNetwork::Path::kStepLoop, SelectionNetwork::Path::kLanes16,
                                          SelectionNetwork::Path::kLanes32};
  std::vector<int> inputCounts;
  for (int n = 1; n <= 40; ++n) inputCounts.push_back(n);
  inputCounts.insert(inputCounts.end(), {47, 63, 64, 65});
  for (int n : inputCounts) {
    const SelectionNetwork median(n, {n / 2});
    for (int columns : columnCounts) {
      for (int pattern = 0; pattern < 3; ++pattern) {
        for (SelectionNetwork::Path path : paths) {
          SCOPED_TRACE(testing::Message() << n << " inputs, " << columns << " columns, pattern " << pattern
                                          << ", path " << static_cast<int>(path));
          const int stride = columns + 7 * pattern;
          const std::vector<uint16_t> input = MedianTestBlock(n, stride, pattern, rng);
          std::vector<uint16_t> rows = input;
          median.ApplyOn(path, rows.data(), stride, columns);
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
}

}  // namespace
