// Horizon coordinates, airmass, separations and B1950 precession.
#include "core/astro_math.h"

#include <cmath>

#include "core/angle_math.h"
#include "core/time_utils.h"

namespace {

// Horizon coordinates of a position at hour angle H (degrees) for a site at latitude; the
// azimuth is 0 when cos(alt) x cos(latitude) is at or below minDenominator (the azimuth is
// undefined at the zenith and at the poles).
void HorizonFromHourAngle(double* alt, double* az, double dec, double hourAngle, double latitude,
                          double minDenominator) {
  const double d = dec * kDegToRad;
  const double h = hourAngle * kDegToRad;
  const double phi = latitude * kDegToRad;
  // The altitude from its sine and the horizontal component together: the arcsine of a sine near 1
  // loses half the digits (an object at the zenith came out at 89.999999 degrees).
  const double up = std::cos(phi) * std::cos(d) * std::cos(h) + std::sin(d) * std::sin(phi);
  const double west = std::cos(d) * std::sin(h);
  const double south = std::sin(phi) * std::cos(d) * std::cos(h) - std::cos(phi) * std::sin(d);
  const double altRad = std::atan2(up, std::hypot(west, south));
  *alt = altRad * kRadToDeg;
  const double denominator = std::cos(altRad) * std::cos(phi);
  if (!(denominator > minDenominator)) {
    *az = 0.0;
    return;
  }
  const double a =
      ClampedAcos((std::sin(d) - std::sin(altRad) * std::sin(phi)) / denominator) * kRadToDeg;
  *az = std::sin(h) >= 0.0 ? 360.0 - a : a;
}

double SeparationRadians(double ra1, double dec1, double ra2, double dec2) {
  const double d1 = dec1 * kDegToRad;
  const double d2 = dec2 * kDegToRad;
  return ClampedAcos(std::sin(d1) * std::sin(d2) +
                     std::cos(d1) * std::cos(d2) * std::cos((ra1 - ra2) * kDegToRad));
}

}  // namespace

void AltAzFromHourAngle(double* alt, double* az, double dec, double hourAngle, double latitude) {
  HorizonFromHourAngle(alt, az, dec, hourAngle, latitude, 0.0);
}

void AltAzFromRADec(double* alt, double* az, double jd, double dec, double longitude, double ra,
                    double latitude) {
  double lst = 0;
  LocalSiderealTime(&lst, jd, longitude);
  AltAzFromHourAngle(alt, az, dec, ReduceDegrees(lst - ra), latitude);
}

void AltAzAtTime(int year, int month, int day, int hour, int minute, double* alt, double seconds,
                 double ra, double dec, double latitude, double longitude, double* az) {
  double jd = 0, gmst = 0;
  CalendarToJD(year, month, day, hour, minute, &jd, seconds);
  ComputeGMST(&gmst, jd);
  HorizonFromHourAngle(alt, az, dec, ReduceDegrees(longitude + gmst - ra), latitude, 1e-4);
}

bool AirmassFromAltitude(double* airmass, double altitude) {
  if (altitude < 0.0) {
    *airmass = 0.0;
    return false;
  }
  const double s =
      std::sin((altitude + 244.0 / (165.0 + 47.0 * std::pow(altitude, 1.1))) * kDegToRad);
  *airmass = std::fabs(s) < 1e-9 ? 999999999.9999999 : 1.0 / s;
  return true;
}

double AngularSeparation(double ra1, double dec1, double ra2, double dec2) {
  if (ra1 == ra2 && dec1 == dec2) return 0.0;
  return SeparationRadians(ra1, dec1, ra2, dec2) * kRadToDeg * kArcsecPerDegree;
}

void SeparationAndRate(double* separation, double* rate, double dt, double ra1, double dec1,
                       double ra2, double dec2) {
  *separation = SeparationRadians(ra1, dec1, ra2, dec2) * kRadToDeg * kArcsecPerDegree;
  *rate = dt == 0.0 ? 0.0 : *separation / (dt / 60.0);
}

void PrecessB1950ToJ2000(double* ra, double* dec) {
  constexpr double kZeta = 0.0055878713278878;
  constexpr double kZ = 0.0055888307019922;
  constexpr double kCosTheta = 0.9999881997782917;
  constexpr double kSinTheta = 0.004858014426849006;
  const double alpha = *ra * kDegToRad + kZeta;
  const double delta = *dec * kDegToRad;
  const double a = std::cos(delta) * std::sin(alpha);
  const double b = kCosTheta * std::cos(delta) * std::cos(alpha) - kSinTheta * std::sin(delta);
  const double c = kSinTheta * std::cos(delta) * std::cos(alpha) + kCosTheta * std::sin(delta);

  double newDec = ClampedAsin(c);
  // Near the poles the arcsine loses precision; the arccosine of the equatorial part does not.
  if (std::fabs(newDec) > 1.4) newDec = std::copysign(ClampedAcos(std::hypot(a, b)), c);
  double newRa = std::atan(a / b);
  if (b < 0.0) newRa += std::numbers::pi;
  newRa += kZ;
  *ra = std::fmod(newRa * kRadToDeg + 1440.0, 360.0);
  *dec = newDec * kRadToDeg;
}
