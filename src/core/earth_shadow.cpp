// The Earth-shadow test for satellites.
#include "core/earth_shadow.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/angle_math.h"
#include "core/site_geometry.h"
#include "core/time_utils.h"

namespace {

// Obliquity used for the Sun's vector (23.4392911 degrees).
constexpr double kCosObliquity = 0.9174820620691818;
constexpr double kSinObliquity = 0.3977771559319137;
// Seconds of time to radians.
constexpr double kTimeSecondToRad = std::numbers::pi / (180.0 * 240.0);
// The Earth's equatorial radius squared, km^2: the radius of the shadow cylinder.
constexpr double kShadowRadiusSquared = 40680631.59076899;

double CenturiesFromJ2000(double jd) { return (jd - kJulianDateJ2000) / 36525.0; }

struct SunVectorCache {
  double jd = std::numeric_limits<double>::quiet_NaN();
  double sun[3] = {0, 0, 0};
  double distance = 0;
};

const SunVectorCache& SunVectorAt(double jd) {
  thread_local SunVectorCache cache;
  if (cache.jd != jd) {
    ComputeSunVector(cache.sun, &cache.distance, jd);
    cache.jd = jd;
  }
  return cache;
}

}  // namespace

void PrecessJ2000ToDateFirstOrder(double* ra, double* dec, double t) {
  // Annual rates in seconds of time (m, n), taken at the middle of the interval.
  const double m = (3.07496 + 0.00186 * t / 2.0) * kTimeSecondToRad;
  const double n = (1.33621 - 0.00057 * t / 2.0) * kTimeSecondToRad;
  const double years = 100.0 * t;
  const double a = *ra, d = *dec;
  *ra = a + (m + n * std::sin(a) * std::tan(d)) * years;
  *dec = d + n * std::cos(a) * years;
}

void RemoveAnnualAberration(double* ra, double* dec, double t) {
  const double l = 1.7534703 + 628.3075849 * t;
  const double sl = std::sin(l), cl = std::cos(l);
  const double s2 = std::sin(2 * l), c2 = std::cos(2 * l);
  // The Earth's velocity in 1e-8 AU per day and the speed of light in the same unit.
  const double x = -1719914 * sl - 25 * cl + 6434 * s2 + 28007 * c2;
  const double y = 25 * sl + 1578089 * cl + 25697 * s2 - 5904 * c2;
  const double z = 10 * sl + 684185 * cl + 11141 * s2 - 2559 * c2;
  constexpr double kLight = 17314463350.0;
  const double a = *ra, d = *dec;
  *ra = a - (y * std::cos(a) - x * std::sin(a)) / (kLight * std::cos(d));
  *dec = d + ((x * std::cos(a) + y * std::sin(a)) * std::sin(d) - z * std::cos(d)) / kLight;
}

void ComputeSunVector(double sun[3], double* distance, double jd) {
  const double t = CenturiesFromJ2000(jd);
  const double m = 6.240060127262349 + 628.3019551672274 * t;
  const double l = 4.8950631684129755 + 628.3319667861392 * t + 0.03341610876526847 * std::sin(m);
  const double r = 1.495978707e11 * (1.0 - 0.016708634 * std::cos(m));
  const double y = r * std::sin(l);
  sun[0] = r * std::cos(l);
  sun[1] = y * kCosObliquity;
  sun[2] = y * kSinObliquity;
  *distance = r;
}

bool IsInEarthShadow(double latitude, double longitude, double height, double ra, double dec,
                     double distance, double jd) {
  const double t = CenturiesFromJ2000(jd);
  double a = ra * kDegToRad, d = dec * kDegToRad;
  PrecessJ2000ToDateFirstOrder(&a, &d, t);
  RemoveAnnualAberration(&a, &d, t);

  double object[3];
  SiteVectorWGS84(object, jd, latitude, longitude, height);
  object[0] += distance * std::cos(a) * std::cos(d);
  object[1] += distance * std::sin(a) * std::cos(d);
  object[2] += distance * std::sin(d);

  const SunVectorCache& sun = SunVectorAt(jd);
  return IsInShadowCylinder(object, sun.sun, sun.distance);
}

bool IsInShadowCylinder(const double object[3], const double sun[3], double sunDistance) {
  double k = Dot3(object, sun);
  if (!(k < 0.0)) return false;  // on the Sun's side of the Earth
  k /= sunDistance * sunDistance;
  double offAxis = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double c = object[i] - k * sun[i];
    offAxis += c * c;
  }
  return offAxis < kShadowRadiusSquared;
}
