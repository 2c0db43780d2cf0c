// The solar position algorithm, as far as the Sun's geocentric position.
#include "core/solar_position.h"

#include <cmath>
#include <span>

#include "core/angle_math.h"
#include "core/solar_position_terms.h"
#include "core/time_utils.h"

namespace {

// Computes the Sun's apparent place for one record. ComputeSolarPosition refuses bad input, then
// fills the record in a fixed order, later steps reading fields that earlier ones stored: time,
// the Earth's heliocentric place from the term tables, the Sun's opposite geocentric place,
// nutation and aberration, and last the equatorial coordinates. SunPositionSPA wraps this for a
// UTC date and decimal hour. The record holds angles in degrees; they become radians just for the
// trigonometric calls.
int ValidateInputs(const SolarPositionRecord& s) {
  if (s.year < -2000 || s.year > 6000) return 1;
  if (s.month < 1 || s.month > 12) return 2;
  if (s.day < 1 || s.day > 31) return 3;
  if (s.hour < 0 || s.hour > 24) return 4;
  if (s.minute < 0 || s.minute > 59) return 5;
  if (s.second < 0 || s.second >= 60) return 6;
  if (s.pressure < 0 || s.pressure > 5000) return 7;
  if (s.temperature <= -273 || s.temperature > 6000) return 8;
  if (s.delta_ut1 <= -1 || s.delta_ut1 >= 1) return 9;
  if (s.hour == 24 && s.minute > 0) return 10;
  if (s.hour == 24 && s.second > 0) return 11;
  if (std::fabs(s.delta_t) > 8000) return 12;
  if (std::fabs(s.timezone) > 18) return 13;
  if (std::fabs(s.longitude) > 180) return 14;
  if (std::fabs(s.latitude) > 90) return 15;
  if (std::fabs(s.atmos_refract) > 5) return 16;
  if (s.elevation < -6500000) return 17;
  return 0;
}

// Julian date of the record's time (Julian calendar before 1582 October 15, Gregorian after).
double JulianDay(const SolarPositionRecord& s) {
  int year = s.year, month = s.month;
  // Taking the time zone off turns local time into UT. The day may then fall below 1 or pass the
  // end of the month, which the formula carries over by itself.
  const double dayDecimal =
      s.day + (s.hour - s.timezone + (s.minute + (s.second + s.delta_ut1) / 60.0) / 60.0) / 24.0;
  // January and February count as months 13 and 14 of the year before, so a leap day comes last in
  // the counted year.
  if (month < 3) {
    month += 12;
    --year;
  }
  double jd = std::trunc(365.25 * (year + 4716.0)) + std::trunc(30.6001 * (month + 1)) +
              dayDecimal - 1524.5;
  if (jd > 2299160.0) {
    const int a = year / 100;
    // Takes out the leap days the Gregorian calendar omits. For 2000 January 1, 12h, year is 1999
    // by now, so a = 19, the correction is 2 - 19 + 4 = -13 and 2451558.0 becomes 2451545.0.
    jd += 2 - a + a / 4;
  }
  return jd;
}

// Σ_i (Σ_terms A cos(B + C x)) x^i / 1e8 of one coordinate's series.
template <std::size_t N>
double SumSeries(const std::array<std::span<const SolarPeriodicTerm>, N>& series, double jme) {
  double total = 0.0, power = 1.0;
  for (const auto& terms : series) {
    double sum = 0.0;
    for (const SolarPeriodicTerm& t : terms) sum += t.a * std::cos(t.b + t.c * jme);
    total += sum * power;
    // A series' place in the array is its power of jme, so the tables must stay in order.
    power *= jme;
  }
  return total / 1e8;
}

double Polynomial3(double a, double b, double c, double d, double x) {
  return ((d * x + c) * x + b) * x + a;
}

void Nutation(double jce, double* delPsi, double* delEpsilon) {
  const double x[5] = {
      Polynomial3(297.85036, 445267.111480, -0.0019142, 1.0 / 189474.0, jce),
      Polynomial3(357.52772, 35999.050340, -0.0001603, -1.0 / 300000.0, jce),
      Polynomial3(134.96298, 477198.867398, 0.0086972, 1.0 / 56250.0, jce),
      Polynomial3(93.27191, 483202.017538, -0.0036825, 1.0 / 327270.0, jce),
      Polynomial3(125.04452, -1934.136261, 0.0020708, 1.0 / 450000.0, jce),
  };
  double sumPsi = 0.0, sumEpsilon = 0.0;
  for (const NutationTerm& t : kNutationTerms) {
    double argument = 0.0;
    for (int j = 0; j < 5; ++j) argument += x[j] * t.multiples[j];
    argument *= kDegToRad;
    sumPsi += (t.a + t.b * jce) * std::sin(argument);
    sumEpsilon += (t.c + t.d * jce) * std::cos(argument);
  }
  *delPsi = sumPsi / 36000000.0;
  *delEpsilon = sumEpsilon / 36000000.0;
}

// Mean obliquity of the ecliptic in arcseconds (U = JME / 10).
double MeanObliquityArcsec(double jme) {
  constexpr double kCoefficients[] = {84381.448, -4680.93, -1.55, 1999.25, -51.38, -249.67,
                                      -39.05,    7.12,     27.87, 5.79,    2.45};
  const double u = jme / 10.0;
  double result = 0.0;
  // Horner's scheme from the highest power down; the start index 10 must match the last of the
  // eleven coefficients.
  for (int i = 10; i >= 0; --i) result = result * u + kCoefficients[i];
  return result;
}

}  // namespace

