// Runge-Kutta integration of a satellite state under the Earth, Sun and Moon.
#include "satellites/numerical_propagator.h"

#include <algorithm>
#include <cmath>

namespace {

// Integrates a position and velocity from the TLE epoch to the requested time in ecliptic axes, in
// metres and seconds. IntegratorInit must run first, since it stores the start state that
// IntegrateState reads. Each step evaluates the acceleration four times through Derivative, and
// only the final state is turned to the equator and converted to kilometres and minutes. The
// stored state is not changed, so every call starts again at the epoch.
constexpr double kGMEarth = 3.9860044e14;  // m^3/s^2
constexpr double kGMSun = 1.3271243994e20;
constexpr double kGMMoon = 4.902798e12;
constexpr double kSecondsPerDay = 86400.0;

// Also holds a derivative: r is then the velocity and v the acceleration, which lets Advance treat
// both alike.
struct State {
  double r[3], v[3];
};

// Derivative of a state: its velocity and the acceleration there.
State Derivative(const State& s, double jd, SUN_MOON_CACHE* cache) {
  State d;
  for (int i = 0; i < 3; ++i) d.r[i] = s.v[i];
  IntegratorAcceleration(d.v, s.r, jd, cache);
  return d;
}

// s + k * dt
State Advance(const State& s, const State& k, double dt) {
  State out;
  for (int i = 0; i < 3; ++i) {
    out.r[i] = s.r[i] + k.r[i] * dt;
    out.v[i] = s.v[i] + k.v[i] * dt;
  }
  return out;
}

double Norm(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Step limit in days: 0.001 / |a| for each acceleration component (m/s^2), at most 1 day and at
// least 1e-5 day.
double StepLimit(const double a[3]) {
  double limit = 1.0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(a[i]) > 0.0) limit = std::min(limit, 0.001 / std::fabs(a[i]));
  }
  // For example, 8.1 m/s^2 along one axis gives about 0.00012 day, or 10.7 s; the floor of 1e-5
  // day is 0.864 s.
  return std::max(limit, 1e-5);
}

// Adds the body's pull at r minus its pull on the Earth's centre, because the geocentric origin is
// itself accelerated by the body. body[3] is used as the body's distance from that origin, in the
// unit of r.
void AddBody(double acceleration[3], const double r[3], const double body[4], double gm) {
  double d[3];
  for (int i = 0; i < 3; ++i) d[i] = body[i] - r[i];
  const double dn = Norm(d);
  const double d3 = dn * dn * dn;
  const double b3 = body[3] * body[3] * body[3];
  for (int i = 0; i < 3; ++i) acceleration[i] += gm * (d[i] / d3 - body[i] / b3);
}

}  // namespace

void IntegratorInit(SGP4_STATE* state, const TLE_RECORD& tle) {
  double* p = state->numerical.position;
  double* v = state->numerical.velocity;
  p[0] = tle.inclination;
  p[1] = tle.node;
  p[2] = tle.eccentricity;
  v[0] = tle.arg_perigee;
  v[1] = tle.mean_anomaly;
  v[2] = tle.mean_motion;
  EquatorialToEcliptic(p);
  EquatorialToEcliptic(v);
}

void IntegratorAcceleration(double acceleration[3], const double r[3], double jd,
                            SUN_MOON_CACHE* cache) {
  const double rn = Norm(r);
  const double r3 = rn * rn * rn;
  // Assigns rather than adds, so it has to come before the AddBody calls.
  for (int i = 0; i < 3; ++i) acceleration[i] = -kGMEarth * r[i] / r3;
  double moon[4], sun[4];
  GetSunMoonPosition(moon, sun, cache, jd);
  AddBody(acceleration, r, sun, kGMSun);
  AddBody(acceleration, r, moon, kGMMoon);
}

int IntegrateState(const TLE_RECORD& tle, const SGP4_STATE* state, double position[3],
                   double velocity[3], SUN_MOON_CACHE* cache, double minutes) {
  // The negated test also catches NaN, for which each comparison is false.
  if (!(std::fabs(minutes) <= kMaxPropagationMinutes)) {
    for (int i = 0; i < 3; ++i) {
      position[i] = 0.0;
      if (velocity) velocity[i] = 0.0;
    }
    return -6;
  }
  State s;
  for (int i = 0; i < 3; ++i) {
    s.r[i] = state->numerical.position[i];
    s.v[i] = state->numerical.velocity[i];
  }
  double jd = tle.epoch;
  double remaining = minutes / 1440.0;
  // Zero minutes skips the loop and gives back the epoch state.
  while (remaining != 0.0) {
    const State k1 = Derivative(s, jd, cache);
    const double limit = StepLimit(k1.v);
    // The clamp keeps the sign, so negative times integrate backwards. Once the rest fits within
    // the limit, h equals remaining exactly and the subtraction below gives the exact zero that
    // ends the loop.
    const double h = std::clamp(remaining, -limit, limit);
    const double dt = h * kSecondsPerDay;
    const State k2 = Derivative(Advance(s, k1, dt / 2), jd + h / 2, cache);
    const State k3 = Derivative(Advance(s, k2, dt / 2), jd + h / 2, cache);
    const State k4 = Derivative(Advance(s, k3, dt), jd + h, cache);
    for (int i = 0; i < 3; ++i) {
      s.r[i] += (k1.r[i] + 2 * k2.r[i] + 2 * k3.r[i] + k4.r[i]) * dt / 6;
      s.v[i] += (k1.v[i] + 2 * k2.v[i] + 2 * k3.v[i] + k4.v[i]) * dt / 6;
    }
    jd += h;
    remaining -= h;
  }
  EclipticToEquatorial(s.r);
  EclipticToEquatorial(s.v);
  for (int i = 0; i < 3; ++i) {
    position[i] = s.r[i] / 1000.0;
    // 0.06 is 60 s/min over 1000 m/km: 7500 m/s becomes 450 km/min.
    if (velocity) velocity[i] = s.v[i] * 0.06;
  }
  return 0;
}
