#include "compute/stack_row_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "compute/stack_chunk.h"

namespace {

// Span lengths around every vector width and remainder the row loops meet, and a whole block.
std::vector<int> RowOpLengths() {
  std::vector<int> lengths;
  for (int n = 1; n <= 100; ++n) lengths.push_back(n);
  for (int n : {127, 128, 129, 963, 964, 1023, kStackChunk}) lengths.push_back(n);
  return lengths;
}

std::vector<uint16_t> RandomRow(std::mt19937& rng, size_t n, int low, int high) {
  std::uniform_int_distribution<int> pick(low, high);
  std::vector<uint16_t> row(n);
  for (uint16_t& v : row) v = static_cast<uint16_t>(pick(rng));
  return row;
}

float ScaledForTest(uint16_t p, uint16_t q, uint16_t d) {
  return (static_cast<float>(p) - static_cast<float>(q)) / static_cast<float>(d);
}

// Every pixel of a span of any length is written, with the value pixel by pixel, and the validity
// result looks at every corner, the last ones included.
TEST(StackRowOps, AboveSpreadStoreCoversEverySpanLength) {
  std::mt19937 rng(7);
  const size_t width = kStackChunk + 8;
  const std::vector<uint16_t> pixels = RandomRow(rng, 2 * width, 2, 4000);
  const std::vector<uint16_t> median = RandomRow(rng, 2 * width, 900, 1100);
  const std::vector<uint16_t> spread = RandomRow(rng, 2 * width, 1, 40);
  const BilinearWeights w{0.3f, 0.2f, 0.4f, 0.1f};
  const uint16_t* r0 = pixels.data() + 3;  // an odd start, as the motion offsets give
  const uint16_t* m0 = median.data() + 3;
  const uint16_t* s0 = spread.data() + 3;
  for (int n : RowOpLengths()) {
    SCOPED_TRACE(n);
    std::vector<uint16_t> values(kStackChunk, 12345);
    ASSERT_TRUE(StoreSlotAboveSpread(values.data(), n, r0, r0 + width, m0, m0 + width, s0, s0 + width, w));
    for (int j = 0; j < n; ++j) {
      const size_t below = width + static_cast<size_t>(j);
      const float u = w.w00 * ScaledForTest(r0[j], m0[j], s0[j]) +
                      w.w10 * ScaledForTest(r0[j + 1], m0[j + 1], s0[j + 1]) +
                      w.w01 * ScaledForTest(r0[below], m0[below], s0[below]) +
                      w.w11 * ScaledForTest(r0[below + 1], m0[below + 1], s0[below + 1]);
      ASSERT_EQ(values[j], ToPixel(100.0f * u)) << "pixel " << j;
    }
    EXPECT_TRUE(std::all_of(values.begin() + n, values.end(), [](uint16_t v) { return v == 12345; }));
  }
}

TEST(StackRowOps, AboveSpreadStoreSeesALowCornerAnywhere) {
  const size_t width = 128;
  const std::vector<uint16_t> median(2 * width, 1000), spread(2 * width, 10);
  const BilinearWeights w{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<uint16_t> values(kStackChunk);
  for (int n : {1, 31, 32, 33, 63, 65, 100}) {
    for (int at : {0, n / 2, n - 1}) {
      SCOPED_TRACE(testing::Message() << "n " << n << " low pixel at " << at);
      std::vector<uint16_t> pixels(2 * width, 1500);
      pixels[static_cast<size_t>(at)] = 1;
      EXPECT_FALSE(StoreSlotAboveSpread(values.data(), n, pixels.data(), pixels.data() + width, median.data(),
                                        median.data() + width, spread.data(), spread.data() + width, w));
      pixels[static_cast<size_t>(at)] = 2;
      EXPECT_TRUE(StoreSlotAboveSpread(values.data(), n, pixels.data(), pixels.data() + width, median.data(),
                                       median.data() + width, spread.data(), spread.data() + width, w));
    }
  }
}

TEST(StackRowOps, KeepOpenValidOverEverySpanLength) {
  std::mt19937 rng(11);
  const std::vector<uint16_t> values = RandomRow(rng, kStackChunk, 1, 65535);
  const std::vector<uint16_t> counts = RandomRow(rng, kStackChunk, 0, 2);
  std::vector<uint8_t> open(kStackChunk);
  for (uint8_t& g : open) g = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 2 + 1);
  for (int n : RowOpLengths()) {
    SCOPED_TRACE(n);
    std::vector<uint16_t> out(kStackChunk, 777);
    KeepOpenValid(out.data(), n, values.data(), counts.data(), open.data());
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(out[i], open[i] != 0 && counts[i] != 0 ? values[i] : 0) << "pixel " << i;
    }
    EXPECT_TRUE(std::all_of(out.begin() + n, out.end(), [](uint16_t v) { return v == 777; }));
  }
}

