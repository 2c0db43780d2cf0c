#include "compute/stack_scaled_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kScaledWidth = 40, kScaledHeight = 6;

std::vector<uint16_t> RandomPlane(std::mt19937& rng, int low, int high) {
  std::uniform_int_distribution<int> pick(low, high);
  std::vector<uint16_t> plane(static_cast<size_t>(kScaledWidth) * kScaledHeight + 2);
  for (uint16_t& v : plane) v = static_cast<uint16_t>(pick(rng));
  return plane;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct ScaledRequest {
  int slot;
  int row;
  int col;
  int len;
};

// Whatever was asked before, every request gives each pixel's own (pixel - median) / spread to the
// bit: held stretches grown to the left and right, a stretch apart from the held one, the other
// row of the same parity, two slots, and a stretch running one past the row's end.
TEST(StackScaledRows, EveryRequestGivesEachPixelsOwnQuotient) {
  std::mt19937 rng(5);
  const std::vector<std::vector<uint16_t>> pixels = {RandomPlane(rng, 2, 4000), RandomPlane(rng, 2, 4000)};
  const std::vector<uint16_t> median = RandomPlane(rng, 900, 1100);
  const std::vector<uint16_t> spread = RandomPlane(rng, 1, 40);
  const std::vector<std::vector<ScaledRequest>> sequences = {
      {{0, 1, 10, 8}, {0, 1, 14, 12}, {0, 1, 4, 7}, {0, 1, 2, 30}},
      {{0, 2, 0, 5}, {0, 2, 20, 5}, {0, 2, 3, 4}},
      {{0, 1, 5, 10}, {0, 3, 5, 10}, {0, 2, 5, 10}, {0, 1, 5, 10}},
      {{1, 2, 6, 9}, {0, 2, 6, 9}, {1, 3, 6, 9}, {1, 2, 0, 20}},
      {{0, 4, 30, 11}, {0, 4, 35, 6}, {0, 5, 0, kScaledWidth + 2}, {0, 3, 1, kScaledWidth + 2}},
  };
  for (size_t s = 0; s < sequences.size(); ++s) {
    StackScaledRows rows(kScaledWidth);
    for (size_t r = 0; r < sequences[s].size(); ++r) {
      const ScaledRequest q = sequences[s][r];
      SCOPED_TRACE(testing::Message() << "sequence " << s << " request " << r);
      const size_t start = static_cast<size_t>(q.row) * kScaledWidth + static_cast<size_t>(q.col);
      const std::vector<uint16_t>& p = pixels[static_cast<size_t>(q.slot)];
      const float* z = rows.Row(q.slot, q.row, q.col, q.len, p.data(), median.data(), spread.data());
      for (int j = 0; j < q.len; ++j) {
        const size_t i = start + static_cast<size_t>(j);
        const float expected = (static_cast<float>(p[i]) - static_cast<float>(median[i])) /
                               static_cast<float>(spread[i]);
        ASSERT_TRUE(SameBits(z[j], expected)) << "pixel " << j << ": " << z[j] << " against " << expected;
      }
    }
  }
}

// The two rows a sample reads stay valid together, the first while the second is asked for, also
// when they do not fit a held row.
TEST(StackScaledRows, BothCornerRowsHoldTogether) {
  std::mt19937 rng(9);
  const std::vector<uint16_t> pixels = RandomPlane(rng, 2, 4000);
  const std::vector<uint16_t> median = RandomPlane(rng, 900, 1100);
  const std::vector<uint16_t> spread = RandomPlane(rng, 1, 40);
  for (int len : {12, kScaledWidth + 2}) {
    SCOPED_TRACE(len);
    StackScaledRows rows(kScaledWidth);
    const size_t start = len > kScaledWidth ? 2 * kScaledWidth + 1 : 2 * kScaledWidth + 7;  // the long one does not fit a held row
    const int row = static_cast<int>(start / kScaledWidth), col = static_cast<int>(start % kScaledWidth);
    const float* z0 = rows.Row(3, row, col, len, pixels.data(), median.data(), spread.data());
    const float* z1 = rows.Row(3, row + 1, col, len, pixels.data(), median.data(), spread.data());
    for (int j = 0; j < len; ++j) {
      const size_t a = start + static_cast<size_t>(j), b = a + kScaledWidth;
      ASSERT_TRUE(SameBits(z0[j], (static_cast<float>(pixels[a]) - static_cast<float>(median[a])) /
                                      static_cast<float>(spread[a])));
      ASSERT_TRUE(SameBits(z1[j], (static_cast<float>(pixels[b]) - static_cast<float>(median[b])) /
                                      static_cast<float>(spread[b])));
    }
  }
}

}  // namespace
