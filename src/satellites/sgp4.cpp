// SGP4: initialisation, secular gravity and drag, and the final stage shared with SDP4.
#include "satellites/sgp4.h"

#include <cmath>
#include <numbers>

#include "core/angle_math.h"

namespace {

using namespace sgp4;

// Turns a TLE into position in km and velocity in km per minute. SelectDeepSpace picks the model;
// SGP4Init, through SGP4InitCommon, stores in SGP4_STATE the rates and drag coefficients that
// don't depend on time. SGP4 then applies them for a time in minutes from the epoch and hands the
// resulting mean elements to SGP4PosVel, which adds the periodic terms. Initialisation must come
// first and must use the same TLE, since SGP4 reads both the record and the state.
constexpr double kTwoThirds = 2.0 / 3.0;
// Perigee of 220 km in Earth radii from the centre: below it the drag model is simplified.
constexpr double kSimpleDragRadius = 1.034492841559484;
// Period in minutes from which the deep-space model is used.
constexpr double kDeepSpacePeriod = 225.0;

// Mean motion in radians per minute and semi-major axis in Earth radii, with the oblateness
// correction removed from the TLE's mean motion.
struct Brouwer {
  double xnodp, aodp;
};

// Brouwer mean motion and semi-major axis from the mean motion of the TLE.
Brouwer BrouwerElements(const TLE_RECORD& tle) {
  const double cosio = std::cos(tle.inclination);
  const double x3thm1 = 3.0 * cosio * cosio - 1.0;
  const double beta02 = 1.0 - tle.eccentricity * tle.eccentricity;
  const double beta03 = beta02 * std::sqrt(beta02);
  // Kepler's third law gives a first estimate of the axis. Both callers reject a mean motion that
  // isn't positive before this division.
  const double a1 = std::pow(kXKE / tle.mean_motion, kTwoThirds);
  const double del1 = 1.5 * kCK2 * x3thm1 / (a1 * a1 * beta03);
  // The series refines the axis, and del0 is then recomputed from the better value for the final
  // correction.
  const double a0 = a1 * (1.0 - del1 * (1.0 / 3.0 + del1 * (1.0 + 134.0 / 81.0 * del1)));
  const double del0 = 1.5 * kCK2 * x3thm1 / (a0 * a0 * beta03);
  return {tle.mean_motion / (1.0 + del0), a0 / (1.0 - del0)};
}

// Reduces an angle into -π..π.
}  // namespace

// Returns 1 for the deep-space model, 0 for the near-Earth one and -1 for unusable elements. Type
// 'H' is accepted before the elements are checked.
int SelectDeepSpace(const TLE_RECORD& tle) {
  if (tle.ephemeris_type == 'H') return 1;
  // The negated comparisons also reject NaN, which would pass tests written the other way round.
  if (!(tle.mean_motion > 0.0) || !(tle.eccentricity <= 1.0) || !(tle.eccentricity >= 0.0)) {
    return -1;
  }
  switch (tle.ephemeris_type) {
    case '2':
    case '4':
      return 0;
    case '3':
    case '5':
      return 1;
    default:
      break;
  }
  // Uses the corrected mean motion, not the TLE's own. A period of 90 minutes gives 0, and one of
  // exactly 225 gives 1.
  return kTwoPi / BrouwerElements(tle).xnodp >= kDeepSpacePeriod ? 1 : 0;
}

