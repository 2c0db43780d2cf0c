// Deep-space initialisation, secular terms with the resonance integrator, and periodics.
#include "satellites/deep_space.h"

#include <cmath>
#include <numbers>

#include "core/angle_math.h"
#include "satellites/tle_date.h"

namespace {

using namespace sgp4;

// Solar and lunar orbit constants of the report.
constexpr double ZES = 0.01675, ZEL = 0.05490;
// Strengths of the Sun's and the Moon's pull, handed to ComputeBodyTerms as cc.
constexpr double C1SS = 2.9864797e-6, C1L = 4.7968065e-7;
// This pair and the next are each the sine and cosine of one angle; their squares add up to 1, so
// neither value can change alone.
constexpr double ZSINIS = 0.39785416, ZCOSIS = 0.91744867;
constexpr double ZCOSGS = 0.1945905, ZSINGS = -0.98088458;
// Mean motions of the Sun and the Moon in radians per minute: 2 pi / 1.19459e-5 is about 525,970
// minutes, or 365.26 days.
constexpr double ZNS = 1.19459e-5, ZNL = 1.5835218e-4;
// Resonance coefficients.
constexpr double Q22 = 1.7891679e-6, Q31 = 2.1460748e-6, Q33 = 2.2123015e-7;
constexpr double ROOT22 = 1.7891679e-6, ROOT32 = 3.7393792e-7, ROOT44 = 7.3636953e-9;
constexpr double ROOT52 = 1.1428639e-7, ROOT54 = 2.1765803e-9;
// Phase angles of the 24-hour resonance; the G values below play that part for the 12-hour one.
constexpr double FASX2 = 0.13130908, FASX4 = 2.8843198, FASX6 = 0.37448087;
constexpr double G22 = 5.7686396, G32 = 0.95240898, G44 = 1.8014998, G52 = 1.0508330;
constexpr double G54 = 4.4108898;
// Below 3 degrees of inclination the node terms are dropped (they divide by sin i).
constexpr double kLowInclination = 0.05235987755982988;
// Radians per minute, equal to 0.8 and 1.2 revolutions per day.
constexpr double kSynchronousLow = 0.003490658503988659, kSynchronousHigh = 0.005235987755982988;
// About 1.89 and 2.12 revolutions per day.
constexpr double kHalfDayLow = 0.00826, kHalfDayHigh = 0.00924;
constexpr double kIntegratorStep = 720.0;  // minutes
constexpr double kPeriodicsReuse = 30.0;   // minutes
// Radians, about 11.5 degrees; below it DeepPeriodics avoids dividing by sin i.
constexpr double kLyddaneInclination = 0.2;

// Direction of a perturbing body and its strength (the report's ZCOSG .. ZSINH and C).
struct BodyGeometry {
  // zcosh and zsinh are the cosine and sine of a node angle, not hyperbolic functions.
  double zcosg, zsing, zcosi, zsini, zcosh, zsinh, cc;
};

// The elements at the epoch as the third-body terms use them.
struct EpochTerms {
  // betasq is 1 - e squared, rtemsq its square root and xnoi the inverse mean motion. The
  // eccentricity must stay below 1, since s2 divides by rtemsq.
  double em, emsq, betasq, rtemsq, sinim, cosim, sinomm, cosomm, xnoi;
};

// The report's S1..S7 and Z1..Z33 of one body.
struct BodyTerms {
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// Gets the coupling terms in stages: the a values combine the body's orientation with the
// satellite's inclination, the x values then bring in the argument of perigee, and the z and s
// terms are products of these. The Sun and the Moon go through the same formulas and differ only
// in the geometry passed in.
BodyTerms ComputeBodyTerms(const BodyGeometry& g, const EpochTerms& ep) {
  const double a1 = g.zcosg * g.zcosh + g.zsing * g.zcosi * g.zsinh;
  const double a3 = -g.zsing * g.zcosh + g.zcosg * g.zcosi * g.zsinh;
  const double a7 = -g.zcosg * g.zsinh + g.zsing * g.zcosi * g.zcosh;
  const double a8 = g.zsing * g.zsini;
  const double a9 = g.zsing * g.zsinh + g.zcosg * g.zcosi * g.zcosh;
  const double a10 = g.zcosg * g.zsini;
  const double a2 = ep.cosim * a7 + ep.sinim * a8;
  const double a4 = ep.cosim * a9 + ep.sinim * a10;
  const double a5 = -ep.sinim * a7 + ep.cosim * a8;
  const double a6 = -ep.sinim * a9 + ep.cosim * a10;

  const double x1 = a1 * ep.cosomm + a2 * ep.sinomm;
  const double x2 = a3 * ep.cosomm + a4 * ep.sinomm;
  const double x3 = -a1 * ep.sinomm + a2 * ep.cosomm;
  const double x4 = -a3 * ep.sinomm + a4 * ep.cosomm;
  const double x5 = a5 * ep.sinomm, x6 = a6 * ep.sinomm;
  const double x7 = a5 * ep.cosomm, x8 = a6 * ep.cosomm;

  BodyTerms b;
  const double emsq = ep.emsq;
  b.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
  b.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
  b.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
  b.z1 = 3.0 * (a1 * a1 + a2 * a2) + b.z31 * emsq;
  b.z2 = 6.0 * (a1 * a3 + a2 * a4) + b.z32 * emsq;
  b.z3 = 3.0 * (a3 * a3 + a4 * a4) + b.z33 * emsq;
  b.z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
  b.z12 =
      -6.0 * (a1 * a6 + a3 * a5) + emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
  b.z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
  b.z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
  b.z22 =
      6.0 * (a4 * a5 + a2 * a6) + emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
  b.z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
  // The first values of z1 to z3 are doubled and extended here, so these lines must follow the
  // assignments above and run once.
  b.z1 = b.z1 + b.z1 + ep.betasq * b.z31;
  b.z2 = b.z2 + b.z2 + ep.betasq * b.z32;
  b.z3 = b.z3 + b.z3 + ep.betasq * b.z33;
  // The strength grows with the period, since it is divided by the mean motion.
  b.s3 = g.cc * ep.xnoi;
  b.s2 = -0.5 * b.s3 / ep.rtemsq;
  b.s4 = b.s3 * ep.rtemsq;
  // Zero for a circular orbit, which also makes the eccentricity's rate and periodic terms zero.
  b.s1 = -15.0 * ep.em * b.s4;
  b.s5 = x1 * x3 + x2 * x4;
  b.s6 = x2 * x3 + x1 * x4;
  b.s7 = x2 * x4 - x1 * x3;
  return b;
}

// The digit in each name tells which factor BodyPeriodics applies: 2 goes with f2, 3 with f3 and 4
// with the sine of zf.
void SetSolarPeriodics(SGP4_DEEP_STATE* d, const BodyTerms& s, double emsq) {
  d->se2 = 2.0 * s.s1 * s.s6;
  d->se3 = 2.0 * s.s1 * s.s7;
  d->si2 = 2.0 * s.s2 * s.z12;
  d->si3 = 2.0 * s.s2 * (s.z13 - s.z11);
  d->sl2 = -2.0 * s.s3 * s.z2;
  d->sl3 = -2.0 * s.s3 * (s.z3 - s.z1);
  d->sl4 = -2.0 * s.s3 * (-21.0 - 9.0 * emsq) * ZES;
  d->sgh2 = 2.0 * s.s4 * s.z32;
  d->sgh3 = 2.0 * s.s4 * (s.z33 - s.z31);
  d->sgh4 = -18.0 * s.s4 * ZES;
  d->sh2 = -2.0 * s.s2 * s.z22;
  d->sh3 = -2.0 * s.s2 * (s.z23 - s.z21);
}

// Same formulas as for the Sun, with ZEL as the eccentricity; ee2 and e3 are the counterparts of
// se2 and se3.
void SetLunarPeriodics(SGP4_DEEP_STATE* d, const BodyTerms& m, double emsq) {
  d->ee2 = 2.0 * m.s1 * m.s6;
  d->e3 = 2.0 * m.s1 * m.s7;
  d->xi2 = 2.0 * m.s2 * m.z12;
  d->xi3 = 2.0 * m.s2 * (m.z13 - m.z11);
  d->xl2 = -2.0 * m.s3 * m.z2;
  d->xl3 = -2.0 * m.s3 * (m.z3 - m.z1);
  d->xl4 = -2.0 * m.s3 * (-21.0 - 9.0 * emsq) * ZEL;
  d->xgh2 = 2.0 * m.s4 * m.z32;
  d->xgh3 = 2.0 * m.s4 * (m.z33 - m.z31);
  d->xgh4 = -18.0 * m.s4 * ZEL;
  d->xh2 = -2.0 * m.s2 * m.z22;
  d->xh3 = -2.0 * m.s2 * (m.z23 - m.z21);
}

// Lunar-solar secular rates of the elements.
void SetSecularRates(SGP4_DEEP_STATE* d, const BodyTerms& s, const BodyTerms& m,
                     const EpochTerms& ep, double inclination) {
  // The rates come out in radians per minute (per minute for the eccentricity), because ZNS and
  // ZNL are per minute; DeepSecular multiplies them by minutes.
  const double emsq = ep.emsq;
  const double ses = s.s1 * ZNS * s.s5;
  const double sis = s.s2 * ZNS * (s.z11 + s.z13);
  const double sls = -ZNS * s.s3 * (s.z1 + s.z3 - 14.0 - 6.0 * emsq);
  const double sghs = s.s4 * ZNS * (s.z31 + s.z33 - 6.0);
  double shs = -ZNS * s.s2 * (s.z21 + s.z23);
  // Zeroed before the division below, so a nearly equatorial orbit gets no huge node rate.
  if (inclination < kLowInclination) shs = 0.0;
  if (ep.sinim != 0.0) shs /= ep.sinim;
  const double sgs = sghs - ep.cosim * shs;

  d->dedt = ses + m.s1 * ZNL * m.s5;
  d->didt = sis + m.s2 * ZNL * (m.z11 + m.z13);
  d->dmdt = sls - ZNL * m.s3 * (m.z1 + m.z3 - 14.0 - 6.0 * emsq);
  const double sghl = m.s4 * ZNL * (m.z31 + m.z33 - 6.0);
  double shll = -ZNL * m.s2 * (m.z21 + m.z23);
  if (inclination < kLowInclination) shll = 0.0;
  d->domdt = sgs + sghl;
  d->dnodt = shs;
  // At exactly zero inclination the Moon's node term is left out rather than divided by zero.
  if (ep.sinim != 0.0) {
    d->domdt -= ep.cosim / ep.sinim * shll;
    d->dnodt += shll / ep.sinim;
  }
}

// Coefficients of the 12-hour resonance (eccentric orbits with a half-day period).
void SetHalfDayResonance(SGP4_DEEP_STATE* d, const SGP4_STATE& s, const TLE_RECORD& tle,
                         const EpochTerms& ep, double aonv) {
  // eoc is the cube of the eccentricity.
  const double em = ep.em, emsq = ep.emsq, eoc = em * emsq;
  const double cosim = ep.cosim, sinim = ep.sinim, cosisq = cosim * cosim;
  const double g201 = -0.306 - (em - 0.64) * 0.440;
  double g211, g310, g322, g410, g422, g520, g521, g532, g533;
  // The g values are polynomial fits in the eccentricity with separate pieces, and the breaks
  // differ: 0.65 here, 0.715 for g520 and 0.7 for the last three. For 0.68 the second set applies
  // here, g520 takes its quadratic, and g533, g521 and g532 take their first form. DeepInit calls
  // this only from 0.5 upwards.
  if (em <= 0.65) {
    g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
    g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
    g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
    g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
    g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
    g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
  } else {
    g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
    g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
    g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
    g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
    g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
    g520 = em > 0.715 ? -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc
                      : 1464.74 - 4664.75 * em + 3763.64 * emsq;
  }
  if (em < 0.7) {
    g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
    g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
    g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
  } else {
    g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
    g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
    g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
  }
  // From here the f values depend on inclination alone.
  const double sini2 = sinim * sinim;
  const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
  const double f221 = 1.5 * sini2;
  const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
  const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
  const double f441 = 35.0 * sini2 * f220;
  const double f442 = 39.3750 * sini2 * sini2;
  const double f522 = 9.84375 * sinim *
                      (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                       0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
  const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                               6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
  const double f542 =
      29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
  const double f543 =
      29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
  const double xno2 = s.xnodp * s.xnodp;
  const double ainv2 = aonv * aonv;
  // temp1 gains one factor of aonv before each new group, so the groups use its powers 2, 3, 4 and
  // 5 in turn; moving a block changes its power.
  double temp1 = 3.0 * xno2 * ainv2;
  double temp = temp1 * ROOT22;
  d->d2201 = temp * f220 * g201;
  d->d2211 = temp * f221 * g211;
  temp1 *= aonv;
  temp = temp1 * ROOT32;
  d->d3210 = temp * f321 * g310;
  d->d3222 = temp * f322 * g322;
  temp1 *= aonv;
  // The factor 2 belongs to the terms whose angle holds twice xli, here and for ROOT54.
  temp = 2.0 * temp1 * ROOT44;
  d->d4410 = temp * f441 * g410;
  d->d4422 = temp * f442 * g422;
  temp1 *= aonv;
  temp = temp1 * ROOT52;
  d->d5220 = temp * f522 * g520;
  d->d5232 = temp * f523 * g532;
  temp = 2.0 * temp1 * ROOT54;
  d->d5421 = temp * f542 * g521;
  d->d5433 = temp * f543 * g533;
  // The resonant angle at the epoch: mean anomaly plus twice the node minus twice the Earth's
  // rotation angle. DeepSecular undoes exactly this combination to recover the mean anomaly.
  d->xlamo = std::fmod(tle.mean_anomaly + 2.0 * tle.node - 2.0 * d->theta_epoch, kTwoPi);
  // The drift of that angle without the mean motion itself. DeepResonanceRates adds the current
  // xni, so at the epoch the sum is the full rate.
  d->xfact = s.xmdot + d->dmdt + 2.0 * (s.xnodot + d->dnodt - kEarthRotationPerMinute) - s.xnodp;
}

// Coefficients of the 24-hour (synchronous) resonance.
void SetSynchronousResonance(SGP4_DEEP_STATE* d, const SGP4_STATE& s, const TLE_RECORD& tle,
                             const EpochTerms& ep, double aonv) {
  const double emsq = ep.emsq, cosim = ep.cosim, sinim = ep.sinim;
  const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
  const double g310 = 1.0 + 2.0 * emsq;
  const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
  const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
  const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
  const double f330 = 1.875 * std::pow(1.0 + cosim, 3);
  // This local is only the common factor; the field d->del1 set below is a different quantity.
  const double del1 = 3.0 * s.xnodp * s.xnodp * aonv * aonv;
  d->del2 = 2.0 * del1 * f220 * g200 * Q22;
  d->del3 = 3.0 * del1 * f330 * g300 * Q33 * aonv;
  d->del1 = del1 * f311 * g310 * Q31 * aonv;
  // Here the angle is mean anomaly plus node plus perigee minus the Earth's rotation, so its
  // inverse in DeepSecular differs from the 12-hour case.
  d->xlamo = std::fmod(tle.mean_anomaly + tle.node + tle.arg_perigee - d->theta_epoch, kTwoPi);
  d->xfact = s.xmdot + s.omgdot + s.xnodot - kEarthRotationPerMinute + d->dmdt + d->domdt +
             d->dnodt - s.xnodp;
}

// Reduces an angle into -π..π.
// One body's periodic terms at mean anomaly zm of its orbit.
struct Periodics {
  // The order matters: BodyPeriodics fills these by position.
  double e, i, l, gh, h;
};

Periodics BodyPeriodics(double zm, double ecc, double e2, double e3, double i2, double i3,
                        double l2, double l3, double l4, double gh2, double gh3, double gh4,
                        double h2, double h3) {
  // A first-order step from mean to true anomaly, enough for the small eccentricities ZES and ZEL.
  const double zf = zm + 2.0 * ecc * std::sin(zm);
  const double sinzf = std::sin(zf);
  // f2 equals -cos(2 zf) / 4 and f3 equals -sin(2 zf) / 4, the twice-per-orbit terms; at zf = 0
  // they are -0.25 and 0.
  const double f2 = 0.5 * sinzf * sinzf - 0.25;
  const double f3 = -0.5 * sinzf * std::cos(zf);
  return {e2 * f2 + e3 * f3, i2 * f2 + i3 * f3, l2 * f2 + l3 * f3 + l4 * sinzf,
          gh2 * f2 + gh3 * f3 + gh4 * sinzf, h2 * f2 + h3 * f3};
}

// Moves both bodies along their orbits by t minutes from the epoch and stores the summed terms,
// with their time, for reuse by DeepPeriodics.
void ComputePeriodics(SGP4_DEEP_STATE* d, double t) {
  const Periodics sun =
      BodyPeriodics(d->zmos + ZNS * t, ZES, d->se2, d->se3, d->si2, d->si3, d->sl2, d->sl3, d->sl4,
                    d->sgh2, d->sgh3, d->sgh4, d->sh2, d->sh3);
  const Periodics moon =
      BodyPeriodics(d->zmol + ZNL * t, ZEL, d->ee2, d->e3, d->xi2, d->xi3, d->xl2, d->xl3, d->xl4,
                    d->xgh2, d->xgh3, d->xgh4, d->xh2, d->xh3);
  d->pe = sun.e + moon.e;
  d->pinc = sun.i + moon.i;
  d->pl = sun.l + moon.l;
  d->pgh = sun.gh + moon.gh;
  d->ph = sun.h + moon.h;
  d->periodics_time = t;
}

}  // namespace

// Fills s->deep from the epoch elements. The caller must already have set sinio, cosio, xnodp,
// xmdot, omgdot and xnodot in *s, since the terms and the resonance drift are built from them.
// Angles are in radians, the epoch is a Julian date and xnodp must not be zero.
void DeepInit(SGP4_STATE* s, const TLE_RECORD& tle) {
  SGP4_DEEP_STATE* d = &s->deep;
  EpochTerms ep;
  ep.em = tle.eccentricity;
  ep.emsq = ep.em * ep.em;
  ep.betasq = 1.0 - ep.emsq;
  ep.rtemsq = std::sqrt(ep.betasq);
  ep.sinim = s->sinio;
  ep.cosim = s->cosio;
  ep.sinomm = std::sin(tle.arg_perigee);
  ep.cosomm = std::cos(tle.arg_perigee);
  ep.xnoi = 1.0 / s->xnodp;
  const double snodm = std::sin(tle.node), cnodm = std::cos(tle.node);

  // The Moon's orbit at the epoch, from days since 1900 January 0.5.
  const double day = tle.epoch - 2415020.0;
  const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
  const double stem = std::sin(xnodce), ctem = std::cos(xnodce);
  // The cosine stays between about 0.878 and 0.949, an inclination of 18.3 to 28.6 degrees, so
  // zsinil never reaches zero in the divisions below.
  const double zcosil = 0.91375164 - 0.03568096 * ctem;
  const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
  const double zsinhl = 0.089683511 * stem / zsinil;
  // The positive root is right because zsinhl stays below about 0.29 in size, which keeps this
  // angle near zero.
  const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
  const double gam = 5.8351514 + 0.0019443680 * day;
  const double zx =
      gam + std::atan2(0.39785416 * stem / zsinil, zcoshl * ctem + 0.91744867 * zsinhl * stem) -
      xnodce;

  const BodyTerms sun = ComputeBodyTerms({ZCOSGS, ZSINGS, ZCOSIS, ZSINIS, cnodm, snodm, C1SS}, ep);
  // The fifth and sixth values are the cosine and sine of the satellite's node minus the Moon's,
  // by the angle-difference formulas.
  const BodyTerms moon =
      ComputeBodyTerms({std::cos(zx), std::sin(zx), zcosil, zsinil, zcoshl * cnodm + zsinhl * snodm,
                        snodm * zcoshl - cnodm * zsinhl, C1L},
                       ep);
  // Mean anomalies of the Moon and the Sun at the epoch, from which ComputePeriodics starts.
  d->zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
  d->zmos = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);
  SetSolarPeriodics(d, sun, ep.emsq);
  SetLunarPeriodics(d, moon, ep.emsq);
  SetSecularRates(d, sun, moon, ep, tle.inclination);

