// Calendar, Julian-date and UNIX-time conversions: worked values and normalisation rules.
#include "core/time_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

TEST(TimeUtils, JulianDatesOfKnownMoments) {
  double jd = 0;
  CalendarToJD(2000, 1, 1, 12, 0, &jd, 0);
  EXPECT_DOUBLE_EQ(jd, 2451545.0);
  CalendarToJD(1970, 1, 1, 0, 0, &jd, 0);
  EXPECT_DOUBLE_EQ(jd, 2440587.5);

  struct Case {
    double jd;
    int year, month, day, hour, minute;
    double second;
  };
  const Case cases[] = {
      {2451544.5, 2000, 1, 1, 0, 0, 0.0},
      {2460000.25, 2023, 2, 24, 18, 0, 0.0},
  };
  for (const Case& c : cases) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = -1;
    JDToCalendar(&y, &mo, &d, &h, &mi, &s, c.jd);
    EXPECT_EQ(y, c.year) << c.jd;
    EXPECT_EQ(mo, c.month) << c.jd;
    EXPECT_EQ(d, c.day) << c.jd;
    EXPECT_EQ(h, c.hour) << c.jd;
    EXPECT_EQ(mi, c.minute) << c.jd;
    EXPECT_NEAR(s, c.second, 1e-6) << c.jd;
  }
}

TEST(TimeUtils, DecimalDays) {
  int y = 0, m = 0;
  double day = 0;
  JDToCalendarDay(&y, &m, &day, 2460000.25);
  EXPECT_EQ(y, 2023);
  EXPECT_EQ(m, 2);
  EXPECT_NEAR(day, 24.75, 1e-9);

  int outY = 0, outM = 0, outD = 0, outH = 0, outMin = 0;
  double outS = 0;
  SplitDecimalDay(2024, 3, &outY, &outM, &outD, &outH, 5.25 + 90.5 / 86400, &outMin, &outS);
  EXPECT_EQ(outY, 2024);
  EXPECT_EQ(outM, 3);
  EXPECT_EQ(outD, 5);
  EXPECT_EQ(outH, 6);
  EXPECT_EQ(outMin, 1);
  EXPECT_NEAR(outS, 30.5, 1e-4);

  double jd = 0;
  DecimalDayToJD(2000, 1, &jd, 1.5);
  EXPECT_NEAR(jd, 2451545.0, 1e-9);

  double decimalDay = 0;
  CalendarToDecimalDay(2000, 1, 1, 12, 0, &outY, 0.0, &outM, &decimalDay);
  EXPECT_EQ(outY, 2000);
  EXPECT_EQ(outM, 1);
  EXPECT_DOUBLE_EQ(decimalDay, 1.5);
}

TEST(TimeUtils, UnixTimeAndJulianDate) {
  double jd = 0, t = -1;
  UnixTimeToJD(&jd, 0.0);
  EXPECT_DOUBLE_EQ(jd, 2440587.5);
  JDToUnixTime(&t, 2440587.5);
  EXPECT_DOUBLE_EQ(t, 0.0);
  // 2000-01-01T12:00:00 is 946728000 UNIX seconds.
  UnixTimeToJD(&jd, 946728000.0);
  EXPECT_DOUBLE_EQ(jd, 2451545.0);

  // Round trips keep the fraction of a second to better than a millisecond, before 1970 too.
  for (double s : {1709618400.123, 1709618400.999, 946728000.5, -86400.25, -1.75, 4102444799.9}) {
    UnixTimeToJD(&jd, s);
    JDToUnixTime(&t, jd);
    EXPECT_NEAR(t, s, 1e-3) << s;
  }
}

