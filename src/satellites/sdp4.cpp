// SDP4: secular gravity and drag with the deep-space terms, then the shared final stage.
#include "satellites/sdp4.h"

#include <cmath>
#include <numbers>

#include "core/angle_math.h"
#include "satellites/deep_space.h"
#include "satellites/numerical_propagator.h"
#include "satellites/sgp4.h"

namespace {

// About 19,000 years: the resonance integrator's 720-minute steps stay few enough below this.

}  // namespace

int SDP4Init(SGP4_STATE* state, const TLE_RECORD& tle) {
  if (tle.ephemeris_type == 'H') {
    *state = SGP4_STATE{};
    state->usable = true;
    IntegratorInit(state, tle);
    return 0;
  }
  if (SGP4InitCommon(state, tle) != 0) return -1;
  DeepInit(state, tle);
  return 0;
}

int SDP4(const TLE_RECORD& tle, SGP4_STATE* s, double position[3], double velocity[3],
         SUN_MOON_CACHE* cache, double t) {
  if (tle.ephemeris_type == 'H') return IntegrateState(tle, s, position, velocity, cache, t);
  if (!s->usable) {
    ZeroVector(position);
    ZeroVector(velocity);
    return kSGP4EccentricityTooLarge;
  }
  if (!(std::fabs(t) <= kMaxPropagationMinutes)) {
    ZeroVector(position);
    ZeroVector(velocity);
    return kSGP4KeplerNotSolved;
  }
  const double tsq = t * t;
  DEEP_ELEMENTS el;
  el.mean_anomaly = tle.mean_anomaly + s->xmdot * t;
  el.arg_perigee = tle.arg_perigee + s->omgdot * t;
  el.node = tle.node + s->xnodot * t + s->xnodcf * tsq;
  el.e = tle.eccentricity;
  el.inclination = tle.inclination;
  el.mean_motion = s->xnodp;
  DeepSecular(tle, s, t, &el);
  if (el.mean_motion <= 0.0) return kSGP4NegativeMeanMotion;

  const double tempa = 1.0 - s->c1 * t;
  const double a = std::pow(sgp4::kXKE / el.mean_motion, 2.0 / 3.0) * tempa * tempa;
  el.e -= tle.bstar * s->c4 * t;
  el.mean_anomaly += s->xnodp * s->t2cof * tsq;
  // Whole turns are taken out before the periodics: Lyddane's form uses the node's value.
  el.node = std::fmod(el.node, kTwoPi);
  el.arg_perigee = std::fmod(el.arg_perigee, kTwoPi);
  el.mean_anomaly = std::fmod(el.mean_anomaly, kTwoPi);
  DeepPeriodics(tle, s, t, &el);

  const double xl = el.mean_anomaly + el.arg_perigee + el.node;
  return SGP4PosVel({el.node, a, el.e, el.inclination, std::cos(el.inclination),
                     std::sin(el.inclination), el.arg_perigee, xl},
                    position, velocity);
}
