#include "compute/spread_count_floor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The spread count's own test, written out: a difference counts unless threshold > d / s x 100 in
// single precision.
bool CountsAt(uint16_t threshold, int32_t d, uint16_t s) {
  return !(static_cast<float>(threshold) > static_cast<float>(d) / static_cast<float>(s) * 100.0f);
}

// Every difference from -65535 to 65535 counts exactly when it reaches the step of its spread,
// including a spread of 0 (0 / 0 counts) and thresholds no difference reaches.
TEST(SpreadCountFloorTest, StepsSplitTheDifferencesExactly) {
  SpreadCountFloor floor;
  for (uint16_t threshold : {0, 1, 18, 60, 333, 65535}) {
    const std::vector<int32_t> steps = floor.Steps(threshold);
    ASSERT_EQ(steps.size(), 65536u);
    for (uint16_t s : {0, 1, 2, 3, 7, 29, 100, 65535}) {
      SCOPED_TRACE(testing::Message() << "threshold " << threshold << ", spread " << s);
      const int32_t step = steps[s];
      for (int32_t d = -65535; d <= 65535; ++d) {
        if (CountsAt(threshold, d, s) != (d >= step)) FAIL() << "difference " << d << ", step " << step;
      }
    }
  }
  EXPECT_EQ(floor.Steps(65535)[200], 65536) << "no difference reaches 655.35 spreads of 200";
}

// The floor is median + step, 0 where the median is 0 or the least counting value is above 65535.
TEST(SpreadCountFloorTest, FloorPerPixel) {
  SpreadCountFloor floor;
  const std::vector<int32_t>& steps = floor.Steps(250);  // 2.5 spreads
  const std::vector<uint16_t> median = {100, 0, 65530, 65000, 1};
  const std::vector<uint16_t> spread = {20, 20, 20, 0, 4};
  std::vector<uint16_t> out(median.size(), 7);
  SpreadCountFloor::Fill(steps, median.data(), spread.data(), median.size(), out.data());
  EXPECT_EQ(out, (std::vector<uint16_t>{150, 0, 0, 65000, 11}));
}

// The same cases over a long row (whole vectors and a remainder), in every order.
TEST(SpreadCountFloorTest, FloorPerPixelOverALongRow) {
  SpreadCountFloor floor;
  const std::vector<int32_t>& steps = floor.Steps(250);
  const uint16_t medians[] = {100, 0, 65530, 65000, 1, 40000};
  const uint16_t spreads[] = {20, 20, 20, 0, 4, 30000};
  const uint16_t expected[] = {150, 0, 0, 65000, 11, 0};  // 40000 + 75000 is past 65535
  std::vector<uint16_t> median, spread, want;
  for (int i = 0; i < 203; ++i) {
    const int k = (i * 7 + i / 6) % 6;
    median.push_back(medians[k]);
    spread.push_back(spreads[k]);
    want.push_back(expected[k]);
  }
  std::vector<uint16_t> out(median.size(), 7);
  SpreadCountFloor::Fill(steps, median.data(), spread.data(), median.size(), out.data());
  EXPECT_EQ(out, want);
}

}  // namespace
