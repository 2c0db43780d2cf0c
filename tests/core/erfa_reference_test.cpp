// Time, sidereal-time, date-text and sexagesimal results checked against ERFA over many values.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/date_texts.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"

namespace {

constexpr double kDegToRad = M_PI / 180.0;

// ERFA's calendar parts of a UNIX time, rounded to `decimals` digits of a second. ERFA is given a
// scale without leap seconds, as the program has none.
std::string ErfaIsoParts(double t, int decimals, int* fraction) {
  // The four slots of hmsf are hours, minutes, whole seconds and the fraction as an integer.
  int y = 0, mo = 0, d = 0, hmsf[4] = {};
  // Floor, not truncation, keeps the day fraction from going negative before 1970: t = -1 gives
  // day -1 and 86399 seconds. 2440587.5 is the Julian date of 1970-01-01 0h, and passing the day
  // and its fraction apart keeps digits that one double would lose.
  const double day = std::floor(t / 86400.0);
  EXPECT_EQ(eraD2dtf("TT", decimals, 2440587.5 + day, (t - day * 86400.0) / 86400.0, &y, &mo, &d,
                     hmsf),
            0);
  char text[64];
  std::snprintf(text, sizeof text, "%i-%02i-%02iT%02i:%02i:%02i", y, mo, d, hmsf[0], hmsf[1],
                hmsf[2]);
  *fraction = hmsf[3];
  // The fraction comes back without leading zeros, 5 for .05 at two decimals, so a caller that
  // prints it must pad it to `decimals` digits. A rounding carry has already reached the date by
  // this point.
  return text;
}

// Times spread over four centuries with every kind of fraction of a second, plus the last
// moments of minutes, days, months and years.
std::vector<double> SampleTimes() {
  std::vector<double> times;
  // Starts at 1900-01-01 and steps about 36.5 days, which reaches about 2300 after 4000 steps. The
  // odd fraction in the step moves the part below the second from one sample to the next.
  for (int i = 0; i < 4000; ++i) times.push_back(-2208988800.0 + i * 3155760.123456789);
  for (int y : {1999, 2000, 2023, 2024, 2100}) {
    for (int mo = 1; mo <= 12; ++mo) {
      // December passes month 13, so this relies on MakeUnixTime carrying it into January of the
      // next year.
      const double end = static_cast<double>(MakeUnixTime(y, mo + 1, 1, 0, 0, 0));
      // The offsets lie on both sides of the rounding limits for one, two and three decimals. At
      // three decimals, 0.0004 s before the end rounds up into the next month, while 0.0006 s
      // before it stays at 59.999.
      for (double before : {0.0004, 0.0006, 0.004, 0.006, 0.04, 0.06, 0.4, 0.6, 1.3}) {
        times.push_back(end - before);
      }
    }
  }
  return times;
}

}  // namespace

