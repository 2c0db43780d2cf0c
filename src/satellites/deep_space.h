// The deep-space part of SDP4: lunar-solar secular and periodic terms and the geopotential
// resonance of 12- and 24-hour orbits, integrated numerically and kept in the SGP4_STATE.
#pragma once

#include "satellites/sgp4_state.h"
#include "satellites/tle_record.h"

// The mean elements the deep-space terms act on, in and out.
struct DEEP_ELEMENTS {
  double mean_anomaly;
  double arg_perigee;
  double node;
  double e;
  double inclination;
  double mean_motion;  // rad/min; changed only by the resonance
};

// The report's DPINIT: lunar-solar coefficients at the epoch, secular rates, the resonance class
// and its coefficients. Needs the shared initialisation in state.
void DeepInit(SGP4_STATE* state, const TLE_RECORD& tle);
// Lunar-solar secular rates applied over t minutes, then for a resonant orbit the integrator
// advanced to t (restarting from the epoch when |t - integrator time| > |t|), giving the mean
// motion and the mean anomaly of the resonance.
void DeepSecular(const TLE_RECORD& tle, SGP4_STATE* state, double t, DEEP_ELEMENTS* elements);
// Lunar-solar periodics at t (recomputed when t differs from the stored terms by 30 minutes or
// more), applied directly for an epoch inclination of 0.2 rad or more, else in Lyddane's form.
void DeepPeriodics(const TLE_RECORD& tle, SGP4_STATE* state, double t, DEEP_ELEMENTS* elements);
// Derivatives of the resonance integrator at its current state: d(mean motion)/dt, its
// derivative, and d(mean longitude)/dt.
void DeepResonanceRates(const TLE_RECORD& tle, const SGP4_STATE& state, double* xndot,
                        double* xnddt, double* xldot);
