// Calendar, Julian-date and sidereal-time conversions.
#include "core/time_utils.h"

#include <chrono>
#include <cmath>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Integer division in C++ truncates toward zero; this one rounds down, so that moments before 1970
// fall in the right day. FloorDiv(-1, 86400) has quotient 0 and remainder -1 and gives -1. The
// divisor must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

double ReduceDegrees(double value) {
  // The remainder from fmod keeps the sign of the value: -30 stays -30 and becomes 330 in the next
  // step.
  double r = std::fmod(value, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r = 0.0;  // a tiny negative remainder rounds up to 360 when added
  return r;
}

void CalendarToJD(int year, int month, int day, int hour, int minute, double* jd,
                  double seconds) {
  // Julian day number of the date (integer formula, division truncating toward zero).
  const long a = year + (month - 14) / 12;
  // January and February count as the last months of the year before, which puts the leap day at
  // the end of that year. For 2000-01-01, a is 1999 and the sum is 1 + 2483334 + 336 - 51 - 32075
  // = 2451545. That number belongs to noon, hence the half day taken off afterwards.
  const long n = day + (1461L * (a + 4800)) / 4 +
                 (367L * (month - 2 - 12 * ((month - 14) / 12))) / 12 -
                 (3L * ((a + 4900) / 100)) / 4 - 32075;
  *jd = static_cast<double>(n) + hour / 24.0 + minute / 1440.0 + seconds / 86400.0 - 0.5;
}

void JDToCalendar(int* year, int* month, int* day, int* hour, int* minute, double* second,
                  double jd) {
  // A date that is not finite or lies millions of years away gives the parts of JD 0.
  if (!std::isfinite(jd) || std::fabs(jd) > 1.0e9) jd = 0.0;
  // Julian days begin at noon; the half day makes the whole part change at midnight.
  const double x = jd + 0.5;
  const long j = static_cast<long>(std::floor(x));
  // The integer steps depend on truncation at each division, so they must not be merged. For j =
  // 2451545, f is 2452959, e is 9811839, g is 306 and h is 1532, which gives day 1, month 1, year
  // 2000.
  const long f = j + 1401 + (((4 * j + 274277) / 146097) * 3) / 4 - 38;
  const long e = 4 * f + 3;
  // Days since 1 March, so 306 is 1 January.
  const long g = (e % 1461) / 4;
  const long h = 5 * g + 2;
  *day = static_cast<int>((h % 153) / 5 + 1);
  *month = static_cast<int>(((h / 153 + 2) % 12) + 1);
  *year = static_cast<int>(e / 1461 - 4716 + (14 - *month) / 12);
  double r = (x - static_cast<double>(j)) * 24.0;
  *hour = static_cast<int>(r);
  r = (r - *hour) * 60.0;
  *minute = static_cast<int>(r);
  *second = (r - *minute) * 60.0;
}

void JDToCalendarDay(int* year, int* month, double* day, double jd) {
  int d = 0, hour = 0, minute = 0;
  double second = 0;
  JDToCalendar(year, month, &d, &hour, &minute, &second, jd);
  *day = d + hour / 24.0 + minute / 1440.0 + second / 86400.0;
}

void SplitDecimalDay(int year, int month, int* outYear, int* outMonth, int* outDay, int* outHour,
                     double decimalDay, int* outMinute, double* outSecond) {
  *outYear = year;
  *outMonth = month;
  *outDay = static_cast<int>(decimalDay);
  // Each truncated part is taken off before the rest is scaled up: 15.75 leaves 0.75, which is 18
  // hours and no minutes or seconds.
  double rest = (decimalDay - *outDay) * 24.0;
  *outHour = static_cast<int>(rest);
  rest = (rest - *outHour) * 60.0;
  *outMinute = static_cast<int>(rest);
  *outSecond = (rest - *outMinute) * 60.0;
}

void DecimalDayToJD(int year, int month, double* jd, double decimalDay) {
  int y = 0, m = 0, d = 0, hour = 0, minute = 0;
  double second = 0;
  SplitDecimalDay(year, month, &y, &m, &d, &hour, decimalDay, &minute, &second);
  CalendarToJD(y, m, d, hour, minute, jd, second);
}

void CalendarToDecimalDay(int year, int month, int day, int hour, int minute, int* outYear,
                          double seconds, int* outMonth, double* outDay) {
  *outYear = year;
  *outMonth = month;
  *outDay = day + hour / 24.0 + minute / 1440.0 + seconds / 86400.0;
}

int64_t MakeUnixTime(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // Normalise the month first; everything below it adds linearly.
  const int64_t m0 = static_cast<int64_t>(month) - 1;
  // Month 13 has m0 = 12 and moves on one year as month 1; month 0 has m0 = -1 and becomes
  // December of the year before.
  const int64_t y = year + FloorDiv(m0, 12);
  const unsigned m = static_cast<unsigned>(m0 - FloorDiv(m0, 12) * 12 + 1);
  // The first of a month exists in every month, so the date is valid whatever the day argument is;
  // the day is then added as a plain count, and day 0 or 31 April simply runs over.
  const sys_days first = year_month_day{std::chrono::year{static_cast<int>(y)}, std::chrono::month{m},
                                        std::chrono::day{1}};
  const int64_t days = first.time_since_epoch().count() + (static_cast<int64_t>(day) - 1);
  return days * kSecondsPerDay + static_cast<int64_t>(hour) * 3600 +
         static_cast<int64_t>(minute) * 60 + second;
}

void SplitUnixTime(int64_t t, int* year, int* month, int* day, int* hour, int* minute,
                   int* second) {
  using namespace std::chrono;
  const int64_t days = FloorDiv(t, kSecondsPerDay);
  // The rounding down keeps this within 0 to 86399: t = -1 is day -1 and second 86399, which is
  // 1969-12-31 23:59:59.
  const int64_t sod = t - days * kSecondsPerDay;
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  *year = static_cast<int>(ymd.year());
  *month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  *day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  *hour = static_cast<int>(sod / 3600);
  *minute = static_cast<int>((sod / 60) % 60);
  *second = static_cast<int>(sod % 60);
}

int64_t FloorUnixSeconds(double t) {
  constexpr double kLimit = 9.0e11;
  // Tested before the cast, since converting a NaN or a double too large for int64_t is undefined.
  if (!std::isfinite(t) || std::fabs(t) > kLimit) return 0;
  return static_cast<int64_t>(std::floor(t));
}

void UnixTimeToJD(double* jd, double t) {
  const int64_t whole = FloorUnixSeconds(t);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  SplitUnixTime(whole, &year, &month, &day, &hour, &minute, &second);
  // The fraction of t is put back onto the seconds: t = -0.5 has whole = -1 and goes in as 59.5
  // seconds.
  CalendarToJD(year, month, day, hour, minute, jd, second + (t - static_cast<double>(whole)));
}

void JDToUnixTime(double* t, double jd) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  JDToCalendar(&year, &month, &day, &hour, &minute, &second, jd);
  // MakeUnixTime takes whole seconds, so the fraction is set aside and added to its result.
  const double wholeSecond = std::floor(second);
  *t = static_cast<double>(
           MakeUnixTime(year, month, day, hour, minute, static_cast<int>(wholeSecond))) +
       (second - wholeSecond);
}

void ComputeGMST(double* gmst, double jd) {
  const double d = jd - kJulianDateJ2000;
  // The polynomial's higher terms use Julian centuries of 36525 days from J2000, while the
  // rotation term uses days.
  const double t = d / 36525.0;
  const double theta =
      280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000.0;
  *gmst = ReduceDegrees(theta);
}

void LocalSiderealTime(double* lst, double jd, double longitude) {
  double gmst = 0;
  ComputeGMST(&gmst, jd);
  *lst = ReduceDegrees(gmst + longitude);
}

void HeliocentricJD(double* hjd, double jd, double ra, double dec, double sunDistance,
                    double raSun, double decSun) {
  constexpr double kRad = M_PI / 180.0;
  // The cosine of the angle between the object and the Sun. At a distance of 1, an object in the
  // Sun's direction gets a date about 0.00578 days earlier, and one opposite the Sun a date that
  // much later.
  const double cosAngle = std::sin(dec * kRad) * std::sin(decSun * kRad) +
                          std::cos(dec * kRad) * std::cos(decSun * kRad) *
                              std::cos((ra - raSun) * kRad);
  *hjd = jd - (sunDistance / kLightSpeedAUPerDay) * cosAngle;
}
