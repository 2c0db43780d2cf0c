// Low-precision Sun and Moon positions (the largest terms of the published lunar series and the
// first term of the solar equation of centre) with the cache the propagators share, and the
// rotations between the equatorial and ecliptic frames by a fixed obliquity of 23.4392911°.
#pragma once

// A body's position is four doubles: geocentric x, y, z in metres in the ecliptic frame of date,
// then its distance in metres.

// The positions of one Julian date; a cache whose date differs is recomputed. Callers start it
// with jd 0.
struct SUN_MOON_CACHE {
  double jd = 0.0;
  double moon[4] = {0, 0, 0, 0};
  double sun[4] = {0, 0, 0, 0};
};

// Moon and Sun at the Julian date as given (no time-scale correction).
void SunMoonPosition(double moon[4], double sun[4], double jd);
// Recomputes the cache when its date differs from jd, then copies the bodies asked for (either
// output may be null).
void GetSunMoonPosition(double moon[4], double sun[4], SUN_MOON_CACHE* cache, double jd);

// In place: ecliptic y = y cos ε + z sin ε, ecliptic z = z cos ε - y sin ε; and the inverse.
void EquatorialToEcliptic(double v[3]);
void EclipticToEquatorial(double v[3]);
