// Day numbers, the Kepler solution and the places of the Sun and the Moon.
#include "core/sun_moon.h"

#include <cmath>

#include "core/angle_math.h"
#include "core/ecliptic.h"
#include "core/solar_position.h"
#include "core/time_utils.h"

// Finds low-precision places by counting days from a common epoch, evaluating angles linear in
// that count and rotating the result from the ecliptic to the equator. SunRADec takes distance and
// longitude from SunPositionSPA and needs the day number for the obliquity alone. MoonRADec builds
// the orbit from its own elements, solves it with SolveKepler and then adds periodic corrections.
void DayNumber2000(int year, int month, int day, double* d, double hour) {
  const long y = year, m = month, dd = day;
  // 2000 January 1 gives 734000 - 3500 - 15 + 30 + 1 - 730515 = 1. The truncating (m - 9) / 7 is
  // -1 for January and February and 0 for the other months.
  const long days = 367 * y - 7 * (y + (m + 9) / 12) / 4 - 3 * ((y + (m - 9) / 7) / 100 + 1) / 4 +
                    275 * m / 9 + dd - 730515;
  *d = static_cast<double>(days) + hour / 24.0;
}

void SolveKepler(double* v, double* r, double M, double e, double a) {
  double E = M;
  // e must stay below 1, or the divisor can reach 0. The step limit ends the loop with the latest
  // estimate if the corrections do not shrink.
  for (int step = 0; step < 1001; ++step) {
    const double correction = (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
    E -= correction;
    if (std::fabs(correction) < 1e-8) break;
  }
  const double xv = a * (std::cos(E) - e);
  const double yv = a * std::sqrt(1.0 - e * e) * std::sin(E);
  *v = std::atan2(yv, xv);
  *r = std::hypot(xv, yv);
}

void SunRADec(int year, int month, int day, double* r, double* ra, double* dec, double hour) {
  double distance = 0, longitude = 0;
  SunPositionSPA(year, month, day, &distance, &longitude, nullptr, hour, nullptr);
  double d = 0;
  DayNumber2000(year, month, day, &d, hour);
  // The mean obliquity fits the longitude, which SunPositionSPA gives before nutation.
  const double epsilon = (23.4393 - 0.0000003563 * d) * kDegToRad;
  const double x = distance * std::cos(longitude * kDegToRad);
  const double y = distance * std::sin(longitude * kDegToRad);
  *ra = ReduceDegrees(std::atan2(y * std::cos(epsilon), x) * kRadToDeg);
  *dec = std::atan2(y * std::sin(epsilon), std::hypot(x, y * std::cos(epsilon))) * kRadToDeg;
  if (r != nullptr) *r = distance;
}

void MoonRADec(int year, int month, int day, double* ra, double* dec, double hour) {
  double d = 0;
  DayNumber2000(year, month, day, &d, hour);
  const double node = 125.1228 - 0.0529538083 * d;
  const double inclination = 5.1454;
  const double perigee = 318.0634 + 0.1643573223 * d;
  const double meanAnomaly = 115.3654 + 13.0649929509 * d;
  double v = 0, r = 0;
  SolveKepler(&v, &r, meanAnomaly * kDegToRad, 0.0549, 60.2666);

  double lambda = 0, beta = 0;
  // v goes in as radians, the three orbit angles as degrees. lambda and beta are in radians, so
  // the corrections below, given in degrees, are converted before they are added.
  EclipticFromOrbit(&lambda, &beta, r, v, perigee, node, inclination);

  const double sunMeanAnomaly = 356.047 + 0.9856002585 * d;
  const double sunPerihelion = 282.9404 + 0.0000470935 * d;
  const double sunLongitude = sunMeanAnomaly + sunPerihelion;
  const double moonLongitude = node + perigee + meanAnomaly;
  const double elongation = (moonLongitude - sunLongitude) * kDegToRad;
  const double latitudeArgument = (moonLongitude - node) * kDegToRad;
  lambda += (-1.274 * std::sin(meanAnomaly * kDegToRad - 2 * elongation) +
             0.658 * std::sin(2 * elongation) - 0.186 * std::sin(sunMeanAnomaly * kDegToRad)) *
            kDegToRad;
  beta += -0.173 * std::sin(latitudeArgument - 2 * elongation) * kDegToRad;

  EquatorialFromEcliptic(ra, dec, r * std::cos(lambda) * std::cos(beta),
                         r * std::sin(lambda) * std::cos(beta), r * std::sin(beta));
}
