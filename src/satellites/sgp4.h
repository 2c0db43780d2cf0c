// The near-Earth propagator SGP4 of Spacetrack Report No. 3 (WGS-72), the choice between it and
// the deep-space model, and the steps both models share. Positions in km, velocities in km per
// minute, in the equatorial frame of date of the report (true equator, mean equinox).
#pragma once

#include "satellites/sgp4_state.h"
#include "satellites/tle_record.h"

// Sets a position or velocity to zero; a null output is skipped.
inline void ZeroVector(double v[3]) {
  if (v) v[0] = v[1] = v[2] = 0.0;
}

// Result codes of SGP4 and SDP4. Callers accept 0 and the warning -4.
constexpr int kSGP4Success = 0;
constexpr int kSGP4EccentricityTooLarge = -1;  // e² after the long-period terms > 0.999999
constexpr int kSGP4NegativeSemiMajorAxis = -2;
constexpr int kSGP4PerigeeInsideEarth = -4;  // a warning: position and velocity are computed
constexpr int kSGP4NegativeMeanMotion = -5;  // SDP4 only
constexpr int kSGP4KeplerNotSolved = -6;

// 1 for the deep-space model (and ephemeris type 'H'), 0 for the near-Earth model, -1 for
// elements no model accepts (mean motion <= 0, eccentricity outside 0..1).
int SelectDeepSpace(const TLE_RECORD& tle);

// Prepares state for SGP4. Gives 0, or -1 for elements SelectDeepSpace rejects; SGP4 then gives
// -1 with zero vectors.
int SGP4Init(SGP4_STATE* state, const TLE_RECORD& tle);
// Position (and velocity when not null) at minutes since the epoch; see the result codes. A time
// that is not finite gives -6 with zero vectors.
int SGP4(const TLE_RECORD& tle, SGP4_STATE* state, double position[3], double velocity[3],
         double minutes);

// The initialisation both models share: Brouwer elements, perigee-dependent drag parameters,
// drag and secular-rate coefficients. Gives 0, or -1 (and state->usable false) for rejected
// elements.
int SGP4InitCommon(SGP4_STATE* state, const TLE_RECORD& tle);

// Osculating elements of the final stage, after the secular (and deep-space) terms.
struct SGP4_MEAN_ELEMENTS {
  double node;
  double a;  // semi-major axis, Earth radii
  double e;
  double inclination;
  double cos_inclination, sin_inclination;
  double arg_perigee;
  double mean_longitude;  // mean anomaly + perigee + node
};
// The final stage both models share: long-period terms, Kepler's equation, short-period terms
// and the position and velocity vectors. Both outputs are zeroed first.
int SGP4PosVel(const SGP4_MEAN_ELEMENTS& m, double position[3], double velocity[3]);