int ComputeSolarPosition(SolarPositionRecord* spa) {
  SolarPositionRecord& s = *spa;
  const int error = ValidateInputs(s);
  if (error != 0) return error;

  s.jd = JulianDay(s);
  s.jc = (s.jd - kJulianDateJ2000) / 36525.0;
  // The periodic series and the nutation run on TT, reached by adding delta_t; jd stays in UT for
  // the sidereal time below.
  s.jde = s.jd + s.delta_t / 86400.0;
  s.jce = (s.jde - kJulianDateJ2000) / 36525.0;
  s.jme = s.jce / 10.0;

  s.l = ReduceDegrees(SumSeries(kEarthLongitudeSeries, s.jme) * kRadToDeg);
  s.b = SumSeries(kEarthLatitudeSeries, s.jme) * kRadToDeg;
  s.r = SumSeries(kEarthRadiusSeries, s.jme);
  s.theta = ReduceDegrees(s.l + 180.0);
  s.beta = -s.b;

  Nutation(s.jce, &s.del_psi, &s.del_epsilon);
  s.epsilon = MeanObliquityArcsec(s.jme) / 3600.0 + s.del_epsilon;
  // Needs s.r from above: at 1 AU the shift is -20.4898 / 3600, about -0.0057 degrees.
  s.del_tau = -20.4898 / (3600.0 * s.r);
  s.lambda = s.theta + s.del_psi + s.del_tau;

  double nu0 = 0;
  ComputeGMST(&nu0, s.jd);
  s.nu = nu0 + s.del_psi * std::cos(s.epsilon * kDegToRad);

  const double lambda = s.lambda * kDegToRad;
  const double epsilon = s.epsilon * kDegToRad;
  const double beta = s.beta * kDegToRad;
  s.alpha = ReduceDegrees(std::atan2(std::sin(lambda) * std::cos(epsilon) -
                                         std::tan(beta) * std::sin(epsilon),
                                     std::cos(lambda)) *
                          kRadToDeg);
  s.delta = std::asin(std::sin(beta) * std::cos(epsilon) +
                      std::cos(beta) * std::sin(epsilon) * std::sin(lambda)) *
            kRadToDeg;
  return 0;
}

void SunPositionSPA(int year, int month, int day, double* r, double* theta, double* beta,
                    double hour, double* delta) {
  SolarPositionRecord s;
  // An hour far outside the day is refused before it is split into whole units.
  const bool hourSplittable = hour > -1.0 && hour < 25.0;
  s.year = year;
  s.month = month;
  s.day = day;
  // -1 makes the hour check fail. NaN fails both comparisons and ends here too, so the cast meets
  // just values that an int can hold.
  s.hour = hourSplittable ? static_cast<int>(hour) : -1;
  // An hour of 6.8125 leaves 48.75 minutes, so minute 48 and second 45. An hour of -0.5 truncates
  // to 0 and leaves -30 minutes, which the minute check refuses.
  const double minutes = hourSplittable ? (hour - s.hour) * 60.0 : 0.0;
  s.minute = static_cast<int>(minutes);
  s.second = (minutes - s.minute) * 60.0;
  s.delta_ut1 = 0;
  s.delta_t = 64.797;
  s.timezone = 0;
  s.pressure = 835;
  s.temperature = 10;
  s.slope = 0;
  s.azm_rotation = 180;
  s.atmos_refract = 0.5667;
  s.function = 3;
  if (ComputeSolarPosition(&s) != 0) s = SolarPositionRecord{};

  *r = s.r;
  *theta = s.theta;
  if (beta != nullptr) *beta = s.beta;
  if (delta != nullptr) *delta = s.delta;
}
