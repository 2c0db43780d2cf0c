// Calendar, Julian date, sidereal time and TLE epochs.
#include "satellites/tle_date.h"

#include <cmath>
#include <numbers>

#include "core/time_utils.h"

namespace {

bool IsLeapYear(double year) {
  return (std::fmod(year, 4.0) == 0.0 && std::fmod(year, 100.0) != 0.0) ||
         std::fmod(year, 400.0) == 0.0;
}

// 1 in a leap year, else 2: the correction of the day-of-year formulas.
int LeapCorrection(double year) { return IsLeapYear(year) ? 1 : 2; }

// A whole number as a 32-bit integer; 0 for a value that is not a number or does not fit.
int32_t ToInt32(double value) {
  if (!(std::fabs(value) < 2147483647.0)) return 0;
  return static_cast<int32_t>(value);
}

// Hours, minutes and seconds of a fraction of a day.
void SplitDayFraction(double fraction, double* hour, double* minute, double* second) {
  const double hours = fraction * 24.0;
  *hour = std::trunc(hours);
  const double minutes = (hours - *hour) * 60.0;
  *minute = std::trunc(minutes);
  *second = (minutes - *minute) * 60.0;
}

}  // namespace

void TLE_DATE::ComputeJD() {
  double y = year, m = month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const double a = std::trunc(y / 100.0);
  const double b = 2.0 - a + std::trunc(a / 4.0);
  jd = std::trunc(365.25 * (y + 4716.0)) + std::trunc(30.6001 * (m + 1.0)) + day + b - 1524.5 +
       (hour + (minute + second / 60.0) / 60.0) / 24.0;
  mjd = jd - 2400000.5;
}

void TLE_DATE::CalendarFromJD() {
  const double z = std::trunc(jd + 0.5);
  const double f = jd + 0.5 - z;
  // Gregorian at every date, like ComputeJD, so that calendar dates survive a round trip.
  const double alpha = std::floor((z - 1867216.25) / 36524.25);
  const double a = z + 1.0 + alpha - std::floor(alpha / 4.0);
  const double b = a + 1524.0;
  const double c = std::trunc((b - 122.1) / 365.25);
  const double d = std::trunc(365.25 * c);
  const double e = std::trunc((b - d) / 30.6001);
  const double dayWithFraction = b - d - std::trunc(30.6001 * e) + f;
  month = e < 14.0 ? e - 1.0 : e - 13.0;
  year = c - 4716.0;
  if (month == 1.0 || month == 2.0) year += 1.0;
  day = std::trunc(dayWithFraction);
  SplitDayFraction(dayWithFraction - day, &hour, &minute, &second);
  if (second >= 59.9999) {
    second = 0.0;
    minute += 1.0;
    if (minute >= 60.0) {
      minute = 0.0;
      hour += 1.0;
    }
  }
}

void TLE_DATE::ComputeEpoch() {
  const double y = std::trunc(year);
  const double m = month;
  day_of_year = ToInt32(std::trunc(275.0 * m / 9.0) -
                        LeapCorrection(y) * std::trunc(m / 12.0 + 0.75) + std::trunc(day) - 30.0);
  const double yy = y < 2000 ? y - 1900 : y - 2000;
  epoch = yy * 1000.0 + day_of_year + hour / 24.0 + minute / 1440.0 + second / 86400.0;
}

void TLE_DATE::SetFromJD(double julianDate) {
  if (julianDate < 2400000.0) {
    const double e = julianDate;
    const double thousands = std::trunc(e / 1000.0);
    const double y = 2000.0 + thousands;
    const int n = ToInt32(std::trunc(e) - 1000.0 * thousands);
    const int k = LeapCorrection(y);
    const int m = n < 32 ? 1 : (9 * (k + n)) / 275 + 1;
    year = y;
    month = m;
    // Day 0 stands for the last day of the month before; the Julian date is right all the same.
    day = n - std::trunc(275.0 * m / 9.0) + k * std::trunc(m / 12.0 + 0.75) + 30.0;
    SplitDayFraction(e - std::trunc(e), &hour, &minute, &second);
    ComputeJD();
    ComputeGMST(&sidereal_time, jd);
    epoch = e;
    day_of_year = n;
    return;
  }
  jd = julianDate;
  mjd = jd - 2400000.5;
  CalendarFromJD();
  ComputeGMST(&sidereal_time, jd);
  ComputeEpoch();
}

void TLE_DATE::SetFromCalendar(double y, double mo, double d, double h, double mi, double s) {
  year = y;
  month = mo;
  day = d;
  hour = h;
  minute = mi;
  second = s;
  ComputeJD();
  ComputeGMST(&sidereal_time, jd);
  CalendarFromJD();
  ComputeEpoch();
}

double ThetaG(double jd) {
  const double ut = std::fmod(jd + 0.5, 1.0);
  const double t0 = (jd - ut - 2451545.0) / 36525.0;
  const double seconds = 24110.54841 + t0 * (8640184.812866 + t0 * (0.093104 - 6.2e-6 * t0));
  double turns = std::fmod(seconds / 86400.0 + 1.00273790934 * ut, 1.0);
  if (turns < 0.0) turns += 1.0;
  return turns * 2.0 * std::numbers::pi;
}