  // Must be set before the resonance functions run, as both subtract it in xlamo.
  d->theta_epoch = ThetaG(tle.epoch);
  // A time far from any real t, so the first DeepPeriodics call computes the terms instead of
  // reusing unset ones.
  d->periodics_time = 1e20;
  const double n = s->xnodp;
  d->resonance = 0;
  // The two bands do not overlap. A mean motion of 1.0027 revolutions per day is 0.004375 radians
  // per minute and gives 1; 2.0057 is 0.00875 and gives 2 with an eccentricity of 0.7, but 0 with
  // 0.01.
  if (n > kSynchronousLow && n < kSynchronousHigh) d->resonance = 1;
  if (n >= kHalfDayLow && n <= kHalfDayHigh && ep.em >= 0.5) d->resonance = 2;
  // The integrator fields stay unset here; DeepSecular returns before reading them when resonance
  // is 0.
  if (d->resonance == 0) return;
  // By Kepler's third law this is the inverse of the semi-major axis.
  const double aonv = std::pow(n / kXKE, 2.0 / 3.0);
  if (d->resonance == 2) {
    SetHalfDayResonance(d, *s, tle, ep, aonv);
  } else {
    SetSynchronousResonance(d, *s, tle, ep, aonv);
  }
  // The integrator starts at the epoch, from the angle just computed; atime is the time its state
  // belongs to.
  d->xli = d->xlamo;
  d->xni = s->xnodp;
  d->atime = 0.0;
}

// Evaluates the rates at the integrator's stored state, not at the requested time. xnddt comes
// from the chain rule: each sine becomes a cosine times its multiple of xli, and the sum is
// multiplied by xldot. The perigee's own drift does not enter xnddt.
void DeepResonanceRates(const TLE_RECORD& tle, const SGP4_STATE& s, double* xndot, double* xnddt,
                        double* xldot) {
  const SGP4_DEEP_STATE& d = s.deep;
  const double xli = d.xli;
  *xldot = d.xni + d.xfact;
  if (d.resonance == 1) {
    *xndot = d.del1 * std::sin(xli - FASX2) + d.del2 * std::sin(2.0 * (xli - FASX4)) +
             d.del3 * std::sin(3.0 * (xli - FASX6));
    *xnddt = (d.del1 * std::cos(xli - FASX2) + 2.0 * d.del2 * std::cos(2.0 * (xli - FASX4)) +
              3.0 * d.del3 * std::cos(3.0 * (xli - FASX6))) *
             *xldot;
    return;
  }
  // The 12-hour terms depend on the perigee as well, so it is advanced to atime, the same moment
  // as xli.
  const double xomi = tle.arg_perigee + s.omgdot * d.atime;
  const double x2omi = xomi + xomi, x2li = xli + xli;
  *xndot = d.d2201 * std::sin(x2omi + xli - G22) + d.d2211 * std::sin(xli - G22) +
           d.d3210 * std::sin(xomi + xli - G32) + d.d3222 * std::sin(-xomi + xli - G32) +
           d.d4410 * std::sin(x2omi + x2li - G44) + d.d4422 * std::sin(x2li - G44) +
           d.d5220 * std::sin(xomi + xli - G52) + d.d5232 * std::sin(-xomi + xli - G52) +
           d.d5421 * std::sin(xomi + x2li - G54) + d.d5433 * std::sin(-xomi + x2li - G54);
  *xnddt =
      (d.d2201 * std::cos(x2omi + xli - G22) + d.d2211 * std::cos(xli - G22) +
       d.d3210 * std::cos(xomi + xli - G32) + d.d3222 * std::cos(-xomi + xli - G32) +
       d.d5220 * std::cos(xomi + xli - G52) + d.d5232 * std::cos(-xomi + xli - G52) +
       2.0 * (d.d4410 * std::cos(x2omi + x2li - G44) + d.d4422 * std::cos(x2li - G44) +
              d.d5421 * std::cos(xomi + x2li - G54) + d.d5433 * std::cos(-xomi + x2li - G54))) *
      *xldot;
}

// Adds t minutes of drift to the elements, which must come in without it, and for resonant orbits
// replaces the mean motion and mean anomaly by integrated values. The integrator's progress is
// kept in *s between calls, so calls on one state must not run at the same time, and earlier calls
// decide where the steps fall.
void DeepSecular(const TLE_RECORD& tle, SGP4_STATE* s, double t, DEEP_ELEMENTS* el) {
  SGP4_DEEP_STATE* d = &s->deep;
  el->mean_anomaly += d->dmdt * t;
  el->arg_perigee += d->domdt * t;
  el->node += d->dnodt * t;
  el->e += d->dedt * t;
  el->inclination += d->didt * t;
  // An infinite or NaN t would never satisfy the last-step test, and the loop below would not end.
  if (d->resonance == 0 || !std::isfinite(t)) return;

  // Restarts from the epoch when that is nearer than the saved state. With atime 2000, t = 900 is
  // 1100 away and restarts; t = 1500 is only 500 away and integrates backwards.
  if (std::fabs(t - d->atime) > std::fabs(t)) {
    d->atime = 0.0;
    d->xni = s->xnodp;
    d->xli = d->xlamo;
  }
  // Second-order Taylor steps of 720 minutes towards t, then one step of what remains.
  for (;;) {
    double xndot = 0, xnddt = 0, xldot = 0;
    DeepResonanceRates(tle, *s, &xndot, &xnddt, &xldot);
    const double remaining = t - d->atime;
    const bool last = std::fabs(remaining) <= kIntegratorStep;
    // The sign of the remainder sets the direction. From 0 to 1600 the steps are 720, 720 and 160;
    // when t equals atime the step is 0 and nothing moves.
    const double step = last ? remaining : std::copysign(kIntegratorStep, remaining);
    const double halfStepSq = 0.5 * step * step;
    d->xli += xldot * step + xndot * halfStepSq;
    d->xni += xndot * step + xnddt * halfStepSq;
    // The last step stores t itself, so rounding in the sum does not build up.
    d->atime = last ? t : d->atime + step;
    if (last) break;
  }
  el->mean_motion = d->xni;
  const double theta = std::fmod(d->theta_epoch + t * kEarthRotationPerMinute, kTwoPi);
  if (d->resonance == 1) {
    // Solves xlamo's definition for the mean anomaly, using the node and perigee already advanced
    // above; the drift added to the mean anomaly earlier is overwritten.
    el->mean_anomaly = d->xli - el->node - el->arg_perigee + theta;
  } else {
    el->mean_anomaly = d->xli - 2.0 * el->node + 2.0 * theta;
  }
}

// Adds the Sun's and Moon's periodic terms to elements that already carry the secular drift.
void DeepPeriodics(const TLE_RECORD& tle, SGP4_STATE* s, double t, DEEP_ELEMENTS* el) {
  SGP4_DEEP_STATE* d = &s->deep;
  // Terms computed at t = 100 still serve t = 129, but t = 130 computes new ones. The negated test
  // also recomputes when the difference is NaN.
  if (!(std::fabs(t - d->periodics_time) < kPeriodicsReuse)) ComputePeriodics(d, t);
  el->inclination += d->pinc;
  el->e += d->pe;
  // Taken after the inclination has received its periodic term; both forms below rely on the
  // corrected angle.
  const double sinis = std::sin(el->inclination), cosis = std::cos(el->inclination);
  // Tests the epoch inclination, not the perturbed one, so a satellite keeps the same form at all
  // times.
  if (tle.inclination >= kLyddaneInclination) {
    const double ph = d->ph / sinis;
    el->arg_perigee += d->pgh - cosis * ph;
    el->node += ph;
    el->mean_anomaly += d->pl;
    return;
  }
  // Lyddane's form, which stays regular at small inclinations.
  const double node = el->node;
  const double sinok = std::sin(node), cosok = std::cos(node);
  // alfdp and betdp are sin i sin(node) and sin i cos(node) with the changes in node and
  // inclination added to first order, so nothing is divided by sin i.
  const double alfdp = sinis * sinok + d->ph * cosok + d->pinc * cosis * sinok;
  const double betdp = sinis * cosok - d->ph * sinok + d->pinc * cosis * cosok;
  // The sum already contains pl, so it must use the mean anomaly before pl is added to it below.
  const double xls =
      el->mean_anomaly + el->arg_perigee + cosis * node + d->pl + d->pgh - d->pinc * node * sinis;
  // atan2 may land a whole turn from the old node, which would upset the cosis * node terms. For a
  // node of 6.2 and an atan2 of -0.07, the difference -6.27 reduces to about 0.013 and the new
  // node is 6.213.
  const double newNode = node + ReduceSigned(std::atan2(alfdp, betdp) - node);
  el->mean_anomaly += d->pl;
  // The perigee takes what is left of the sum. With pinc and ph zero the node is unchanged and the
  // perigee simply gains pgh.
  el->arg_perigee = xls - el->mean_anomaly - cosis * newNode;
  el->node = newNode;
}
