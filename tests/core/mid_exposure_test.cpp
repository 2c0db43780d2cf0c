// Mid-exposure times by the time reference and the observatory's offset.
#include "core/mid_exposure.h"

#include <gtest/gtest.h>

#include <array>

namespace {

MID_EXPOSURE_RULE Rule(int reference, bool offset) {
  MID_EXPOSURE_RULE r;
  r.time_reference = reference;
  r.enable_date_obs_offset = offset;
  r.date_obs_offset = 2.5;
  return r;
}

}  // namespace

TEST(MidExposure, PairOfFramesByReferenceAndOffset) {
  struct Case {
    int reference;
    bool offset;
    double expected;
  };
  const Case cases[] = {
      {0, false, 1030}, {2, false, 970},  {1, false, 1000}, {7, false, 1000},
      {0, true, 1032.5}, {2, true, 972.5}, {1, true, 1002.5},
  };
  for (const Case& c : cases) {
    double t = 0;
    MidTimeOfPair(Rule(c.reference, c.offset), &t, 1000, 1000, 60, 60);
    EXPECT_DOUBLE_EQ(t, c.expected) << "reference " << c.reference << " offset " << c.offset;
  }
  // Each frame moves by its own exposure, and the offset is added once.
  double t = 0;
  MidTimeOfPair(Rule(0, true), &t, 1000, 2000, 10, 30);
  EXPECT_DOUBLE_EQ(t, (1005 + 2015) / 2.0 + 2.5);
}

TEST(MidExposure, SingleTimeStamp) {
  double t = 500;
  ToMidExposure(&t, Rule(2, true), 20);
  EXPECT_DOUBLE_EQ(t, 492.5);
  t = 500;
  ToMidExposure(&t, Rule(0, false), 20);
  EXPECT_DOUBLE_EQ(t, 510);
}

TEST(MidExposure, ImageOfTheListOrZeroWhenItCannotBeRead) {
  const ImageTimeReader reader = [](int index, double* time, double* exposure) {
    if (index != 3) return false;
    *time = 1709618400.0;
    *exposure = 120.0;
    return true;
  };
  double t = -1;
  EXPECT_DOUBLE_EQ(GetImageMidExposureTime(reader, Rule(0, false), 3, &t), 1709618460.0);
  EXPECT_DOUBLE_EQ(t, 1709618460.0);
  // Outside the list or without a time: time 0 and exposure 0, still with the offset.
  EXPECT_DOUBLE_EQ(GetImageMidExposureTime(reader, Rule(0, false), 4, &t), 0.0);
  EXPECT_DOUBLE_EQ(GetImageMidExposureTime(reader, Rule(0, true), -1, &t), 2.5);
  EXPECT_DOUBLE_EQ(GetImageMidExposureTime(ImageTimeReader{}, Rule(2, true), 0, &t), 2.5);
}

TEST(MidExposure, CalendarPartsOfTheMidTime) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  double fraction = -1;
  // 2024-03-05T06:00:00 is 1709618400; start 59.75 s earlier, 120 s exposure, from the start.
  MidTimeToCalendar(Rule(0, false), &y, &mo, &d, &h, &mi, 1709618340.25, 1709618340.25, 120, 120,
                    &s, &fraction);
  EXPECT_EQ((std::array<int, 6>{y, mo, d, h, mi, s}), (std::array<int, 6>{2024, 3, 5, 6, 0, 0}));
  EXPECT_NEAR(fraction, 0.25, 1e-6);
  // Before 1970 the whole second is the one below the time.
  MidTimeToCalendar(Rule(1, false), &y, &mo, &d, &h, &mi, -0.25, -0.25, 0, 0, &s, &fraction);
  EXPECT_EQ((std::array<int, 6>{y, mo, d, h, mi, s}), (std::array<int, 6>{1969, 12, 31, 23, 59, 59}));
  EXPECT_NEAR(fraction, 0.75, 1e-9);
}