TEST(TimeUtils, MakeUnixTimeNormalisesPartsOutOfRange) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t expected;
  };
  // 946684800 is 2000-01-01T00:00:00; 951782400 is 2000-02-29T00:00:00 (a leap day).
  const Case cases[] = {
      {2000, 1, 1, 0, 0, 0, 946684800},
      {1999, 12, 31, 23, 59, 60, 946684800},   // second 60: the next minute
      {1999, 13, 1, 0, 0, 0, 946684800},       // month 13: the next January
      {2000, 0, 32, 0, 0, 0, 946684800},       // month 0 is December of the year before
      {2000, 3, 0, 0, 0, 0, 951782400},        // day 0: the last day of the month before
      {2000, 1, 60, 0, 0, 0, 951782400},       // day 60 of January
      {2000, 1, 1, -1, 0, 0, 946681200},       // an hour before midnight
      {1970, 1, 1, 0, 0, -1, -1},
      {1969, 12, 31, 23, 59, 59, -1},
      {2000, -11, 1, 0, 0, 0, 915148800},      // month -11 is January of the year before
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeUnixTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.expected)
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
  }

  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  SplitUnixTime(-1, &y, &mo, &d, &h, &mi, &s);
  EXPECT_EQ((std::array<int, 6>{y, mo, d, h, mi, s}), (std::array<int, 6>{1969, 12, 31, 23, 59, 59}));
  SplitUnixTime(951868799, &y, &mo, &d, &h, &mi, &s);
  EXPECT_EQ((std::array<int, 6>{y, mo, d, h, mi, s}), (std::array<int, 6>{2000, 2, 29, 23, 59, 59}));
}

TEST(TimeUtils, SiderealTimeAtJ2000AndReduction) {
  double gmst = -1;
  ComputeGMST(&gmst, 2451545.0);
  EXPECT_NEAR(gmst, 280.46061837, 1e-9);

  double lst = -1;
  LocalSiderealTime(&lst, 2451545.0, 100.0);  // 380.46... wraps to 20.46...
  EXPECT_NEAR(lst, 20.46061837, 1e-9);
  LocalSiderealTime(&lst, 2451545.0, -290.0);  // -9.54... wraps to 350.46...
  EXPECT_NEAR(lst, 350.46061837, 1e-9);
  for (double jd : {2400000.5, 2451545.3, 2460000.9, 2488069.5}) {
    ComputeGMST(&gmst, jd);
    EXPECT_GE(gmst, 0.0);
    EXPECT_LT(gmst, 360.0);
  }
}

TEST(TimeUtils, HeliocentricCorrectionHasTheLightTimeOfTheEarthOrbit) {
  // An object opposite the Sun: the light reaches the Earth first, the Sun 1 AU later.
  double hjd = 0;
  HeliocentricJD(&hjd, 2460000.0, 10.0, 0.0, 1.0, 190.0, 0.0);
  EXPECT_NEAR(hjd, 2460000.0 + 1.0 / kLightSpeedAUPerDay, 1e-12);
  // An object beside the Sun: the Sun sees it earlier by the light time of 0.99 AU.
  HeliocentricJD(&hjd, 2460000.0, 45.0, 20.0, 0.99, 45.0, 20.0);
  EXPECT_NEAR(hjd, 2460000.0 - 0.99 / kLightSpeedAUPerDay, 1e-12);
  // 499.0048 s is the light time of one astronomical unit.
  EXPECT_NEAR(86400.0 / kLightSpeedAUPerDay, 499.0048, 1e-4);
}

TEST(TimeUtils, ValuesThatAreNotFiniteDoNotBreakTheConversions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  JDToCalendar(&y, &mo, &d, &h, &mi, &s, nan);
  JDToCalendar(&y, &mo, &d, &h, &mi, &s, 1e300);
  EXPECT_EQ(FloorUnixSeconds(nan), 0);
  EXPECT_EQ(FloorUnixSeconds(-1e300), 0);
  EXPECT_EQ(FloorUnixSeconds(-0.5), -1);
  double jd = 0;
  UnixTimeToJD(&jd, std::numeric_limits<double>::infinity());
}
