// Site vectors, sidereal time in radians and sub-satellite points.
#include "core/site_geometry.h"

#include <cmath>

#include "core/angle_math.h"
#include "core/time_utils.h"

void GeocentricFromGeodetic(double* rhoCos, double* rhoSin, double latitude, double height,
                            double equatorialRadius, double polarRadius) {
  const double ratio = polarRadius / equatorialRadius;
  const double u = std::atan2(ratio * std::sin(latitude), std::cos(latitude));
  *rhoSin = ratio * std::sin(u) + (height / equatorialRadius) * std::sin(latitude);
  *rhoCos = std::cos(u) + (height / equatorialRadius) * std::cos(latitude);
}

double GMSTRadians(double jd) {
  double gmst = 0;
  ComputeGMST(&gmst, jd);
  return gmst * kDegToRad;
}

void SiteVectorKm(double xyz[3], double jd, double longitude, double rhoCos, double rhoSin) {
  const double theta = GMSTRadians(jd) + longitude;
  xyz[0] = rhoCos * std::cos(theta) * kEarthEquatorialRadiusKm;
  xyz[1] = rhoCos * std::sin(theta) * kEarthEquatorialRadiusKm;
  xyz[2] = rhoSin * kEarthEquatorialRadiusKm;
}

void SiteVectorWGS84(double xyz[3], double jd, double latitude, double longitude, double height) {
  constexpr double kEquatorialMetres = kEarthEquatorialRadiusKm * 1000.0;
  double rhoCos = 0, rhoSin = 0;
  GeocentricFromGeodetic(&rhoCos, &rhoSin, latitude * kDegToRad, height, kEquatorialMetres,
                         kEquatorialMetres * kWGS84AxisRatio);
  SiteVectorKm(xyz, jd, longitude * kDegToRad, rhoCos, rhoSin);
}

void SubPointFromVector(double* latitude, double* longitude, double* height, double x, double y,
                        double z, double jd) {
  *latitude = std::atan2(z, std::hypot(x, y)) * kRadToDeg;
  double lon = ReduceDegrees((std::atan2(y, x) - GMSTRadians(jd)) * kRadToDeg);
  if (lon > 180.0) lon -= 360.0;
  *longitude = lon;
  *height = std::sqrt(x * x + y * y + z * z) - kEarthMeanRadiusKm;
}

double Dot3(const double a[3], const double b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
