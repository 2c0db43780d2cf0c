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
