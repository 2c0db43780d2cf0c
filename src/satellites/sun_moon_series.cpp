// Sun and Moon series and the frame rotations of the numerical propagator.
#include "satellites/sun_moon_series.h"

#include <cmath>

#include "core/angle_math.h"
#include "core/time_utils.h"

namespace {

// Cosine and sine of one angle: change them together, or the rotations below would also stretch
// vectors.
constexpr double kCosObliquity = 0.9174820620691818;
constexpr double kSinObliquity = 0.3977771559319137;
constexpr double kAstronomicalUnitM = 1.495978707e11;

double SinDeg(double degrees) { return std::sin(degrees * kDegToRad); }
double CosDeg(double degrees) { return std::cos(degrees * kDegToRad); }

void SetBody(double body[4], double distance, double longitudeDeg, double latitudeDeg) {
  const double cosLat = CosDeg(latitudeDeg);
  body[0] = distance * cosLat * CosDeg(longitudeDeg);
  body[1] = distance * cosLat * SinDeg(longitudeDeg);
  body[2] = distance * SinDeg(latitudeDeg);
  body[3] = distance;
}

}  // namespace

void SunMoonPosition(double moon[4], double sun[4], double jd) {
  // Julian centuries since J2000, the unit of all the rates below.
  const double t = (jd - kJulianDateJ2000) / 36525.0;
  const double lp = 218.3164477 + 481267.88123421 * t;  // Moon's mean longitude
  const double d = 297.8501921 + 445267.1114034 * t;    // mean elongation
  const double m = 357.5291092 + 35999.0502909 * t;     // Sun's mean anomaly
  const double mp = 134.9633964 + 477198.8675055 * t;   // Moon's mean anomaly
  const double f = 93.2720950 + 483202.0175233 * t;     // argument of latitude

  // Angles are in degrees and are not reduced to 0..360, since they are used only through sines
  // and cosines.
  const double moonLongitude = lp + 6.288774 * SinDeg(mp) + 1.274027 * SinDeg(2 * d - mp) +
                               0.658314 * SinDeg(2 * d) + 0.213618 * SinDeg(2 * mp) -
                               0.185116 * SinDeg(m) - 0.114332 * SinDeg(2 * f);
  const double moonLatitude = 5.128122 * SinDeg(f) + 0.280602 * SinDeg(mp + f) +
                              0.277693 * SinDeg(mp - f) + 0.173237 * SinDeg(2 * d - f);
  // With mp and d both 0 every cosine is 1 and the distance is at its least, about 356870 km.
  const double moonDistanceKm = 385000.56 - 20905.355 * CosDeg(mp) - 3699.111 * CosDeg(2 * d - mp) -
                                2955.968 * CosDeg(2 * d) - 569.925 * CosDeg(2 * mp);
  SetBody(moon, moonDistanceKm * 1000.0, moonLongitude, moonLatitude);

  const double sunLongitude = 280.46646 + 36000.76983 * t + 1.914602 * SinDeg(m);
  // In astronomical units this runs from 0.98329 at m = 0 to 1.01671 at m = 180.
  const double sunDistance = (1.0 - 0.016708634 * CosDeg(m)) * kAstronomicalUnitM;
  SetBody(sun, sunDistance, sunLongitude, 0.0);
}

void GetSunMoonPosition(double moon[4], double sun[4], SUN_MOON_CACHE* cache, double jd) {
  // The dates are compared exactly, so any difference recomputes both bodies, even when just one
  // is asked for. The call may write to the cache, so threads must not share one without locking.
  if (cache->jd != jd) {
    SunMoonPosition(cache->moon, cache->sun, jd);
    cache->jd = jd;
  }
  for (int i = 0; i < 4; ++i) {
    if (moon) moon[i] = cache->moon[i];
    if (sun) sun[i] = cache->sun[i];
  }
}

void EquatorialToEcliptic(double v[3]) {
  // y and z are both computed before v is written, because each needs the old value of the other.
  // The x axis is common to both frames: (0, 0, 1) becomes (0, 0.3978, 0.9175).
  const double y = v[1] * kCosObliquity + v[2] * kSinObliquity;
  const double z = v[2] * kCosObliquity - v[1] * kSinObliquity;
  v[1] = y;
  v[2] = z;
}

void EclipticToEquatorial(double v[3]) {
  // The same rotation with the sine's sign reversed, so it undoes EquatorialToEcliptic up to
  // rounding.
  const double y = v[1] * kCosObliquity - v[2] * kSinObliquity;
  const double z = v[2] * kCosObliquity + v[1] * kSinObliquity;
  v[1] = y;
  v[2] = z;
}
