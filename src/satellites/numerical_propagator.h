// The numerical propagator for TLEs of ephemeris type 'H': a geocentric state vector integrated
// under the Earth's central gravity and the Sun's and Moon's attraction with fourth-order
// Runge-Kutta steps, always from the epoch.
#pragma once

#include "satellites/sgp4_state.h"
#include "satellites/sun_moon_series.h"
#include "satellites/tle_record.h"

// Times further from the epoch (minutes) are refused by the propagators.
constexpr double kMaxPropagationMinutes = 1e10;

// Takes the six element fields of tle (inclination, node, eccentricity, argument of perigee,
// mean anomaly, mean motion) as they stand as the equatorial position (m) and velocity (m/s) at
// the epoch and stores them turned to the ecliptic.
void IntegratorInit(SGP4_STATE* state, const TLE_RECORD& tle);
// Position (km) and velocity (km/min, output may be null) in the equatorial frame at minutes
// since the epoch. Gives 0; a time that is not finite or beyond ±1e10 minutes gives -6 with zero
// vectors instead of never ending.
int IntegrateState(const TLE_RECORD& tle, const SGP4_STATE* state, double position[3],
                   double velocity[3], SUN_MOON_CACHE* cache, double minutes);
// Acceleration (m/s^2, ecliptic frame) at position r (m) and Julian date jd.
void IntegratorAcceleration(double acceleration[3], const double r[3], double jd,
                            SUN_MOON_CACHE* cache);
