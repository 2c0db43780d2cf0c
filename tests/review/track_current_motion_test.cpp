// A track's position in another image of the set, with the rate changing linearly over the span.
#include "review/track_current_motion.h"

#include <gtest/gtest.h>

namespace {

TEST(TrackMotion, PositionAtImageFollowsTheChangingRate) {
  IMG_TRACK t{};
  t.x = 100;
  t.y = 200;
  t.xRateStart = 30;  // s/px at the first image, 60 at the last: e / rate over e = 0 .. 600 s
  t.xRateEnd = 60;
  t.yRateStart = t.yRateEnd = -40;
  const std::vector<double> times = {1000, 1300, 1600};
  const struct {
    int index;
    int x, y;
  } cases[] = {
      {0, 100, 200},
      {1, 107, 192},   // 300 / 45 = 6.67 -> 7; 300 / -40 = -7.5 -> -8 (half away from zero)
      {2, 110, 185},   // 600 / 60 = 10; 600 / -40 = -15
      {-1, 110, 185},  // outside the list: the last image
      {7, 110, 185},
  };
  for (const auto& c : cases) {
    int x = 0, y = 0;
    TrackPositionAtImage(t, times, c.index, &x, &y);
    EXPECT_EQ(x, c.x) << c.index;
    EXPECT_EQ(y, c.y) << c.index;
  }
  // The graded record replaces the tracker's once measured.
  t.measured = 1;
  t.measuredX = 50;
  t.measuredY = 60;
  t.measuredRates[0] = t.measuredRates[2] = 1e9;
  t.measuredRates[1] = t.measuredRates[3] = 20;
  int x = 0, y = 0;
  TrackPositionAtImage(t, times, -1, &x, &y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 90);
  TrackPositionAtImage(t, {}, -1, &x, &y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
}

TEST(TrackMotion, PositionAfterSecondsIsNotRounded) {
  IMG_TRACK t{};
  t.x = 100;
  t.y = 200;
  t.xRateStart = 30;  // 60 s/px after the 600 s span
  t.xRateEnd = 60;
  t.yRateStart = t.yRateEnd = 1e9;  // no motion along y
  const struct {
    double seconds, span, x, y;
  } cases[] = {
      {0, 600, 100, 200},
      {300, 600, 100 + 300.0 / 45, 200 + 300 / 1e9},
      {600, 600, 110, 200 + 600 / 1e9},
      {300, 0, 110, 200 + 300 / 1e9},  // no span: the start rate throughout
      {-150, 600, 100 - 150.0 / 22.5, 200 - 150 / 1e9},
  };
  for (const auto& c : cases) {
    double x = 0, y = 0;
    TrackPositionAfter(t, c.seconds, c.span, &x, &y);
    EXPECT_DOUBLE_EQ(x, c.x) << c.seconds << " " << c.span;
    EXPECT_DOUBLE_EQ(y, c.y) << c.seconds << " " << c.span;
  }
  t.xRateStart = t.xRateEnd = 0;  // a zero rate does not move
  double x = 0, y = 0;
  TrackPositionAfter(t, 300, 600, &x, &y);
  EXPECT_EQ(x, 100);
}

}  // namespace