// Counting from the marks of MarkFloorReached gives CountFrameFloor's counts over every span
// length, with floors and medians of 0 and pixels on either side of the floor, and counts of 0
// that a median of 0 must not take below 0.
TEST(StackRowOps, CountFromFloorMarksEqualsTheFloorStep) {
  std::mt19937 rng(23);
  const std::vector<uint16_t> pixels = RandomRow(rng, kStackChunk, 0, 6);
  const std::vector<uint16_t> floor = RandomRow(rng, kStackChunk, 0, 4);
  const std::vector<uint16_t> median = RandomRow(rng, kStackChunk, 0, 1);
  const std::vector<uint16_t> start = RandomRow(rng, kStackChunk, 0, 2);
  for (int n : RowOpLengths()) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> marks(kStackChunk, 9);
    MarkFloorReached(marks.data(), n, pixels.data(), floor.data());
    for (int j = 0; j < n; ++j) {
      ASSERT_EQ(marks[j], floor[j] != 0 && pixels[j] >= floor[j] ? 1 : 0) << "pixel " << j;
    }
    EXPECT_TRUE(std::all_of(marks.begin() + n, marks.end(), [](uint8_t v) { return v == 9; }));
    std::vector<uint16_t> expected = start, withZeros = start, withoutZeros = start;
    CountFrameFloor(expected.data(), n, pixels.data(), median.data(), floor.data());
    CountReachedFrame(withZeros.data(), n, marks.data(), median.data());
    ASSERT_EQ(withZeros, expected);
    AddReached(withoutZeros.data(), n, marks.data());
    for (int j = 0; j < kStackChunk; ++j) {
      ASSERT_EQ(withoutZeros[j], start[j] + (j < n ? marks[j] : 0)) << "pixel " << j;
    }
  }
}

// The one-pass sum of rows of marks over every span length on both paths, for no rows, a usual
// frame count and as many rows as a byte can sum (every mark 1 there: the sum is 255).
TEST(StackRowOps, SumMarksOverEverySpanLengthOnEveryPath) {
  std::mt19937 rng(29);
  for (int rows : {0, 1, 20, kMaxSummedMarks}) {
    std::vector<std::vector<uint8_t>> marks(static_cast<size_t>(rows), std::vector<uint8_t>(kStackChunk));
    for (auto& m : marks) {
      for (uint8_t& v : m) v = rows == kMaxSummedMarks ? 1 : static_cast<uint8_t>(rng() % 2);
    }
    std::vector<const uint8_t*> pointers;
    for (const auto& m : marks) pointers.push_back(m.data());
    for (RowOpsPath path : {RowOpsPath::kPlain, RowOpsPath::kAvx2}) {
      for (int n : RowOpLengths()) {
        SCOPED_TRACE(testing::Message() << "rows " << rows << " path " << static_cast<int>(path) << " n " << n);
        std::vector<uint16_t> counts(kStackChunk, 777);
        SumMarksOn(path, counts.data(), n, pointers.data(), rows);
        for (int j = 0; j < n; ++j) {
          int expected = 0;
          for (const auto& m : marks) expected += m[static_cast<size_t>(j)];
          ASSERT_EQ(counts[j], expected) << "pixel " << j;
        }
        EXPECT_TRUE(std::all_of(counts.begin() + n, counts.end(), [](uint16_t v) { return v == 777; }));
      }
    }
  }
}

