// Observer positions for the propagators' frame.
#include "satellites/observer_site.h"

#include <cmath>

#include "core/angle_math.h"
#include "core/site_geometry.h"
#include "core/time_utils.h"
#include "satellites/tle_date.h"

namespace {

// Holds two separate site models with their own ellipsoids. OBSERVER_SITE works in Earth radii and
// takes its sidereal angle from TLE_DATE, while ComputeObserverPosition works in kilometres and
// takes the angle from ThetaG through ObserverCartesian. Their constants and units must not be
// mixed.
constexpr double kSiteEarthRadiusKm = 6378.135;
constexpr double kSiteEccentricitySquared = 0.0066943805181245335;
constexpr double kEquatorialRadiusM = 6378140.0;
constexpr double kPolarRadiusM = 6356755.0;

}  // namespace

void OBSERVER_SITE::Set(double julianDate, double latitudeDeg, double longitudeDeg,
                        double heightMetres) {
  jd = julianDate;
  latitude = latitudeDeg * kDegToRad;
  height = heightMetres * 0.001 / kSiteEarthRadiusKm;
  // Stays in degrees because Compute adds it to the sidereal time before converting the sum to
  // radians.
  longitude = ReduceDegrees(longitudeDeg);
  Compute();
}

void OBSERVER_SITE::Compute() {
  TLE_DATE date;
  date.SetFromJD(jd);
  const double lst = ReduceDegrees(date.sidereal_time + longitude) * kDegToRad;
  const double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
  // c scales the equatorial part and s the polar part of the ellipsoid. At the equator c is 1, so
  // the distance from the axis is 1 + height; at a pole s is about 0.99665, so z is that plus
  // height.
  const double c = 1.0 / std::sqrt(1.0 - kSiteEccentricitySquared * sinLat * sinLat);
  const double s = (1.0 - kSiteEccentricitySquared) * c;
  x = (c + height) * cosLat * std::cos(lst);
  y = (c + height) * cosLat * std::sin(lst);
  z = (s + height) * sinLat;
}

void ComputeObserverPosition(double position[3], double dpt[2], double latitude, double longitude,
                             double height, double jd) {
  // Longitude goes first in dpt, latitude second.
  dpt[0] = longitude * kDegToRad;
  dpt[1] = latitude * kDegToRad;
  double rhoCos = 0, rhoSin = 0;
  GeocentricFromGeodetic(&rhoCos, &rhoSin, dpt[1], height, kEquatorialRadiusM, kPolarRadiusM);
  ObserverCartesian(position, jd, dpt[0], rhoCos, rhoSin);
}

void ObserverCartesian(double position[3], double jd, double longitude, double rhoCos,
                       double rhoSin) {
  const double angle = ThetaG(jd) + longitude;
  constexpr double kScaleKm = kEquatorialRadiusM / 1000.0;
  position[0] = kScaleKm * rhoCos * std::cos(angle);
  position[1] = kScaleKm * rhoCos * std::sin(angle);
  position[2] = kScaleKm * rhoSin;
}
