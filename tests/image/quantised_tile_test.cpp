#include "image/quantised_tile.h"

#include <fitsio.h>
#include <gtest/gtest.h>
extern "C" {
#include <fitsio2.h>
// cfitsio's own table of dither offsets, filled by fits_init_randoms (not in its headers).
extern float* fits_rand_value;
}

#include <bit>
#include <cstdint>
#include <vector>

namespace {

// The table is the one cfitsio quantises and reads with, value for value.
TEST(QuantisedTile, DitherOffsetsAreCfitsiosTable) {
  ASSERT_EQ(fits_init_randoms(), 0);
  ASSERT_NE(fits_rand_value, nullptr);
  const float* ours = DitherOffsets();
  for (int i = 0; i < kDitherOffsets; ++i) ASSERT_EQ(ours[i], fits_rand_value[i]) << i;
}

// Integers of a quantised tile: a spread of levels, with the null and the kept-zero codes placed
// in the vector groups and in the tail.
std::vector<int32_t> Levels(size_t count) {
  std::vector<int32_t> levels(count);
  for (size_t i = 0; i < count; ++i) levels[i] = static_cast<int32_t>(i * 7919 % 20011) - 10000;
  levels[2] = -2147483647;
  levels[count - 1] = -2147483647;
  levels[5] = kQuantisedZero;
  levels[1] = 2147483647;
  return levels;
}

// Without dither the values are cfitsio's own conversion of the integers (fffi4r4), nulls and
// tails included, for scales that round both ways; they are stored big-endian and summed.
TEST(QuantisedTile, UnditheredTileEqualsCfitsiosConversion) {
  struct Case {
    double scale, zero;
    bool checkNulls;
  };
  const Case cases[] = {{1.0, 0.0, false}, {0.0137, 1000.25, true}, {-3.3e-3, -12.5, true}, {7.0, 0.1, false}};
  for (const Case& c : cases) {
    const std::vector<int32_t> levels = Levels(37);
    std::vector<float> expected(levels.size());
    int anyNull = 0, status = 0;
    std::vector<int32_t> input = levels;
    fffi4r4(input.data(), static_cast<long>(input.size()), c.scale, c.zero, c.checkNulls ? 1 : 0, -2147483647,
            FLOATNULLVALUE, nullptr, &anyNull, expected.data(), &status);
    ASSERT_EQ(status, 0);
    std::vector<uint32_t> words(levels.begin(), levels.end());
    QuantisedTile tile;
    tile.scale = c.scale;
    tile.zero = c.zero;
    tile.checkNulls = c.checkNulls;
    tile.blank = -2147483647;
    WordHalves halves;
    EXPECT_EQ(UnquantiseTile(words.data(), words.size(), tile, FLOATNULLVALUE, &halves), anyNull != 0) << c.scale;
    WordHalves expectedHalves;
    for (size_t i = 0; i < words.size(); ++i) {
      const auto bits = std::bit_cast<uint32_t>(expected[i]);
      expectedHalves.high += bits >> 16;
      expectedHalves.low += bits & 0xFFFF;
      EXPECT_EQ(words[i], __builtin_bswap32(bits)) << "scale " << c.scale << " pixel " << i;
    }
    EXPECT_EQ(halves.high, expectedHalves.high);
    EXPECT_EQ(halves.low, expectedHalves.low);
  }
}

}  // namespace
