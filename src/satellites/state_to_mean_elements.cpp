// Osculating elements of a state and the three loops that take them to SGP4 mean elements.
#include "satellites/state_to_mean_elements.h"

#include <cmath>
#include <numbers>

#include "satellites/fixed_point_loop.h"
#include "satellites/orbit_math.h"

namespace {

constexpr double kMeanElXKE = 0.0743669161;
// Scales a velocity in Earth radii per minute to units where GM = 1, so the vector formulas below
// need no GM factor.
constexpr double kMeanElVelocityToCanonical = 13.446839702957643;  // 1 / XKE
constexpr double kMeanElXKESquared = 0.005530438210224439;
constexpr double kMeanElCK2 = 0.0005413079;
constexpr double kMeanElCK2x1p5 = 0.00081196185;
constexpr double kMeanElA3OVK2x0p125 = 0.0005862675383086041;
constexpr double kMeanElA3OVK2x0p25 = 0.0011725350766172082;
// Equals 2π / (1440 XKE): dividing a^-1.5 by it gives revolutions per day.
constexpr double kMeanElMeanMotionDivisor = 0.05867299831800716;
constexpr double kMeanElTwoPi = 2.0 * std::numbers::pi;

// acos with its argument clamped to [-1, 1] (a NaN stays NaN).
double MeanElAcos(double x) { return std::acos(x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x)); }
double MeanElReduce(double x) { return ReduceIntoRange(x, kMeanElTwoPi); }

// Loop 1: the state with the short-period terms removed.
struct MeanElShortPeriod {
  // rfdot is the velocity across the radius, r times the angular rate, in Earth radii per minute
  // like rdot.
  double p, a, u, i, node, r, rdot, rfdot;
};
// Loop 2: the long-period terms removed.
struct MeanElLongPeriod {
  double e, omega, axn, cosEw, sinEw;
};
// Loop 3: the semi-major axes of the Kozai conversion.
struct MeanElKozai {
  double ai, aj, an;
};

}  // namespace