// Resets the whole state, then fills the part that needs no choice of drag model; SGP4Init adds
// the rest. On -1 only the reset and the usable flag can be relied on.
int SGP4InitCommon(SGP4_STATE* s, const TLE_RECORD& tle) {
  *s = SGP4_STATE{};
  s->deep.periodics_time = 1e20;
  const double e0 = tle.eccentricity;
  // Kept in the state so that SGP4 can refuse a record whose initialisation failed. NaN elements
  // fail these comparisons.
  s->usable = tle.mean_motion > 0.0 && e0 >= 0.0 && e0 <= 1.0;
  if (!s->usable) return -1;

  s->cosio = std::cos(tle.inclination);
  s->sinio = std::sin(tle.inclination);
  const double theta2 = s->cosio * s->cosio;
  s->x3thm1 = 3.0 * theta2 - 1.0;
  s->x1mth2 = 1.0 - theta2;
  s->x7thm1 = 7.0 * theta2 - 1.0;
  const double beta02 = 1.0 - e0 * e0;
  const double beta0 = std::sqrt(beta02);

  const Brouwer b = BrouwerElements(tle);
  s->xnodp = b.xnodp;
  s->aodp = b.aodp;

  // Perigee below 156 km: the atmosphere parameter s moves down with the perigee.
  s->s4 = kS;
  double qoms24 = kQOMS2T;
  const double perigeeKm = ((1.0 - e0) * s->aodp - 1.0) * kEarthRadiusKm;
  if (perigeeKm < 156.0) {
    // The two branches meet at the limits: 156 km gives 78 and 98 km gives 20. A perigee of 130 km
    // gives 52, so the density factor uses 120 - 52 = 68 km.
    const double s4Km = perigeeKm <= 98.0 ? 20.0 : perigeeKm - 78.0;
    qoms24 = std::pow((120.0 - s4Km) / kEarthRadiusKm, 4);
    s->s4 = s4Km / kEarthRadiusKm + 1.0;
  }

  const double pinvsq = 1.0 / (s->aodp * s->aodp * beta02 * beta02);
  const double tsi = 1.0 / (s->aodp - s->s4);
  s->tsi = tsi;
  s->eta = s->aodp * e0 * tsi;
  const double etasq = s->eta * s->eta;
  const double eeta = e0 * s->eta;
  // The absolute value keeps the base of the 3.5 power from going negative when eta exceeds 1.
  const double psisq = std::fabs(1.0 - etasq);
  const double coef = qoms24 * std::pow(tsi, 4);
  const double coef1 = coef / std::pow(psisq, 3.5);
  const double c2 = coef1 * s->xnodp *
                    (s->aodp * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                     0.75 * kCK2 * tsi / psisq * s->x3thm1 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
  s->c1 = tle.bstar * c2;
  // Divides by the eccentricity, so the term is dropped for nearly circular orbits.
  const double c3 = e0 > 1e-4 ? coef * tsi * kA3OVK2 * s->xnodp * s->sinio / e0 : 0.0;
  s->c4 = 2.0 * s->xnodp * coef1 * s->aodp * beta02 *
          (s->eta * (2.0 + 0.5 * etasq) + e0 * (0.5 + 2.0 * etasq) -
           2.0 * kCK2 * tsi / (s->aodp * psisq) *
               (-3.0 * s->x3thm1 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                0.75 * s->x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) *
                    std::cos(2.0 * tle.arg_perigee)));
  s->c5 = 2.0 * coef1 * s->aodp * beta02 * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);

  const double theta4 = theta2 * theta2;
  const double temp1 = 3.0 * kCK2 * pinvsq * s->xnodp;
  const double temp2 = temp1 * kCK2 * pinvsq;
  const double temp3 = 1.25 * kCK4 * pinvsq * pinvsq * s->xnodp;
  s->xmdot = s->xnodp + 0.5 * temp1 * beta0 * s->x3thm1 +
             0.0625 * temp2 * beta0 * (13.0 - 78.0 * theta2 + 137.0 * theta4);
  const double x1m5th = 1.0 - 5.0 * theta2;
  s->omgdot = -0.5 * temp1 * x1m5th + 0.0625 * temp2 * (7.0 - 114.0 * theta2 + 395.0 * theta4) +
              temp3 * (3.0 - 36.0 * theta2 + 49.0 * theta4);
  // First-order drift of the node: negative for inclinations below 90 degrees, positive above.
  const double xhdot1 = -temp1 * s->cosio;
  s->xnodot = xhdot1 +
              (0.5 * temp2 * (4.0 - 19.0 * theta2) + 2.0 * temp3 * (3.0 - 7.0 * theta2)) * s->cosio;
  // Nearly circular orbits: no drag terms in mean anomaly and argument of perigee.
  s->omgcof = tle.bstar * c3 * std::cos(tle.arg_perigee);
  // eeta contains the eccentricity squared, so the same 1e-4 limit as for c3 keeps this quotient
  // bounded.
  s->xmcof = e0 > 1e-4 ? -kTwoThirds * coef * tle.bstar / eeta : 0.0;
  s->xnodcf = 3.5 * beta02 * xhdot1 * s->c1;
  s->t2cof = 1.5 * s->c1;
  // This and sinmo are epoch values; SGP4 subtracts them so that its periodic drag terms vanish at
  // t = 0.
  s->delmo = std::pow(1.0 + s->eta * std::cos(tle.mean_anomaly), 3);
  s->sinmo = std::sin(tle.mean_anomaly);
  return 0;
}

