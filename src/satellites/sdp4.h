// The deep-space propagator SDP4 of Spacetrack Report No. 3, which also hands TLEs of ephemeris
// type 'H' to the numerical propagator. Same units and result codes as SGP4 (sgp4.h).
#pragma once

#include "satellites/sgp4_state.h"
#include "satellites/sun_moon_series.h"
#include "satellites/tle_record.h"

// Prepares state for SDP4. Gives 0, or -1 for elements SelectDeepSpace rejects.
int SDP4Init(SGP4_STATE* state, const TLE_RECORD& tle);
// Position (and velocity when not null) at minutes since the epoch. Updates the state's resonance
// integrator and stored periodics; the Sun/Moon cache serves type 'H' only. A time that is not
// finite or lies beyond ±1e10 minutes gives -6 with zero vectors.
int SDP4(const TLE_RECORD& tle, SGP4_STATE* state, double position[3], double velocity[3],
         SUN_MOON_CACHE* cache, double minutes);