bool StateToMeanElements(INITIAL_TLE_WORK* work, const double position[3],
                         const double velocity[3], bool stopOnGrowth, double* score) {
  // Osculating quantities, canonical units (XKE = 1) for the angular momentum.
  double v[3], h[3], vxh[3], e[3];
  for (int k = 0; k < 3; ++k) v[k] = kMeanElVelocityToCanonical * velocity[k];
  Vector3Cross(position, v, h);
  // The z axis crossed with h, which points to the ascending node.
  const double n[3] = {-h[1], h[0], 0.0};
  Vector3Cross(v, h, vxh);
  const double r0 = Vector3Length(position);
  // The eccentricity vector: it points to perigee and its length is the eccentricity. This short
  // form holds only with v scaled to GM = 1.
  for (int k = 0; k < 3; ++k) e[k] = vxh[k] - position[k] / r0;
  const double hLength = Vector3Length(h), nLength = Vector3Length(n), eLength = Vector3Length(e);

  double u0 = MeanElAcos(Dot3(position, n) / (r0 * nLength));
  // acos covers only 0..π, so the sign of z picks the half of the orbit: an angle of 1.0 south of
  // the equator becomes 2π - 1.0 = 5.283. Node and perigee are treated alike, by n[1] and e[2];
  // inclination needs no such step.
  if (position[2] < 0) u0 = kMeanElTwoPi - u0;
  const double i0 = MeanElAcos(h[2] / hLength);
  double node0 = MeanElAcos(n[0] / nLength);
  if (n[1] < 0) node0 = kMeanElTwoPi - node0;
  double omega0 = MeanElAcos(Dot3(e, n) / (eLength * nLength));
  if (e[2] < 0) omega0 = kMeanElTwoPi - omega0;
  const double rdot0 = Dot3(position, velocity) / r0;
  // rdot0 uses the unscaled velocity, but h was built from the scaled one, so XKE brings this back
  // to Earth radii per minute.
  const double rfdot0 = kMeanElXKE * hLength / r0;

  MeanElShortPeriod sp{hLength * hLength, hLength * hLength / (1.0 - eLength * eLength), u0, i0,
                       node0, r0, rdot0, rfdot0};
  // Each round evaluates the periodic corrections at the current estimate but takes them off the
  // fixed osculating values (u0, r0 and so on). Subtracting from the previous estimate instead
  // would pile the corrections up round after round.
  const double change1 = RunFixedPointLoop(&sp, stopOnGrowth, [&](MeanElShortPeriod& s) {
    const double xn = kMeanElXKE * std::pow(s.a, -1.5);
    const double beta = std::sqrt(s.p / s.a);
    const double temp1 = kMeanElCK2 / s.p;
    const double temp2 = temp1 / s.p;
    const double cosi = std::cos(s.i), sini = std::sin(s.i);
    const double theta2 = cosi * cosi;
    const double sin2u = std::sin(2.0 * s.u), cos2u = std::cos(2.0 * s.u);
    const double u = u0 + 0.25 * temp2 * (7.0 * theta2 - 1.0) * sin2u;
    const double node = node0 - 1.5 * temp2 * cosi * sin2u;
    const double inclination = i0 - 1.5 * temp2 * cosi * sini * cos2u;
    const double r = (r0 - 0.5 * temp1 * (1.0 - theta2) * cos2u) /
                     (1.0 - 1.5 * temp2 * beta * (3.0 * theta2 - 1.0));
    const double rdot = rdot0 + xn * temp1 * (1.0 - theta2) * sin2u;
    const double rfdot =
        rfdot0 - xn * temp1 * ((1.0 - theta2) * cos2u + 1.5 * (3.0 * theta2 - 1.0));
    const double pOld = s.p;
    const double hr = r * rfdot / kMeanElXKE;
    // p follows from the angular momentum and a from the energy (vis-viva) of the corrected r,
    // rdot and rfdot, so both stay consistent with them.
    s = {hr * hr, 1.0 / (2.0 / r - (rdot * rdot + rfdot * rfdot) / kMeanElXKESquared), u,
         inclination, node, r, rdot, rfdot};
    return std::fabs(pOld - s.p);
  });

  const double sini = std::sin(sp.i), cosi = std::cos(sp.i);
  const double xlcof = kMeanElA3OVK2x0p125 * sini * (3.0 + 5.0 * cosi) / (1.0 + cosi);
  const double aycof = kMeanElA3OVK2x0p25 * sini;
  const double beta1 = std::sqrt(sp.p / sp.a);
  // From here r, u, p and a of loop 1 are fixed. They give e sin E and e cos E directly, without
  // solving Kepler's equation.
  const double esinE = sp.rdot * sp.r / (std::sqrt(sp.a) * kMeanElXKE);
  const double kFactor = esinE / (1.0 + beta1);
  const double ecosE = 1.0 - sp.r / sp.a;
  const double eStart = std::sqrt(1.0 - sp.p / sp.a);
  MeanElLongPeriod lp{eStart, omega0, eStart * std::cos(omega0), 0.0, 0.0};
  // Inverts SGP4's long-period step. The estimate of e and omega gives the sine and cosine of E +
  // omega; these and the fixed e sin E and e cos E give axn and ayn back, and taking aynl off ayn
  // leaves the new e and omega.
  const double change2 = RunFixedPointLoop(&lp, stopOnGrowth, [&](MeanElLongPeriod& s) {
    const double aynl = aycof / (sp.a * (1.0 - s.e * s.e));
    const double ayn = s.e * std::sin(s.omega) + aynl;
    const double cosEw = sp.r / sp.a * std::cos(sp.u) + s.axn - ayn * kFactor;
    const double sinEw = sp.r / sp.a * std::sin(sp.u) + ayn + s.axn * kFactor;
    const double axn = cosEw * ecosE + esinE * sinEw;
    const double omega = MeanElReduce(std::atan2(sinEw * ecosE - esinE * cosEw - aynl, axn));
    const double eOld = s.e;
    s = {axn / std::cos(omega), omega, axn, cosEw, sinEw};
    return std::fabs(eOld - s.e);
  });

  // Kepler's equation read forwards: E + omega, less e sin E, less the long-period term in
  // longitude, less omega.
  const double meanAnomaly =
      MeanElReduce(std::atan2(lp.sinEw, lp.cosEw) - esinE -
                   xlcof * lp.axn / (sp.a * (1.0 - lp.e * lp.e)) - lp.omega);

  const double theta2 = cosi * cosi;
  const double beta2 = 1.0 - lp.e * lp.e;
  const double w = kMeanElCK2x1p5 * (3.0 * theta2 - 1.0) / (beta2 * std::sqrt(beta2));
  MeanElKozai kz{sp.a, sp.a, sp.a};
  // Undoes SGP4's recovery of the Brouwer axis from the Kozai mean motion. ai converges to the
  // intermediate axis and an to the axis belonging to the element set's mean motion; both advance
  // in the same round, but only the change of an is reported.
  const double change3 = RunFixedPointLoop(&kz, stopOnGrowth, [&](MeanElKozai& s) {
    s.ai = (1.0 - w / (s.ai * s.ai)) * sp.a;
    const double d = w / (s.aj * s.aj);
    s.an = s.ai / (1.0 - d / 3.0 - d * d - 134.0 / 81.0 * d * d * d);
    const double change = std::fabs(s.aj - s.an);
    s.aj = s.an;
    return change;
  });

  *score += change1 + change2 + change3;
  work->inclination = sp.i;
  work->node = sp.node;
  work->eccentricity = lp.e;
  work->arg_perigee = lp.omega;
  work->mean_anomaly = meanAnomaly;
  // Uses the Kozai axis, not sp.a, because SGP4 applies the opposite conversion at initialisation.
  // An axis of 1.05 gives 0.9294 / 0.05867, about 15.84 revolutions per day.
  const double meanMotion = std::pow(kz.an, -1.5) / kMeanElMeanMotionDivisor;
  // The other five elements are already written by now, so on false they stand beside the old mean
  // motion.
  if (std::isnan(meanMotion)) return false;
  work->mean_motion = meanMotion;
  return true;
}