int SGP4Init(SGP4_STATE* s, const TLE_RECORD& tle) {
  if (SGP4InitCommon(s, tle) != 0) return -1;
  // With an axis of 1.05 and eccentricity 0.02 the perigee radius is 1.029, below the limit, so
  // the higher drag terms are skipped.
  s->simple_drag = (1.0 - tle.eccentricity) * s->aodp < kSimpleDragRadius;
  if (!s->simple_drag) {
    const double c1sq = s->c1 * s->c1;
    const double s4 = s->s4, tsi = s->tsi;
    // The order matters: d3 and d4 build on d2, and the time coefficients build on all three. SGP4
    // reads them only when simple_drag is false.
    s->d2 = 4.0 * s->aodp * tsi * c1sq;
    const double temp = s->d2 * tsi * s->c1 / 3.0;
    s->d3 = (17.0 * s->aodp + s4) * temp;
    s->d4 = 0.5 * temp * s->aodp * tsi * (221.0 * s->aodp + 31.0 * s4) * s->c1;
    s->t3cof = s->d2 + 2.0 * c1sq;
    s->t4cof = 0.25 * (3.0 * s->d3 + s->c1 * (12.0 * s->d2 + 10.0 * c1sq));
    s->t5cof = 0.2 * (3.0 * s->d4 + 12.0 * s->c1 * s->d3 + 6.0 * s->d2 * s->d2 +
                      15.0 * c1sq * (2.0 * s->d2 + c1sq));
  }
  return 0;
}

// Works from the epoch at each call and leaves the state unchanged, so times may be requested in
// any order.
int SGP4(const TLE_RECORD& tle, SGP4_STATE* s, double position[3], double velocity[3], double t) {
  // The eccentricity code is returned here even when it was the mean motion that made the elements
  // unusable.
  if (!s->usable) {
    ZeroVector(position);
    ZeroVector(velocity);
    return kSGP4EccentricityTooLarge;
  }
  if (!std::isfinite(t)) {
    ZeroVector(position);
    ZeroVector(velocity);
    return kSGP4KeplerNotSolved;
  }
  const double xmdf = tle.mean_anomaly + s->xmdot * t;
  const double omgadf = tle.arg_perigee + s->omgdot * t;
  const double xnoddf = tle.node + s->xnodot * t;
  double omega = omgadf, xmp = xmdf;
  const double tsq = t * t;
  const double xnode = xnoddf + s->xnodcf * tsq;
  double tempa = 1.0 - s->c1 * t;
  double tempe = tle.bstar * s->c4 * t;
  double templ = s->t2cof * tsq;
  if (!s->simple_drag) {
    const double delomg = s->omgcof * t;
    const double delm = s->xmcof * (std::pow(1.0 + s->eta * std::cos(xmdf), 3) - s->delmo);
    // The shift is added to the mean anomaly and taken from the argument of perigee, so their sum,
    // and thus the mean longitude, does not change.
    const double temp = delomg + delm;
    xmp = xmdf + temp;
    omega = omgadf - temp;
    const double tcube = tsq * t, tfour = t * tcube;
    tempa -= s->d2 * tsq + s->d3 * tcube + s->d4 * tfour;
    tempe += tle.bstar * s->c5 * (std::sin(xmp) - s->sinmo);
    templ += s->t3cof * tcube + tfour * (s->t4cof + t * s->t5cof);
  }
  // A negative drag factor (the satellite has decayed) makes the semi-major axis negative.
  const double a = s->aodp * tempa * std::fabs(tempa);
  double e = tle.eccentricity - tempe;
  // Drag can push the eccentricity to zero or below; the floor prevents that. NaN passes this test
  // and is caught in SGP4PosVel.
  if (e < 1e-6) e = 1e-6;
  // Drag's change of mean motion enters through templ, as an added angle along the orbit.
  const double xl = xmp + omega + xnode + s->xnodp * templ;
  return SGP4PosVel({xnode, a, e, tle.inclination, s->cosio, s->sinio, omega, xl}, position,
                    velocity);
}