TEST(StackRowOps, MinMaxRowsOverEveryColumnCount) {
  std::mt19937 rng(13);
  const std::vector<uint16_t> a = RandomRow(rng, kStackChunk, 0, 65535);
  const std::vector<uint16_t> b = RandomRow(rng, kStackChunk, 0, 65535);
  for (int n : RowOpLengths()) {
    SCOPED_TRACE(n);
    std::vector<uint16_t> lo = a, hi = b;
    MinMaxRows(lo.data(), hi.data(), n);
    for (int i = 0; i < kStackChunk; ++i) {
      ASSERT_EQ(lo[i], i < n ? std::min(a[i], b[i]) : a[i]) << "column " << i;
      ASSERT_EQ(hi[i], i < n ? std::max(a[i], b[i]) : b[i]) << "column " << i;
    }
  }
}

// The larger of two rows per column over every length; columns past n are left alone.
TEST(StackRowOps, MaxOfRowsOverEveryColumnCount) {
  std::mt19937 rng(17);
  const std::vector<uint16_t> a = RandomRow(rng, kStackChunk, 0, 65535);
  const std::vector<uint16_t> b = RandomRow(rng, kStackChunk, 0, 65535);
  for (int n : RowOpLengths()) {
    SCOPED_TRACE(n);
    std::vector<uint16_t> out(kStackChunk, 7);
    MaxOfRows(out.data(), a.data(), b.data(), n);
    for (int i = 0; i < kStackChunk; ++i) ASSERT_EQ(out[i], i < n ? std::max(a[i], b[i]) : 7) << "column " << i;
  }
}

// The maximum is found wherever it lies, the last pixel included, and nothing past n is read into it.
TEST(StackRowOps, RowMaximumOverEverySpanLength) {
  for (int n : RowOpLengths()) {
    std::vector<uint16_t> row(static_cast<size_t>(n) + 1, 3);
    row[static_cast<size_t>(n)] = 65535;  // just past the span
    EXPECT_EQ(RowMaximum(row.data(), n), 3) << n;
    for (int at : {0, n / 2, n - 1}) {
      row[static_cast<size_t>(at)] = 40000;
      EXPECT_EQ(RowMaximum(row.data(), n), 40000) << n << " at " << at;
      row[static_cast<size_t>(at)] = 3;
    }
  }
  EXPECT_EQ(RowMaximum(nullptr, 0), 0);
}

