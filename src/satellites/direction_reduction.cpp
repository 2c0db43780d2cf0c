// Topocentric directions, precession to J2000, separations and horizon coordinates.
#include "satellites/direction_reduction.h"

#include <cmath>
#include <numbers>

#include "core/angle_math.h"
#include "core/time_utils.h"
#include "satellites/nutation.h"
#include "satellites/precession.h"

namespace {

// Turns equatorial vectors into right ascension and declination, moves directions between the
// equinox of date and J2000, measures separations and finds horizon coordinates. The functions
// share no state and hand results back through pointers or return values. AltAzFromJ2000 has the
// longest path: it precesses the direction to the date, forms the local sidereal time, corrects
// for nutation and then solves the horizon triangle.
constexpr double kTimeSecondToRad = std::numbers::pi / 180.0 / 240.0;
constexpr double kCosObliquity2000 = 0.9174820620691818;
// TT - UTC taken as 69.184 s throughout, in days.

}  // namespace

void TopocentricRADec(const double observer[3], const double target[3], double* ra, double* dec,
                      double* range) {
  const double d[3] = {target[0] - observer[0], target[1] - observer[1], target[2] - observer[2]};
  *range = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  double a = std::atan2(d[1], d[0]);
  // atan2 gives -π..π, so a direction along -y comes out as -π/2 and becomes 3π/2 here.
  if (a < 0.0) a += kTwoPi;
  *ra = a;
  *dec = ClampedAsin(d[2] / *range);
}

double RADecFromVector(double* ra, double* dec, const double v[3]) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  *ra = std::atan2(-v[1], -v[0]) + std::numbers::pi;
  *dec = ClampedAsin(v[2] / length);
  return length;
}

void PrecessToJ2000(double* ra, double* dec, double jd) {
  const double t = (jd - kJulianDateJ2000) / 36525.0;
  // The rates are taken at t/2, the middle of the interval, so they stand for its average.
  const double m = (3.07496 + 0.00186 * t / 2.0) * kTimeSecondToRad;
  const double n = (1.33621 - 0.00057 * t / 2.0) * kTimeSecondToRad;
  const double years = 100.0 * t;
  // Copies are needed because *ra is overwritten before the declination step takes its cosine.
  const double a = *ra, d = *dec;
  *ra = a - (m + n * std::sin(a) * std::tan(d)) * years;
  *dec = d - n * std::cos(a) * years;
}

double SeparationAndPA(double* positionAngle, double dRA, double dec1, double dec2) {
  const double oneMinusCos = 1.0 - std::cos(dRA);
  const double x = std::sin(dRA) * std::cos(dec2);
  const double y = std::sin(dec2 - dec1) + std::sin(dec1) * std::cos(dec2) * oneMinusCos;
  const double c = std::cos(dec2 - dec1) - std::cos(dec1) * std::cos(dec2) * oneMinusCos;
  double separation = 0.0;
  // The cosine is precise for large separations, the sine for small ones.
  if (std::fabs(c) < 0.7) {
    separation = std::acos(c);
  } else {
    // x and y are the components of the sine of the separation. The arcsine ends at π/2, so the
    // sign of c picks the far half: at 170 degrees the sine gives 10, and c < 0 turns that into
    // 180 - 10.
    separation = ClampedAsin(std::sqrt(x * x + y * y));
    if (c < 0.0) separation = std::numbers::pi - separation;
  }
  if (positionAngle) {
    double pa = 0.0;
    if (x != 0.0 || y != 0.0) {
      // A second point due east has x < 0 and y = 0, so atan2 gives π and the angle is 90 degrees;
      // due north gives π/2 - π/2 = 0.
      pa = std::atan2(y, x) - std::numbers::pi / 2.0;
      if (pa < 0.0) pa += kTwoPi;
    }
    *positionAngle = pa * kRadToDeg;
  }
  return separation;
}

void AltAzFromJ2000(double ra, double dec, double* azimuth, double* altitude, double longitude,
                    double latitude, double jdTT) {
  const double t = (jdTT - kJulianDateJ2000) / 36525.0;
  const double in[2] = {ra, dec};
  double precessed[2];
  PrecessRADec(precessed, in, 2000.0 + 100.0 * t);

  // Mean sidereal time, with whole and fractional days apart to keep precision. The Earth's
  // turn follows universal time: the program's fixed TT - UTC comes off the date first.
  const double d = jdTT - kTTMinusUTCDays - kJulianDateJ2000;
  const double wholeDays = std::floor(d);
  // Whole days add only 0.98564736629 degrees each, because their 360 degrees are full turns.
  const double gmstDeg = 280.46061837 + 360.98564736629 * (d - wholeDays) +
                         0.98564736629 * wholeDays + t * t * (0.000387933 - t / 3.871e7);
  const double lmst = gmstDeg * kDegToRad + longitude;
  double dPsi = 0.0;
  Nutation(&dPsi, nullptr, t);
  const double x = ReduceSigned(precessed[0] - lmst - dPsi * kArcsecToRad * kCosObliquity2000);

  const double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
  const double sinDec = std::sin(precessed[1]), cosDec = std::cos(precessed[1]);
  const double alt = ClampedAsin(sinLat * sinDec + cosLat * cosDec * std::cos(x));
  *altitude = alt;
  if (cosLat < 1e-5) {
    *azimuth = x;
    return;
  }
  // The arccosine gives the angle from north without its side; sin(x) < 0 means west, so a = π/2
  // becomes +π/2 there and -π/2 in the east.
  const double denominator = cosLat * std::cos(alt);
  // At the zenith the azimuth is undefined; it then comes out as north.
  const double a =
      denominator == 0.0 ? 0.0 : ClampedAcos((sinDec - std::sin(alt) * sinLat) / denominator);
  *azimuth = std::sin(x) < 0.0 ? std::numbers::pi - a : a - std::numbers::pi;
}
