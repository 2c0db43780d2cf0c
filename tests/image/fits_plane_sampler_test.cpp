// The plane sampler gives the same range and sparse sample whether it is fed the plane whole or
// in runs of any length, as the streamed reader feeds it chunk by chunk.
#include "image/fits_plane_sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/fits_bytes.h"

namespace {

FitsPlaneSample SampleInRuns(const std::string& bytes, int bitpix, size_t count, size_t run) {
  FitsPlaneSampler sampler(bitpix, count);
  const size_t sampleBytes = static_cast<size_t>(std::abs(bitpix) / 8);
  for (size_t first = 0; first < count; first += run) {
    sampler.Add(reinterpret_cast<const uint8_t*>(bytes.data()) + first * sampleBytes, std::min(run, count - first));
  }
  return sampler.Take();
}

// Equal element by element, NaN equal to NaN.
void ExpectSameKept(const ValueList& got, const ValueList& expected, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    if (std::isnan(expected[i])) {
      EXPECT_TRUE(std::isnan(got[i])) << what << " kept " << i;
    } else {
      EXPECT_EQ(got[i], expected[i]) << what << " kept " << i;
    }
  }
}

}  // namespace

TEST(FitsPlaneSampler, RunsOfAnyLengthGiveTheWholePlaneSample) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 40000 samples: a kept stride of 2, so kept samples fall on both sides of every run boundary.
  constexpr size_t kCount = 40000;
  std::vector<float> plane(kCount);
  for (size_t i = 0; i < kCount; ++i) plane[i] = static_cast<float>(std::fmod(i * 7.31, 5000.0) - 100.0);
  // Blanks lead the plane past the first runs; the extremes and infinities lie inside later runs.
  for (size_t i = 0; i < 1500; ++i) plane[i] = static_cast<float>(nan);
  plane[1500] = static_cast<float>(inf);
  plane[2222] = 9000.5f;
  plane[30001] = -777.25f;
  plane[30002] = static_cast<float>(-inf);
  plane[kCount - 1] = static_cast<float>(nan);
  const std::string bytes = testsupport::BigEndianFloat32(plane);

  const FitsPlaneSample whole = SampleInRuns(bytes, -32, kCount, kCount);
  ASSERT_TRUE(whole.hasRange);
  EXPECT_EQ(whole.minimum, -777.25);
  EXPECT_EQ(whole.maximum, 9000.5);
  EXPECT_EQ(whole.kept.size(), kCount / 3);
  for (const size_t run : {size_t{1}, size_t{7}, size_t{1000}, size_t{1499}, size_t{1501}, size_t{16384}}) {
    const FitsPlaneSample split = SampleInRuns(bytes, -32, kCount, run);
    const std::string what = "runs of " + std::to_string(run);
    EXPECT_EQ(split.hasRange, whole.hasRange) << what;
    EXPECT_EQ(split.minimum, whole.minimum) << what;
    EXPECT_EQ(split.maximum, whole.maximum) << what;
    ExpectSameKept(split.kept, whole.kept, what);
  }
}

TEST(FitsPlaneSampler, IntegerAndDoublePlanesAndAllBlank) {
  std::vector<int32_t> ints{5, -70000, 3, 2000000000, 8, 9, 10};
  const FitsPlaneSample i32 = SampleInRuns(testsupport::BigEndianInt32(ints), 32, ints.size(), 2);
  EXPECT_EQ(i32.minimum, -70000);
  EXPECT_EQ(i32.maximum, 2000000000);
  EXPECT_EQ(i32.kept, (ValueList{-70000, 2000000000, 9})) << "a small plane keeps every second sample from the second";

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> blank(50, nan);
  const FitsPlaneSample none = SampleInRuns(testsupport::BigEndianFloat64(blank), -64, blank.size(), 9);
  EXPECT_FALSE(none.hasRange) << "a plane of blanks has no range";
  EXPECT_EQ(none.kept.size(), blank.size() / 2);
}

// Parts sampled apart and joined in order give the whole plane's sample, wherever the parts
// split: inside the leading blanks, at the first number (an infinity, which counts as 0 on its own
// side only), beside kept samples, and with parts that hold no number at all.
TEST(FitsPlaneSampler, PartsJoinedInOrderGiveTheWholePlaneSample) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr size_t kCount = 50000;  // kept stride 3
  std::vector<double> plane(kCount);
  for (size_t i = 0; i < kCount; ++i) plane[i] = 200.0 + std::fmod(i * 3.7, 900.0);
  for (size_t i = 0; i < 4000; ++i) plane[i] = nan;
  plane[4000] = inf;  // the first number: the maximum starts at 0, the minimum at +inf
  plane[4001] = 150.5;
  plane[41234] = 5000.25;
  plane[kCount - 1] = -inf;
  const std::string bytes = testsupport::BigEndianFloat64(plane);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const FitsPlaneSample whole = SampleInRuns(bytes, -64, kCount, kCount);
  ASSERT_TRUE(whole.hasRange);
  EXPECT_EQ(whole.minimum, 150.5);
  EXPECT_EQ(whole.maximum, 5000.25);

  const std::vector<std::vector<size_t>> splits{
      {2000}, {4000}, {4001}, {3, 4}, {11, 12, 13, 14}, {1000, 2000, 3000, 3999, 4000, 4002, 30000}, {kCount - 1}};
  for (const std::vector<size_t>& cuts : splits) {
    std::vector<size_t> bounds{0};
    bounds.insert(bounds.end(), cuts.begin(), cuts.end());
    bounds.push_back(kCount);
    std::vector<FitsPlaneSampler> parts;
    for (size_t p = 0; p + 1 < bounds.size(); ++p) {
      parts.emplace_back(-64, kCount, bounds[p]);
      parts.back().Add(data + 8 * bounds[p], bounds[p + 1] - bounds[p]);
    }
    for (size_t p = 1; p < parts.size(); ++p) parts[0].Append(std::move(parts[p]));
    const FitsPlaneSample joined = parts[0].Take();
    const std::string what = "cut at " + std::to_string(cuts.front()) + " and " + std::to_string(cuts.size() - 1) + " more";
    EXPECT_EQ(joined.hasRange, whole.hasRange) << what;
    EXPECT_EQ(joined.minimum, whole.minimum) << what;
    EXPECT_EQ(joined.maximum, whole.maximum) << what;
    ExpectSameKept(joined.kept, whole.kept, what);
  }
}