// The run found is the first holding a pixel at or above the level, wherever in it that pixel lies
// (the last run shorter, the last pixel included); pixels past n and below the level are passed over.
TEST(StackRowOps, FirstRunReachingFindsTheFirstRunAtTheLevel) {
  struct Case {
    int n, run, level;
    std::vector<std::pair<int, uint16_t>> pixels;  // on a row of 2s
    int expected;
  };
  const std::vector<Case> cases = {
      {200, 64, 1000, {}, 200},
      {200, 64, 1000, {{0, 1000}}, 0},
      {200, 64, 1000, {{63, 1000}}, 0},
      {200, 64, 1000, {{64, 1000}}, 64},
      {200, 64, 1000, {{70, 999}, {190, 65535}}, 128},
      {200, 64, 1000, {{199, 1000}}, 192},
      {200, 64, 1000, {{200, 65535}}, 200},  // past n
      {200, 64, 1, {}, 0},
      {200, 64, 3, {{150, 3}}, 128},
      {200, 64, 0, {}, 0},
      {200, 64, 65535, {{5, 65534}, {77, 65535}}, 64},
      {37, 5, 10, {{36, 10}}, 35},
      {37, 5, 10, {{9, 11}, {36, 10}}, 5},
      {0, 64, 0, {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> row(static_cast<size_t>(c.n) + 1, 2);
    for (const auto& [at, value] : c.pixels) row[static_cast<size_t>(at)] = value;
    EXPECT_EQ(FirstRunReaching(row.data(), c.n, c.run, c.level), c.expected)
        << "n " << c.n << ", run " << c.run << ", level " << c.level;
  }
}

// Every way lists exactly the pixels that reach both the level and their maximum, in order, over
// every length (lanes and tail): ties with the maximum count, one below does not, and the level
// holds where the maximum is lower; the pixel past n is never listed.
TEST(StackRowOps, RowPeaksReachLevelAndMaximumOnEveryPath) {
  std::mt19937 rng(11);
  for (int n : RowOpLengths()) {
    std::vector<uint16_t> row = RandomRow(rng, static_cast<size_t>(n) + 1, 995, 1005);
    std::vector<uint16_t> maximum = RandomRow(rng, static_cast<size_t>(n) + 1, 990, 1010);
    for (int i = 0; i < n; i += 7) maximum[static_cast<size_t>(i)] = row[static_cast<size_t>(i)];  // ties
    row[static_cast<size_t>(n)] = 65535;
    maximum[static_cast<size_t>(n)] = 0;
    for (const uint16_t level : {uint16_t{0}, uint16_t{1000}, uint16_t{1004}, uint16_t{65535}}) {
      std::vector<int> expected;
      for (int i = 0; i < n; ++i) {
        const uint16_t v = row[static_cast<size_t>(i)];
        if (v >= level && v >= maximum[static_cast<size_t>(i)]) expected.push_back(i);
      }
      for (RowOpsPath path : {RowOpsPath::kPlain, RowOpsPath::kAvx2}) {
        std::vector<int> listed(static_cast<size_t>(n) + 1, -1);
        const int count = ListRowPeaksOn(path, row.data(), maximum.data(), n, level, listed.data());
        listed.resize(static_cast<size_t>(count));
        ASSERT_EQ(listed, expected) << "n " << n << ", level " << level << ", path " << static_cast<int>(path);
      }
    }
  }
}

// Every way of the mix step turns 100 x the mix into the pixel ToPixel gives, in every lane and in
// the tail that the vector loop does again: NaN and values outside the 32-bit range included.
// The expected pixels were worked out in single precision with numpy.
TEST(StackRowOps, ScaledStoreClampsEachValueOnEveryPath) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float z;
    uint16_t pixel;
  };
  const Case cases[] = {
      {1.0f, 100},          {-0.0f, 0},           {-0.005f, 0},         {0.0075f, 0},        {123.4567f, 12345},
      {655.34f, 65534},     {655.3499f, 65534},   {655.35f, 65534},     {655.36f, 65535},    {655.355f, 65535},
      {1e30f, 65535},       {3e38f, 65535},       {-3e38f, 0},          {-1e10f, 0},         {21474836.48f, 65535},
      {21474840.0f, 65535}, {-21474840.0f, 0},    {inf, 65535},         {-inf, 0},           {std::nanf(""), 0},
  };
  // Half of each of the two upper corners: the mix is z itself, also for infinities and NaN.
  const BilinearWeights w{0.5f, 0.5f, 0.0f, 0.0f};
  const std::vector<float> z1(kStackChunk + 1, 0.0f);
  const std::vector<uint16_t> corners(kStackChunk, 1000);
  for (RowOpsPath path : {RowOpsPath::kPlain, RowOpsPath::kAvx2}) {
    for (const Case& c : cases) {
      const std::vector<float> z0(kStackChunk + 1, c.z);
      // Values that a row without a spread of 0 can hold also go through the form without a clamp.
      for (bool bounded : {false, true}) {
        if (bounded && !(std::fabs(c.z) <= 65535.0f)) continue;
        for (int n : {5, 15, 16, 17, 23, 40, kStackChunk}) {
          SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(path) << " z " << c.z << " n " << n
                                          << " bounded " << bounded);
          std::vector<uint16_t> values(kStackChunk, 4321);
          ASSERT_TRUE(StoreSlotAboveSpreadScaledOn(path, values.data(), n, z0.data(), z1.data(), corners.data(), w,
                                                   bounded));
          for (int j = 0; j < n; ++j) ASSERT_EQ(values[j], c.pixel) << "pixel " << j;
          EXPECT_TRUE(std::all_of(values.begin() + n, values.end(), [](uint16_t v) { return v == 4321; }));
        }
      }
    }
    // Bounded values under weights so large that 100 x the mix leaves the 32-bit range (or that are
    // not numbers) still clamp.
    const float nan = std::nanf("");
    const struct {
      BilinearWeights w;
      float z;
      uint16_t pixel;
    } heavy[] = {{{1000.0f, 0.0f, 0.0f, 0.0f}, 65535.0f, 65535},
                 {{-1000.0f, 0.0f, 0.0f, 0.0f}, 65535.0f, 0},
                 {{200.0f, 200.0f, 0.0f, 0.0f}, 65535.0f, 65535},
                 {{nan, 0.0f, 0.0f, 0.0f}, 1.0f, 0}};
    for (const auto& h : heavy) {
      SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(path) << " weight " << h.w.w00);
      const std::vector<float> z0(kStackChunk + 1, h.z);
      std::vector<uint16_t> values(kStackChunk, 4321);
      ASSERT_TRUE(StoreSlotAboveSpreadScaledOn(path, values.data(), 40, z0.data(), z1.data(), corners.data(), h.w,
                                               true));
      for (int j = 0; j < 40; ++j) ASSERT_EQ(values[j], h.pixel) << "pixel " << j;
    }
    // A corner pixel of 1 anywhere, the tail included, makes the slot not all valid.
    const std::vector<float> z0(kStackChunk + 1, 1.0f);
    for (int n : {5, 16, 23, 40}) {
      for (int at : {0, n / 2, n - 1}) {
        SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(path) << " n " << n << " low at " << at);
        std::vector<uint16_t> low(corners);
        low[static_cast<size_t>(at)] = 1;
        std::vector<uint16_t> values(kStackChunk);
        EXPECT_FALSE(StoreSlotAboveSpreadScaledOn(path, values.data(), n, z0.data(), z1.data(), low.data(), w));
      }
    }
  }
}

