// Satellite direction, motion, shadow and horizon coordinates for a site and instant.
#include "satellites/satellite_observation.h"

#include <cmath>
#include <numbers>

#include "core/angle_math.h"
#include "core/astro_math.h"
#include "core/earth_shadow.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"
#include "satellites/direction_reduction.h"
#include "satellites/sdp4.h"
#include "satellites/sgp4.h"
#include "satellites/sun_moon_series.h"

namespace {

// The second position of the motion, 1e-5 day (0.0144 minute) later.
constexpr double kMotionDays = 1e-5;
constexpr double kArcminPerRadian = 3437.7467707849396;
// UTC + 69.184 s, taken as TT for horizon coordinates.

// One propagator for a TLE: the near-Earth or the deep-space model with its state and cache.
class Propagator {
 public:
  explicit Propagator(const TLE_RECORD& tle) : tle_(tle), deep_(SelectDeepSpace(tle) != 0) {
    if (deep_) {
      SDP4Init(&state_, tle);
    } else {
      SGP4Init(&state_, tle);
    }
  }
  int At(double jd, double position[3]) {
    const double minutes = (jd - tle_.epoch) * 1440.0;
    if (deep_) return SDP4(tle_, &state_, position, nullptr, &cache_, minutes);
    return SGP4(tle_, &state_, position, nullptr, minutes);
  }

 private:
  const TLE_RECORD& tle_;
  bool deep_;
  SGP4_STATE state_{};
  SUN_MOON_CACHE cache_{};
};

// J2000 direction (radians) of a satellite seen from an observer at jd.
void ReducedDirection(const double observer[3], const double satellite[3], double jd, double* ra,
                      double* dec, double* range) {
  TopocentricRADec(observer, satellite, ra, dec, range);
  RemoveAnnualAberration(ra, dec, (jd - kJulianDateJ2000) / 36525.0);
  PrecessToJ2000(ra, dec, jd);
}

// Azimuth from north through east (0..2π) and altitude of a J2000 direction.
void HorizonPair(double ra, double dec, double longitude, double latitude, double jdTT,
                 double pair[2]) {
  double azimuth = 0, altitude = 0;
  AltAzFromJ2000(ra, dec, &azimuth, &altitude, longitude, latitude, jdTT);
  azimuth = std::fmod(azimuth + std::numbers::pi, kTwoPi);
  if (azimuth < 0.0) azimuth += kTwoPi;
  pair[0] = azimuth;
  pair[1] = altitude;
}

// The Moon's altitude and azimuth for the observatory profile's site; false without one.
bool MoonForObservatory(double jd, const OBSERVATORY_INFO* profile, double pair[2]) {
  if (profile == nullptr) return false;
  const OBSERVATORY_INFO& info = *profile;
  const double latitude = info.state_lat_north ? -info.latitude : info.latitude;
  const double longitude = info.state_lon_east ? -info.longitude : info.longitude;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  JDToCalendar(&year, &month, &day, &hour, &minute, &second, jd);
  double moonRa = 0, moonDec = 0;
  MoonRADec(year, month, day, &moonRa, &moonDec, hour + minute / 60.0 + second / 3600.0);
  double altitude = 0, azimuth = 0;
  AltAzAtTime(year, month, day, hour, minute, &altitude, second, moonRa, moonDec, latitude,
              longitude, &azimuth);
  pair[0] = azimuth * kDegToRad;
  pair[1] = altitude * kDegToRad;
  return true;
}

}  // namespace

bool ComputeSatelliteObservation(const TLE_RECORD& tle, const double observer[3],
                                 const double observerLater[3], double satellite[3], double* ra,
                                 double* dec, double jd, double longitude, double latitude,
                                 double* range, uint8_t* shadow, double horizon[6], double* rate,
                                 double* positionAngle, const OBSERVATORY_INFO* profile) {
  satellite[0] = satellite[1] = satellite[2] = 0.0;
  *shadow = 0;
  *ra = *dec = *range = *rate = *positionAngle = 0.0;

  Propagator propagator(tle);
  double position[3];
  const int code = propagator.At(jd, position);
  if (code != kSGP4Success && code != kSGP4PerigeeInsideEarth) return false;
  for (int i = 0; i < 3; ++i) satellite[i] = position[i];
  double ra1 = 0, dec1 = 0;
  ReducedDirection(observer, position, jd, &ra1, &dec1, range);
  *ra = ra1 * kRadToDeg;
  *dec = dec1 * kRadToDeg;
  if (!observerLater) return true;

  // Motion: the same propagator a moment later, without examining its result.
  double later[3];
  propagator.At(jd + kMotionDays, later);
  double ra2 = 0, dec2 = 0, range2 = 0;
  ReducedDirection(observerLater, later, jd + kMotionDays, &ra2, &dec2, &range2);
  const double separation = SeparationAndPA(positionAngle, ra1 - ra2, dec1, dec2);
  *rate = separation * kArcminPerRadian / (kMotionDays * 1440.0) * 60.0;

  // Shadow: behind the Earth within a cylinder of its equatorial radius.
  double moon[4], sun[4];
  SUN_MOON_CACHE cache;
  GetSunMoonPosition(moon, sun, &cache, jd);
  EclipticToEquatorial(moon);
  EclipticToEquatorial(sun);
  *shadow = IsInShadowCylinder(position, sun, sun[3]) ? 1 : 0;

  const double jdTT = jd + kTTMinusUTCDays;
  HorizonPair(ra1, dec1, longitude, latitude, jdTT, &horizon[0]);
  double bodyRa = 0, bodyDec = 0;
  RADecFromVector(&bodyRa, &bodyDec, sun);
  HorizonPair(bodyRa, bodyDec, longitude, latitude, jdTT, &horizon[2]);
  RADecFromVector(&bodyRa, &bodyDec, moon);
  HorizonPair(bodyRa, bodyDec, longitude, latitude, jdTT, &horizon[4]);

  return MoonForObservatory(jd, profile, &horizon[4]);
}