// Clears the outputs first so that an early error return leaves no vectors from a previous call.
// The inclination functions are computed from the elements passed in, not read from SGP4_STATE.
int SGP4PosVel(const SGP4_MEAN_ELEMENTS& m, double position[3], double velocity[3]) {
  ZeroVector(position);
  ZeroVector(velocity);
  const double cosi = m.cos_inclination, sini = m.sin_inclination;
  const double theta2 = cosi * cosi;
  const double x3thm1 = 3.0 * theta2 - 1.0, x1mth2 = 1.0 - theta2, x7thm1 = 7.0 * theta2 - 1.0;
  // The long-period coefficient divides by 1 + cos i; keep it finite for a retrograde equator.
  double onePlusCos = 1.0 + cosi;
  // At an inclination of 180 degrees the sum would be zero.
  if (std::fabs(onePlusCos) < 1.5e-12) onePlusCos = 1.5e-12;
  const double xlcof = 0.125 * kA3OVK2 * sini * (3.0 + 5.0 * cosi) / onePlusCos;
  const double aycof = 0.25 * kA3OVK2 * sini;

  const double a = m.a, e = m.e;
  const double axn = e * std::cos(m.arg_perigee);
  const double temp = 1.0 / (a * (1.0 - e * e));
  const double xlt = m.mean_longitude + temp * xlcof * axn;
  const double ayn = e * std::sin(m.arg_perigee) + temp * aycof;
  const double elsq = axn * axn + ayn * ayn;
  // Written so that elements that are not numbers fail here rather than later.
  if (!(elsq <= 0.999999)) return kSGP4EccentricityTooLarge;
  // Rejects the negative axis of a decayed orbit before the square roots below, and NaN as well.
  if (!(a >= 0.0)) return kSGP4NegativeSemiMajorAxis;
  // Only noted here: the vectors are still computed, and the condition is reported at the end.
  const bool perigeeInside = (1.0 - e) * a < 1.0 || (1.0 + e) * a < 1.0;

  // Kepler's equation for E + ω, second-order corrections; the first one is bounded by 1.25 e.
  const double u = ReduceSigned(xlt - m.node);
  double x = u, sinx = 0.0, cosx = 0.0;
  for (int corrections = 0;; ++corrections) {
    sinx = std::sin(x);
    cosx = std::cos(x);
    const double f = u - x + (axn * sinx - ayn * cosx);
    if (std::fabs(f) < 1e-12) break;
    // Allows ten corrections and tests the residual after the last. A NaN residual never meets the
    // tolerance and so ends here too.
    if (corrections == 10) return kSGP4KeplerNotSolved;
    const double fdot = 1.0 - (axn * cosx + ayn * sinx);
    const double firstOrder = f / fdot;
    // With e = 0.1 the first step is held to 0.125 radians, which stops an overshoot where fdot is
    // small at high eccentricity.
    const double bound = 1.25 * std::fabs(e);
    if (corrections == 0 && firstOrder > bound) {
      x += bound;
    } else if (corrections == 0 && firstOrder < -bound) {
      x -= bound;
    } else {
      x += f / (fdot + 0.5 * (axn * sinx - ayn * cosx) * firstOrder);
    }
  }

  // Short-period terms.
  const double ecose = axn * cosx + ayn * sinx;
  const double esine = axn * sinx - ayn * cosx;
  // Positive, because elsq was limited to 0.999999 above; the divisions and roots that follow
  // depend on it.
  const double pl = a * (1.0 - elsq);
  const double r = a * (1.0 - ecose);
  const double rdot = kXKE * std::sqrt(a) * esine / r;
  const double rfdot = kXKE * std::sqrt(pl) / r;
  const double betal = std::sqrt(1.0 - elsq);
  const double temp3 = esine / (1.0 + betal);
  const double cosu = a / r * (cosx - axn + ayn * temp3);
  const double sinu = a / r * (sinx - ayn - axn * temp3);
  // Using both sine and cosine gives the argument of latitude in the right quadrant.
  const double uAngle = std::atan2(sinu, cosu);
  const double sin2u = 2.0 * sinu * cosu;
  const double cos2u = 2.0 * cosu * cosu - 1.0;
  const double tempP = 1.0 / pl;
  const double temp1 = kCK2 * tempP;
  const double temp2 = temp1 * tempP;
  const double n = kXKE / std::pow(a, 1.5);
  // The oblateness corrections to radius, angles and rates all use the uncorrected values, so none
  // feeds into another.
  const double rk = r * (1.0 - 1.5 * temp2 * betal * x3thm1) + 0.5 * temp1 * x1mth2 * cos2u;
  const double uk = uAngle - 0.25 * temp2 * x7thm1 * sin2u;
  const double xnodek = m.node + 1.5 * temp2 * cosi * sin2u;
  const double xinck = m.inclination + 1.5 * temp2 * cosi * sini * cos2u;
  const double rdotk = rdot - n * temp1 * x1mth2 * sin2u;
  const double rfdotk = rfdot + n * temp1 * (x1mth2 * cos2u + 1.5 * x3thm1);

  // Orientation vectors.
  const double sinuk = std::sin(uk), cosuk = std::cos(uk);
  const double sinik = std::sin(xinck), cosik = std::cos(xinck);
  const double sinnok = std::sin(xnodek), cosnok = std::cos(xnodek);
  const double xmx = -sinnok * cosik, xmy = cosnok * cosik;
  // The u vector points from the Earth's centre to the satellite; v is perpendicular to it in the
  // orbital plane, in the direction of motion.
  const double ux = xmx * sinuk + cosnok * cosuk;
  const double uy = xmy * sinuk + sinnok * cosuk;
  const double uz = sinik * sinuk;
  const double vx = xmx * cosuk - cosnok * sinuk;
  const double vy = xmy * cosuk - sinnok * sinuk;
  const double vz = sinik * cosuk;
  if (position) {
    position[0] = rk * ux * kEarthRadiusKm;
    position[1] = rk * uy * kEarthRadiusKm;
    position[2] = rk * uz * kEarthRadiusKm;
  }
  if (velocity) {
    // Radial rate along u plus transverse rate along v, scaled from Earth radii to km, per minute.
    velocity[0] = (rdotk * ux + rfdotk * vx) * kEarthRadiusKm;
    velocity[1] = (rdotk * uy + rfdotk * vy) * kEarthRadiusKm;
    velocity[2] = (rdotk * uz + rfdotk * vz) * kEarthRadiusKm;
  }
  // The perigee code comes with filled vectors, unlike the earlier error returns, so callers can
  // still use the result.
  return perigeeInside ? kSGP4PerigeeInsideEarth : kSGP4Success;
}
