// Selection, list levels and interquartile clipping.
#include "image/value_list_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The two medians differ for exactly two values: ListMedian averages {1, 3} to 2, while
// SelectMedian takes the upper one, 3. For longer lists both use position count / 2 of the sorted
// values, so {9, 7, 8, 1, 2, 3} gives position 3 of 1, 2, 3, 7, 8, 9, which is 7.
TEST(ValueListStats, MedianAndPercentileWorkedValues) {
  struct MedianCase {
    ValueList list;
    double median;
  };
  for (MedianCase c : {MedianCase{{1, 2, 3, 4}, 3}, {{1, 3}, 2}, {{}, 0}, {{5}, 5}, {{3, 1, 2}, 2},
                       {{9, 7, 8, 1, 2, 3}, 7}}) {
    // Starting at -1 shows that the empty list's 0 is really written by the call.
    double m = -1;
    ListMedian(c.list, &m);
    EXPECT_EQ(m, c.median);
    if (c.list.size() > 2) {
      EXPECT_TRUE(std::is_sorted(c.list.begin(), c.list.end()));
    }
  }
  ValueList two{8, 2};
  double m = 0;
  ListMedian(two, &m);
  EXPECT_EQ(two, (ValueList{8, 2})) << "two values are averaged, not sorted";
  // The selecting median takes the upper middle value, also of two, and 0 of none.
  for (MedianCase c : {MedianCase{{1, 2, 3, 4}, 3}, {{1, 3}, 3}, {{}, 0}, {{5}, 5}, {{3, 1, 2}, 2},
                       {{9, 7, 8, 1, 2, 3}, 7}}) {
    EXPECT_EQ(SelectMedian(c.list), c.median) << c.list.size();
  }

  struct PercentileCase {
    ValueList list;
    double fraction;
    double value;
  };
  // The position is the fraction times the count, cut to an integer. A fraction of 1.0 over ten
  // values gives position 10, one past the end, and is therefore held to 9.
  const PercentileCase cases[] = {
      {{2, 8}, 0.9, 5},                          // two values: their average whatever the fraction
      {{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 0.25, 3},  // position int(2.5) = 2
      {{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 0.5, 6},   // position 5: the upper middle value
      {{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 0.0, 1},
      {{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 1.0, 10},  // held to the last value
      {{4}, 0.3, 4},
      {{}, 0.5, 0},
  };
  for (const PercentileCase& c : cases) {
    // The ten-value lists are unsorted on purpose, so a percentile that sorted its argument in
    // place would fail the comparison below.
    const ValueList before = c.list;
    double v = -1;
    ListPercentile(c.list, &v, c.fraction);
    EXPECT_EQ(v, c.value) << c.fraction;
    EXPECT_EQ(c.list, before) << "the list is left as it was";
  }
}

// The flag chooses the divisor. The squared deviations of {1, 3} from 2 add up to 2: divided by
// count - 1 = 1 the result is sqrt(2), divided by the count 2 it is 1.
TEST(ValueListStats, MeanAndStandardDeviation) {
  double mean = -1, sd = -1;
  // With the flag set, one value would mean dividing by count - 1 = 0, so a deviation of 0 is
  // expected instead of a NaN.
  ListMeanStdDev({7}, &mean, &sd, true);
  EXPECT_EQ(mean, 7);
  EXPECT_EQ(sd, 0);
  ListMeanStdDev({7}, &mean, &sd, false);
  EXPECT_EQ(sd, 0);
  ListMeanStdDev({1, 3}, &mean, &sd, true);
  EXPECT_EQ(mean, 2);
  EXPECT_DOUBLE_EQ(sd, std::sqrt(2.0));
  ListMeanStdDev({1, 3}, &mean, &sd, false);
  EXPECT_DOUBLE_EQ(sd, 1.0);
  // The call before left 2 and 1 in the variables, so the zeros prove that an empty list still
  // writes both results.
  ListMeanStdDev({}, &mean, &sd, true);
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(sd, 0);
}

TEST(ValueListStats, ClippingByDistinctValues) {
  ValueList four{4, 1, 3, 2};
  ClipOutliersIQR(four);
  EXPECT_EQ(four, (ValueList{4, 1, 3, 2})) << "fewer than five values: untouched and unsorted";

  // Five values but only four distinct ones: the single 1 and the single 4 go, and both copies of
  // 2 stay.
  ValueList fourDistinct{4, 2, 1, 3, 2};
  ClipOutliersIQR(fourDistinct);
  EXPECT_EQ(fourDistinct, (ValueList{2, 2, 3})) << "four distinct values lose the smallest and largest";

  ValueList threeDistinct{3, 1, 1, 2, 2};
  ClipOutliersIQR(threeDistinct);
  EXPECT_EQ(threeDistinct, (ValueList{1, 1, 2, 2, 3})) << "whole but sorted";

  // Q1 = 10 (position 3) and Q3 = 14 (position 9) of 12 values: fences -2 and 26. Values on a
  // fence stay, values beyond go.
  ValueList spread{13, 27, 12, -2, 10, 14, 26, 5, 12, -3, 11, 13};
  // The fences are taken from a copy because ListOutlierFences may reorder its list, and the
  // clipping should start from the unsorted input. The quartiles are 4 apart and the fences lie
  // three times that beyond them: 10 - 12 = -2 and 14 + 12 = 26.
  ValueList copy = spread;
  double low = 0, high = 0;
  ListOutlierFences(copy, &low, &high);
  EXPECT_EQ(low, -2);
  EXPECT_EQ(high, 26);
  ClipOutliersIQR(spread);
  EXPECT_EQ(spread, (ValueList{-2, 5, 10, 11, 12, 12, 13, 13, 14, 26}));
}

// One or two values have no useful quartiles, so the fences are the smallest and largest value
// themselves, and an empty list gives 0 for both. The pair {5, 2} is also left sorted.
TEST(ValueListStats, FencesOfShortListsAndDroppingExtremes) {
  double low = -1, high = -1;
  ValueList empty;
  ListOutlierFences(empty, &low, &high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(0.0, 0.0));
  ValueList one{4};
  ListOutlierFences(one, &low, &high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(4.0, 4.0));
  ValueList two{5, 2};
  ListOutlierFences(two, &low, &high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(2.0, 5.0));
  EXPECT_EQ(two, (ValueList{2, 5}));

  // The list is given in ascending order. Whole runs of equal values go from both ends: two 1s and
  // three 3s, not one value from each side.
  ValueList sorted{1, 1, 2, 3, 3, 3};
  DropExtremeValues(sorted);
  EXPECT_EQ(sorted, (ValueList{2}));
}

// The three element types hold the same random numbers scaled by 0.5, 0.25 and 1. Those factors
// are exact in binary, so the results can be compared for equality rather than within a tolerance.
TEST(ValueListStats, QuickSelectAgreesWithASortedCopy) {
  std::mt19937 generator(7);
  for (int count : {1, 2, 3, 10, 257}) {
    std::vector<double> doubles(count);
    std::vector<float> floats(count);
    std::vector<uint16_t> shorts(count);
    for (int i = 0; i < count; ++i) {
      shorts[i] = static_cast<uint16_t>(generator() % 50);  // many repeats
      doubles[i] = shorts[i] * 0.5;
      floats[i] = static_cast<float>(shorts[i]) * 0.25f;
    }
    auto sortedShorts = shorts;
    std::sort(sortedShorts.begin(), sortedShorts.end());
    for (int k : {0, count / 4, count / 2, count - 1}) {
      // Fresh copies for each k, so that any reordering by one selection cannot help the next.
      auto d = doubles;
      auto f = floats;
      auto s = shorts;
      EXPECT_EQ(QuickSelectDouble(d.data(), count, k), sortedShorts[k] * 0.5) << count << " " << k;
      EXPECT_EQ(QuickSelectFloat(f.data(), count, k), static_cast<float>(sortedShorts[k]) * 0.25f);
      EXPECT_EQ(QuickSelectUShort(s.data(), count, k), sortedShorts[k]);
    }
  }
  // The stored 5 differs from the expected 0, so returning the element by mistake would show.
  // Valid k runs from 0 to count - 1, which leaves no valid k for a count of 0.
  double none[1] = {5};
  EXPECT_EQ(QuickSelectDouble(none, 1, 1), 0) << "k outside the values";
  EXPECT_EQ(QuickSelectDouble(none, 0, 0), 0);
}

// Sorting keeps the order in which equal values came, which shows where equal values differ in
// their bits: zeros of both signs and NaNs of different payloads. Lists long enough to be
// partitioned: pixel values (the largest and smallest included), fractions, and lists with
// zeros and NaNs.
TEST(ValueListStats, SortKeepsTheOrderOfEqualValues) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(-3, 3);
  // Negation flips the sign bit, so std::signbit tells the two NaNs apart although no comparison
  // can.
  const double nanA = std::numeric_limits<double>::quiet_NaN(), nanB = -nanA;
  // The offset shifts picks of -3 to 3: 10 gives 7 to 13, and 65532 gives 65529 to 65535, the top
  // of the 16-bit range. Only the last kind, with offset 0, produces zeros and NaNs.
  const struct {
    double offset;
    bool special;
  } kinds[] = {{10, false}, {65532, false}, {4, false}, {10.5, false}, {0, true}};
  for (const auto& kind : kinds) {
    const bool special = kind.special;
    ValueList list;
    std::vector<bool> zeroSigns, nanSigns;
    for (int i = 0; i < 500; ++i) {
      double v = pick(rng) + kind.offset;
      if (i == 7) v = kind.offset == 10 ? 65535 : v;
      if (i == 9) v = kind.offset == 10 ? 256 : v;
      // This hits i = 5, 102, 199, 296, 393 and 490, which alternate between odd and even, so the
      // two NaNs take turns and a swap of neighbours is noticed.
      if (special && i % 97 == 5) {
        v = i % 2 ? nanB : nanA;
        nanSigns.push_back(std::signbit(v));
      } else if (v == 0) {
        v = i % 2 ? -0.0 : 0.0;
        zeroSigns.push_back(std::signbit(v));
      }
      list.push_back(v);
    }
    ValueList expected = list;
    // A plain less-than is no valid ordering once NaNs occur. This one puts a NaN after any number
    // and treats two NaNs as equal, so the stable sort keeps them in input order.
    std::stable_sort(expected.begin(), expected.end(), [](double a, double b) {
      return !std::isnan(a) && (std::isnan(b) || a < b);
    });
    SortValueList(list);
    std::vector<bool> zerosAfter, nansAfter;
    // Read from the sorted list, the signs must follow in the order in which they were put in. The
    // value comparison further down cannot see this, as -0.0 == 0.0.
    for (double v : list) {
      if (v == 0) zerosAfter.push_back(std::signbit(v));
      if (std::isnan(v)) nansAfter.push_back(std::signbit(v));
    }
    EXPECT_EQ(zerosAfter, zeroSigns) << kind.offset;
    EXPECT_EQ(nansAfter, nanSigns) << kind.offset;
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
      ASSERT_TRUE(std::isnan(list[i]) ? std::isnan(expected[i]) : list[i] == expected[i]) << kind.offset << " at " << i;
    }
  }
}

// NaNs count as values when positions are worked out. {nan, 4, nan, 1, 2} sorts to 1, 2, 4, nan,
// nan, and position 5 / 2 = 2 holds the median 4.
TEST(ValueListStats, NotANumberSortsLastWithoutHarm) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double values[] = {nan, 3, -1, nan, 2};
  // The three selections run on the same array, so the later ones must also be right on whatever
  // order the earlier ones left.
  EXPECT_EQ(QuickSelectDouble(values, 5, 0), -1);
  EXPECT_EQ(QuickSelectDouble(values, 5, 2), 3);
  EXPECT_TRUE(std::isnan(QuickSelectDouble(values, 5, 4)));
  ValueList list{nan, 4, nan, 1, 2};
  double median = 0;
  ListMedian(list, &median);
  EXPECT_EQ(median, 4);
  EXPECT_EQ(list[0], 1);
  EXPECT_TRUE(std::isnan(list[4]));
}

}  // namespace

// The squares of 3 and -4 average (9 + 16) / 2 = 12.5. The empty list is expected to give 0
// instead of the NaN of 0 / 0.
TEST(ValueListStats, RootMeanSquare) {
  EXPECT_EQ(ListRms({}), 0);
  EXPECT_DOUBLE_EQ(ListRms({3, -4}), std::sqrt(12.5));
  EXPECT_DOUBLE_EQ(ListRms({-2, -2, -2}), 2);
}
