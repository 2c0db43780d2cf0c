// Sub-satellite point.
#include "core/sub_satellite_point.h"

#include <cmath>

namespace {

// Turns an inertial position into the point beneath it by taking the Earth's rotation angle, found
// by GreenwichMeanSiderealSeconds, off the position's direction in the equatorial plane.
constexpr double kMeanEarthRadiusKm = 6371.0;
constexpr double kDegreesPerRadian = 180.0 / M_PI;

}  // namespace

double GreenwichMeanSiderealSeconds(double jd) {
  // Julian date of the preceding 0 h UT and the fraction of the day since then.
  const double midnight = std::floor(jd - 0.5) + 0.5;
  const double dayFraction = jd - midnight;
  const double t = (midnight - 2451545.0) / 36525.0;
  // For jd 2451545.0 dayFraction is 0.5 and the result about 67310.55 s.
  double gmst = dayFraction * 86636.555366976 + 24110.54841 + 8640184.812866 * t + 0.093104 * t * t -
                6.2e-6 * t * t * t;
  gmst = std::fmod(gmst, 86400.0);
  // fmod keeps the sign of its input, so early dates can come out negative.
  if (gmst < 0) gmst += 86400.0;
  return gmst;
}

void SubSatellitePoint(double* latitude, double* longitude, double* height, double x, double y, double z, double jd) {
  const double rho = std::sqrt(x * x + y * y);
  *latitude = std::atan2(z, rho) * kDegreesPerRadian;
  const double sidereal = GreenwichMeanSiderealSeconds(jd) / 86400.0 * 360.0;
  double lon = std::atan2(y, x) * kDegreesPerRadian - sidereal;
  lon = std::fmod(lon, 360.0);
  if (lon > 180.0) lon -= 360.0;
  // A direction of -100 degrees less a sidereal angle of 200 gives -300, which becomes 60.
  if (lon < -180.0) lon += 360.0;
  *longitude = lon;
  *height = std::sqrt(rho * rho + z * z) - kMeanEarthRadiusKm;
}
