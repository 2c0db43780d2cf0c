// Conversions between TLE elements and modified equinoctial elements.
#include "satellites/equinoctial_elements.h"

#include <cmath>
#include <numbers>

namespace {

// Converts the elements of a TLE to the equinoctial set and back, with the anomaly conversions
// both directions need. TLEToEquinoctial goes from mean to true anomaly and EquinoctialToTLE
// returns through MeanAnomalyFromTrue. The record keeps mean motion in radians per minute while
// kEquinoctialMu is in seconds, so each direction changes the unit.
constexpr double kEquinoctialTwoPi = 2.0 * std::numbers::pi;

// A negative angle brought into 0..2π (by adding 8π before the remainder).
double EquinoctialReduceNegative(double angle) {
  return angle < 0 ? std::fmod(angle + 4.0 * kEquinoctialTwoPi, kEquinoctialTwoPi) : angle;
}

}  // namespace

double RadPerMinToRevsPerDay(double n) { return n * 1440.0 / kEquinoctialTwoPi; }

double TrueAnomalyFromMean(double meanAnomaly, double e) {
  double eccentricAnomaly = meanAnomaly;
  for (int n = 0; n < 2001; ++n) {
    const double correction = (eccentricAnomaly - e * std::sin(eccentricAnomaly) - meanAnomaly) /
                              (1.0 - e * std::cos(eccentricAnomaly));
    eccentricAnomaly -= correction;
    // The negated comparison also ends the loop when the correction is NaN, which a plain "<=
    // 1e-9" would not.
    if (!(std::fabs(correction) > 1e-9)) break;
  }
  const double nu = 2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(eccentricAnomaly / 2.0),
                                     std::sqrt(1.0 - e) * std::cos(eccentricAnomaly / 2.0));
  return nu < 0 ? nu + kEquinoctialTwoPi : nu;
}

double MeanAnomalyFromTrue(double trueAnomaly, double e) {
  double angle = trueAnomaly;
  if (e >= 1e-8) {
    // This is the eccentric anomaly, which Kepler's equation below needs; twice the arctangent
    // lies in -π..π, hence the shift of negative values.
    angle = 2.0 * std::atan(std::tan(trueAnomaly / 2.0) * std::sqrt((1.0 - e) / (1.0 + e)));
    if (angle < 0) angle += kEquinoctialTwoPi;
  }
  double m = angle - e * std::sin(angle);
  if (m < 0) m += kEquinoctialTwoPi;
  return m;
}

EquinoctialElements TLEToEquinoctial(const TLE_RECORD& tle) {
  const double e = tle.eccentricity;
  const double nu = TrueAnomalyFromMean(tle.mean_anomaly, e);
  // Radians per minute to radians per second by way of revolutions per day: 0.06 becomes 0.001.
  const double n = RadPerMinToRevsPerDay(tle.mean_motion) * kEquinoctialTwoPi / 86400.0;
  const double p = (1.0 - e * e) * std::cbrt(kEquinoctialMu / (n * n));
  const double longitudeOfPerigee = tle.arg_perigee + tle.node;
  const double t = std::tan(tle.inclination / 2.0);
  return {p,
          e * std::cos(longitudeOfPerigee),
          e * std::sin(longitudeOfPerigee),
          t * std::cos(tle.node),
          t * std::sin(tle.node),
          nu + longitudeOfPerigee};
}

void EquinoctialToTLE(TLE_RECORD* tle, const EquinoctialElements& x) {
  const auto [p, f, g, h, k, L] = x;
  const double node = EquinoctialReduceNegative(std::atan2(k, h));
  // atan2(g, f) is the sum of perigee and node, so the node has to be known first. For a circular
  // orbit f = g = 0 makes that sum 0, and for zero inclination h = k = 0 makes the node 0.
  const double argPerigee = EquinoctialReduceNegative(std::atan2(g, f) - node);
  const double nu = EquinoctialReduceNegative(L - node - argPerigee);
  const double e = std::sqrt(f * f + g * g);
  tle->inclination = 2.0 * std::atan(std::sqrt(h * h + k * k));
  tle->node = node;
  tle->eccentricity = e;
  tle->arg_perigee = argPerigee;
  tle->mean_anomaly = MeanAnomalyFromTrue(nu, e);
  const double a = p / (1.0 - e * e);
  tle->mean_motion = std::sqrt(kEquinoctialMu / (a * a * a)) * 60.0;
}