TEST(ErfaReference, CalendarToJulianDate) {
  // A step of 7 years mixes leap and ordinary years and lands on both 1600, a leap year, and 2300,
  // a century year that is not one.
  for (int year = 1600; year <= 2400; year += 7) {
    for (int month = 1; month <= 12; ++month) {
      for (int day : {1, 15, 28, 29, 31}) {
        double djm0 = 0, djm = 0;
        if (eraCal2jd(year, month, day, &djm0, &djm) != 0) continue;  // no such day
        double jd = 0;
        // The seconds come last, after the output pointer. 17:23:41.5 is 62621.5 s, or about
        // 0.724786 of a day.
        CalendarToJD(year, month, day, 17, 23, &jd, 41.5);
        // Doubles near this date are about 4.7e-10 day apart, so 1e-9 allows roughly two steps, or
        // 86 microseconds.
        EXPECT_NEAR(jd, djm0 + djm + (17 * 3600 + 23 * 60 + 41.5) / 86400.0, 1e-9)
            << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(ErfaReference, JulianDateToCalendar) {
  // Runs from 1600 to 2400. The uneven step shifts the day of the month and the time of day
  // together.
  for (double jd = 2305447.5 + 0.3141; jd < 2597641.5; jd += 29.5306) {
    int ey = 0, em = 0, ed = 0;
    double fd = 0;
    ASSERT_EQ(eraJd2cal(jd, 0.0, &ey, &em, &ed, &fd), 0);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    JDToCalendar(&y, &mo, &d, &h, &mi, &s, jd);
    EXPECT_EQ(y, ey) << jd;
    EXPECT_EQ(mo, em) << jd;
    EXPECT_EQ(d, ed) << jd;
    // ERFA returns the time as a fraction of a day, so the clock parts are joined again before
    // they are compared.
    EXPECT_NEAR((h * 3600 + mi * 60 + s) / 86400.0, fd, 1e-9) << jd;

    double t = 0;
    JDToUnixTime(&t, jd);
    // One double holding a Julian date resolves about 40 microseconds, so the limit here is a
    // millisecond, not exact equality.
    EXPECT_NEAR(t, (jd - 2440587.5) * 86400.0, 1e-3) << jd;
  }
}

TEST(ErfaReference, UnixSecondsSplitLikeErfa) {
  for (double t : SampleTimes()) {
    const int64_t whole = FloorUnixSeconds(t);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Both sides start from the same whole second, so this compares the calendar split alone,
    // including times before 1970.
    SplitUnixTime(whole, &y, &mo, &d, &h, &mi, &s);
    char text[64];
    std::snprintf(text, sizeof text, "%i-%02i-%02iT%02i:%02i:%02i", y, mo, d, h, mi, s);
    int fraction = 0;
    // ERFA truncates nothing, so round the whole second itself (0 decimals of an exact second).
    EXPECT_EQ(text, ErfaIsoParts(static_cast<double>(whole), 0, &fraction)) << t;
    // MakeUnixTime must undo SplitUnixTime exactly; these are integers, so there is no tolerance.
    EXPECT_EQ(MakeUnixTime(y, mo, d, h, mi, s), whole);
  }
}

TEST(ErfaReference, GreenwichMeanSiderealTime) {
  for (double jd = 2415020.0; jd < 2488070.0; jd += 123.456789) {
    double gmst = 0;
    ComputeGMST(&gmst, jd);
    const double reference = eraGmst82(jd, 0.0) / kDegToRad;
    double diff = std::fabs(gmst - reference);
    // Angles on either side of the wrap are close: 359.9999999 and 0.0000001 differ by 359.9999998
    // at first, which folds to 0.0000002.
    diff = std::fmin(diff, 360.0 - diff);
    EXPECT_LT(diff, 1e-6) << jd;  // 0.004 arcseconds
    double lst = 0;
    LocalSiderealTime(&lst, jd, -123.25);
    // The longitude is added to Greenwich time, so -123.25 means west. eraAnp brings the negative
    // sums back into the range 0 to 2 pi.
    diff = std::fabs(lst - eraAnp(eraGmst82(jd, 0.0) - 123.25 * kDegToRad) / kDegToRad);
    EXPECT_LT(std::fmin(diff, 360.0 - diff), 1e-6) << jd;
  }
}

TEST(ErfaReference, HeliocentricJulianDateFromTheEarthOrbit) {
  // The correction is the Earth's heliocentric position projected on the object's direction,
  // divided by the speed of light; ERFA's ephemeris gives the position.
  for (double jd = 2451545.0; jd < 2462502.0; jd += 97.3) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(jd, 0.0, pvh, pvb);
    double sunToEarth[3] = {pvh[0][0], pvh[0][1], pvh[0][2]};
    // The length of the vector is the Sun's distance in astronomical units, which HeliocentricJD
    // takes as an input of its own.
    const double r = eraPm(sunToEarth);
    // HeliocentricJD wants the Sun as seen from the Earth, the opposite of the vector that the
    // reference correction projects.
    double earthToSun[3] = {-sunToEarth[0], -sunToEarth[1], -sunToEarth[2]};
    double raSun = 0, decSun = 0;
    eraC2s(earthToSun, &raSun, &decSun);
    for (double ra : {0.0, 77.0, 201.5}) {
      for (double dec : {-65.0, 3.0, 48.0}) {
        double dir[3];
        eraS2c(ra * kDegToRad, dec * kDegToRad, dir);
        // ERFA_AULT is the light time for one astronomical unit in seconds, about 499, so the
        // correction stays near or below 0.0058 day.
        const double reference = jd + eraPdp(sunToEarth, dir) * ERFA_AULT / ERFA_DAYSEC;
        double hjd = 0;
        HeliocentricJD(&hjd, jd, ra, dec, r, eraAnp(raSun) / kDegToRad, decSun / kDegToRad);
        EXPECT_NEAR(hjd, reference, 1e-9) << jd << " " << ra << " " << dec;
      }
    }
  }
}

TEST(ErfaReference, ADESAndISOTextsRoundLikeErfa) {
  MID_EXPOSURE_RULE rule;
  rule.time_reference = 1;
  for (double t : SampleTimes()) {
    for (int decimals : {1, 2}) {
      rule.date_obs_precision = decimals;
      char out[kDateTextSize];
      FormatADESDate(rule, out, t, t, 0, 0);
      int fraction = 0;
      const std::string parts = ErfaIsoParts(t, decimals, &fraction);
      char expected[64];
      // The starred width pads the fraction to the precision under test: 5 at two decimals prints
      // as 05.
      std::snprintf(expected, sizeof expected, "%s.%0*iZ", parts.c_str(), decimals, fraction);
      EXPECT_STREQ(out, expected) << std::to_string(t);
    }
    char iso[kDateTextSize];
    FormatISODateTime(iso, true, true, t);
    int ms = 0;
    const std::string parts = ErfaIsoParts(t, 3, &ms);
    // The ISO text writes the seconds without a leading zero.
    const int second = std::stoi(parts.substr(parts.size() - 2));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%s%i.%03i", parts.substr(0, parts.size() - 2).c_str(),
                  second, ms);
    EXPECT_STREQ(iso, expected) << std::to_string(t);
  }
}

TEST(ErfaReference, RightAscensionAndDeclinationTexts) {
  std::vector<double> values;
  // Runs from -30 to about 363.8 degrees, so right ascensions below zero and above a full turn
  // have to wrap.
  for (int i = 0; i < 3000; ++i) values.push_back(-30.0 + i * 0.131313131);
  // Values just under a boundary force carries: 14.9999999 degrees is 0.000024 s short of one
  // hour, so it must print as 01 00 00.000, not with 60 seconds.
  for (double v : {0.0, 14.9999999, 15.0, 29.99999999, 89.99999999, 90.0, 179.999999, 359.9999999,
                   359.99999999, 10.999999}) {
    values.push_back(v);
  }
  for (double v : values) {
    struct Form {
      bool high;
      int raDecimals, decDecimals;
    };
    for (const Form f : {Form{false, 2, 1}, Form{true, 3, 2}}) {
      char sign = 0;
      int hmsf[4];
      eraA2tf(f.raDecimals, eraAnp(v * kDegToRad), &sign, hmsf);
      char expected[64];
      // Rounding just below a full turn can give 24 hours, which the expected text writes as 00.
      std::snprintf(expected, sizeof expected, "%02i %02i %02i.%0*i", hmsf[0] % 24, hmsf[1],
                    hmsf[2], f.raDecimals, hmsf[3]);
      char out[kRADecTextSize];
      FormatRADec(out, true, f.high, false, false, v);
      EXPECT_STREQ(out, expected) << "RA " << v;

      // fmod keeps the sign and folds into the declination range: 179.999999 becomes 89.999999,
      // which then rounds up to +90.
      const double dec = std::fmod(v, 90.0);
      int dmsf[4];
      eraA2af(f.decDecimals, dec * kDegToRad, &sign, dmsf);
      // The sign is a separate character, so -0.5 degrees keeps its minus although the degrees
      // print as 00.
      std::snprintf(expected, sizeof expected, "%c%02i %02i %02i.%0*i", sign, dmsf[0], dmsf[1], dmsf[2], f.decDecimals, dmsf[3]);
      FormatRADec(out, false, f.high, false, false, dec);
      EXPECT_STREQ(out, expected) << "Dec " << dec;
    }
    // Compact forms: seconds of time with one decimal, whole arcseconds, no separators.
    char sign = 0;
    int f[4];
    eraA2tf(1, eraAnp(v * kDegToRad), &sign, f);
    char expected[64];
    // The single decimal digit follows the seconds without a point: 15 degrees gives 0100000.
    std::snprintf(expected, sizeof expected, "%02i%02i%02i%i", f[0] % 24, f[1], f[2], f[3]);
    char out[kRADecTextSize];
    FormatRADec(out, true, false, false, true, v);
    EXPECT_STREQ(out, expected) << "compact RA " << v;
    const double dec = std::fmod(v, 90.0);
    eraA2af(0, dec * kDegToRad, &sign, f);
    std::snprintf(expected, sizeof expected, "%c%02i%02i%02i", sign, f[0], f[1], f[2]);
    FormatRADec(out, false, false, false, true, dec);
    EXPECT_STREQ(out, expected) << "compact Dec " << dec;
  }
}