// The lane-order store holds the true-order store's values with pixels 4-7 and 8-11 of each group
// of sixteen exchanged, says the same about low corners, and SwapLaneOrder turns either order into
// the other.
TEST(StackRowOps, LaneOrderStoreIsTheTrueOrderExchanged) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> z(-200.0f, 900.0f);
  std::vector<float> z0(kStackChunk + 1), z1(kStackChunk + 1);
  for (float& v : z0) v = z(rng);
  for (float& v : z1) v = z(rng);
  std::vector<uint16_t> corners = RandomRow(rng, kStackChunk, 2, 4000);
  const BilinearWeights w{0.3f, 0.2f, 0.4f, 0.1f};
  for (bool bounded : {false, true}) {
    for (int n : {16, 32, 48, 1008, kStackChunk}) {
      SCOPED_TRACE(testing::Message() << "n " << n << " bounded " << bounded);
      std::vector<uint16_t> inOrder(kStackChunk, 4321), lanes(kStackChunk, 4321);
      ASSERT_TRUE(StoreSlotAboveSpreadScaled(inOrder.data(), n, z0.data(), z1.data(), corners.data(), w, bounded));
      ASSERT_TRUE(
          StoreSlotAboveSpreadScaledLanes(lanes.data(), n, z0.data(), z1.data(), corners.data(), w, bounded));
      for (int j = 0; j < n; ++j) {
        const int quarter = j % 16 / 4;
        const int at = j + (quarter == 1 ? 4 : quarter == 2 ? -4 : 0);
        ASSERT_EQ(lanes[static_cast<size_t>(at)], inOrder[static_cast<size_t>(j)]) << "pixel " << j;
      }
      EXPECT_TRUE(std::all_of(lanes.begin() + n, lanes.end(), [](uint16_t v) { return v == 4321; }));
      std::vector<uint16_t> back(kStackChunk, 4321);
      SwapLaneOrder(back.data(), lanes.data(), n);
      EXPECT_EQ(back, inOrder);
      SwapLaneOrder(lanes.data(), lanes.data(), n);
      EXPECT_EQ(lanes, inOrder);
      for (int low : {0, 5, n - 1}) {
        std::vector<uint16_t> dim(corners);
        dim[static_cast<size_t>(low)] = 1;
        EXPECT_FALSE(StoreSlotAboveSpreadScaledLanes(lanes.data(), n, z0.data(), z1.data(), dim.data(), w, bounded))
            << "low corner at " << low;
      }
    }
  }
}

}  // namespace

