// Calendar, Julian date, TLE epoch and sidereal time of TLE_DATE and ThetaG, checked against ERFA
// and the worked examples of the design.
#include "satellites/tle_date.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/angles.h"
#include "support/calendar_jd.h"

namespace {

using testsupport::CalendarJD;
using testsupport::kDeg;

// Difference of two angles in degrees, folded into -180..180.
double AngleDiffDeg(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(TLEDateTest, NoonOfTheFirstDayOf2000) {
  TLE_DATE date{};
  date.SetFromCalendar(2000, 1, 1, 12, 0, 0);
  EXPECT_DOUBLE_EQ(date.jd, 2451545.0);
  // The modified date is the Julian date less 2400000.5, so 2451545.0 gives 51544.5.
  EXPECT_DOUBLE_EQ(date.mjd, 51544.5);
  EXPECT_NEAR(date.sidereal_time, 280.46061837, 1e-9);
  // Year 00 adds nothing to the epoch form: 0 * 1000 + day 1 + 0.5 for noon.
  EXPECT_DOUBLE_EQ(date.epoch, 1.5);
  EXPECT_EQ(date.day_of_year, 1);
  // ThetaG returns radians while the sidereal_time field holds degrees, hence the division by
  // kDeg.
  EXPECT_NEAR(ThetaG(2451545.0) / kDeg, date.sidereal_time, 1e-8);
}

TEST(TLEDateTest, CalendarOfJulianDatesAgreesWithErfa) {
  // Whole days from 1858 (below 2400000 a value is a TLE epoch) to 2400 at several times of day.
  int checked = 0;
  // Days start at .5 because a Julian date changes its calendar day at midnight there, so the
  // fraction added below is the time of day itself.
  for (double day = 2400000.5; day < 2597641.5; day += 97.0) {
    for (double fraction : {0.0, 0.25, 0.7071, 0.999}) {
      const double jd = day + fraction;
      int y = 0, m = 0, d = 0;
      double f = 0;
      ASSERT_EQ(eraJd2cal(jd, 0.0, &y, &m, &d, &f), 0);
      TLE_DATE date{};
      date.SetFromJD(jd);
      EXPECT_EQ(date.year, y) << jd;
      EXPECT_EQ(date.month, m) << jd;
      EXPECT_EQ(date.day, d) << jd;
      const double seconds = (date.hour * 60.0 + date.minute) * 60.0 + date.second;
      // Near 2.4 million a double holds a Julian date in steps of about 4.7e-10 day, or 4e-5 s, so
      // the seconds cannot be asked to agree much more closely than this.
      EXPECT_NEAR(seconds, f * 86400.0, 1e-4) << jd;

      TLE_DATE back{};
      back.SetFromCalendar(date.year, date.month, date.day, date.hour, date.minute, date.second);
      EXPECT_NEAR(back.jd, jd, 1e-9) << "round trip of " << jd;
      EXPECT_EQ(back.day, date.day) << jd;
      ++checked;
    }
  }
  // The loop takes 2038 days at four fractions, 8152 dates; the bound guards against a loop that
  // silently covers less.
  EXPECT_GT(checked, 8000);
}

TEST(TLEDateTest, DatesBeforeTheGregorianReformStayGregorian) {
  struct Case {
    int year, month, day;
  };
  // 4 October 1582 is the last day of the Julian calendar and 14 October lies in the gap the
  // reform skipped. 1500 is a leap year only in the Julian calendar, while 1200 is one in both, so
  // a switch of calendar rules would move some of these dates.
  const Case cases[] = {{1582, 10, 4}, {1582, 10, 14}, {1500, 3, 1}, {1200, 2, 29}, {800, 12, 31}};
  for (const Case& c : cases) {
    TLE_DATE date{};
    date.SetFromCalendar(c.year, c.month, c.day, 6, 30, 15);
    EXPECT_NEAR(date.jd, CalendarJD(c.year, c.month, c.day) + (6.5 + 15.0 / 3600.0) / 24.0, 1e-9);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(date.hour, 6.0);
    EXPECT_EQ(date.minute, 30.0);
    EXPECT_NEAR(date.second, 15.0, 1e-4);
  }
}

TEST(TLEDateTest, DayOfYearAndEpoch) {
  struct Case {
    int year, month, day;
    int dayOfYear;
    double epoch;  // at 18:00
  };
  // The epoch is the two-digit year * 1000 + day of year + fraction. For 4 July 1999 the day is 31
  // + 28 + 31 + 30 + 31 + 30 + 4 = 185 and 18:00 is 0.75, giving 99185.75. For 2000 the year part
  // is 0, which leaves 60.75.
  const Case cases[] = {
      {2024, 12, 31, 366, 24366.75}, {2023, 12, 31, 365, 23365.75}, {2024, 3, 1, 61, 24061.75},
      {2023, 3, 1, 60, 23060.75},    {1999, 7, 4, 185, 99185.75},   {2000, 2, 29, 60, 60.75},
  };
  for (const Case& c : cases) {
    TLE_DATE date{};
    date.SetFromCalendar(c.year, c.month, c.day, 18, 0, 0);
    EXPECT_EQ(date.day_of_year, c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    // Counting days from 1 January also checks the numbers typed into the table.
    EXPECT_EQ(date.day_of_year,
              static_cast<int>(CalendarJD(c.year, c.month, c.day) - CalendarJD(c.year, 1, 1)) + 1);
    EXPECT_NEAR(date.epoch, c.epoch, 1e-9);
  }
}

TEST(TLEDateTest, EpochFormOfJulianDates) {
  struct Case {
    double epoch;
    double expectedJD;
    double month, day;  // as the epoch form fills them
  };
  // Day 60 is 31 + 29 in 2024, the last of February, but 31 + 28 + 1 in 2023, the first of March.
  const Case cases[] = {
      {24001.5, CalendarJD(2024, 1, 1) + 0.5, 1, 1},
      {24060.25, CalendarJD(2024, 2, 29) + 0.25, 2, 29},
      {23060.0, CalendarJD(2023, 3, 1), 3, 1},
      // Day 90 of 2023 comes out as day 0 of April, which is 31 March.
      {23090.75, CalendarJD(2023, 3, 31) + 0.75, 4, 0},
      // The last day of a year comes out as day 0 of a thirteenth month.
      {23365.5, CalendarJD(2023, 12, 31) + 0.5, 13, 0},
  };
  for (const Case& c : cases) {
    TLE_DATE date{};
    // The same setter takes both forms and tells them apart by size, so an epoch goes in
    // unconverted.
    date.SetFromJD(c.epoch);
    EXPECT_NEAR(date.jd, c.expectedJD, 1e-9) << c.epoch;
    EXPECT_EQ(date.month, c.month) << c.epoch;
    EXPECT_EQ(date.day, c.day) << c.epoch;
    EXPECT_EQ(date.day_of_year, static_cast<int>(c.epoch) % 1000);
    EXPECT_DOUBLE_EQ(date.epoch, c.epoch);
  }
}

TEST(TLEDateTest, SecondsJustBeforeMidnightCarryIntoTheHour) {
  TLE_DATE date{};
  // 2451545.5 is midnight at the start of 2 January 2000. The offset of 5.8e-10 day is just over
  // one step of a double there, so the argument stays below midnight. The seconds then round up to
  // 24:00:00 of 1 January and the day does not advance.
  date.SetFromJD(2451545.5 - 0.00005 / 86400.0);
  EXPECT_EQ(date.day, 1.0);
  EXPECT_EQ(date.hour, 24.0);
  EXPECT_EQ(date.minute, 0.0);
  EXPECT_EQ(date.second, 0.0);
}

TEST(TLEDateTest, SiderealTimesAgreeWithErfa) {
  // The range runs from the start of 1950 to the start of 2050, and the fractional step varies the
  // time of day.
  for (double jd = 2433282.5; jd < 2469807.5; jd += 123.456789) {
    const double erfa = eraGmst82(jd, 0.0);
    // The remainder folds the difference, so two angles on either side of the 0 = 2 pi wrap still
    // compare as close.
    EXPECT_NEAR(std::remainder(ThetaG(jd) - erfa, 2 * std::numbers::pi), 0.0, 1e-8) << jd;
    EXPECT_GE(ThetaG(jd), 0.0);
    EXPECT_LT(ThetaG(jd), 2 * std::numbers::pi);
    TLE_DATE date{};
    date.SetFromJD(jd);
    EXPECT_NEAR(AngleDiffDeg(date.sidereal_time, erfa / kDeg), 0.0, 1e-7) << jd;
  }
}

}  // namespace