// Values at the ends of the pixel range come out as ToPixel gives them: a zero spread (infinite
// or undefined quotients), negative signal, fractions just inside 0 and 65535, and far beyond.
TEST(StackRowOps, AboveSpreadStoreAtTheEndsOfThePixelRange) {
  struct Case {
    uint16_t pixel, median, spread;
  };
  const Case cases[] = {
      {1500, 1000, 0},    // +inf
      {500, 1000, 0},     // -inf
      {1000, 1000, 0},    // 0 / 0
      {1000, 1000, 7},    // 0
      {999, 1000, 100},   // -1
      {995, 1000, 1000},  // -0.5
      {1003, 1000, 700},  // 0.43
      {1001, 1000, 100},  // 1
      {65535, 2, 1},      // far above 65535
      {2, 65535, 1},      // far below 0
      {1655, 1000, 1},    // 65500
      {1656, 1000, 1},    // 65600
      {1655, 1000, 3},    // 21833.3
  };
  // Every case at every place of a row, with a weight on each corner in turn, so each value meets
  // each weight and every lane of the vector loop.
  const size_t count = std::size(cases);
  const size_t width = kStackChunk + 8;
  std::vector<uint16_t> pixels(2 * width), median(2 * width), spread(2 * width);
  for (size_t i = 0; i < 2 * width; ++i) {
    const Case& c = cases[(i * 7 + i / width) % count];
    pixels[i] = c.pixel;
    median[i] = c.median;
    spread[i] = c.spread;
  }
  const BilinearWeights weights[] = {{1.0f, 0.0f, 0.0f, 0.0f},
                                     {0.0f, 1.0f, 0.0f, 0.0f},
                                     {0.0f, 0.0f, 1.0f, 0.0f},
                                     {0.0f, 0.0f, 0.0f, 1.0f},
                                     {0.25f, 0.25f, 0.25f, 0.25f},
                                     {0.5f, 0.0f, 0.0f, 0.5f}};
  for (const BilinearWeights& w : weights) {
    std::vector<uint16_t> values(kStackChunk);
    StoreSlotAboveSpread(values.data(), kStackChunk, pixels.data(), pixels.data() + width, median.data(),
                         median.data() + width, spread.data(), spread.data() + width, w);
    for (size_t j = 0; j < static_cast<size_t>(kStackChunk); ++j) {
      const size_t below = width + j;
      const float u = w.w00 * ScaledForTest(pixels[j], median[j], spread[j]) +
                      w.w10 * ScaledForTest(pixels[j + 1], median[j + 1], spread[j + 1]) +
                      w.w01 * ScaledForTest(pixels[below], median[below], spread[below]) +
                      w.w11 * ScaledForTest(pixels[below + 1], median[below + 1], spread[below + 1]);
      ASSERT_EQ(values[j], ToPixel(100.0f * u)) << "pixel " << j << " weights " << w.w00 << " " << w.w10;
    }
  }
}
