// ERFA's reductions of satellite positions of the propagators' frame.
#include "support/erfa_satellite_reduction.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

namespace testsupport {

namespace {

// In days: 37 s of TAI - UTC, which holds from 2017 on, plus the fixed 32.184 s of TT - TAI.
constexpr double kTTMinusUTC = 69.184 / 86400.0;
constexpr double kDeg = std::numbers::pi / 180.0;

}  // namespace

// Only the direction of the input counts, since its length is divided out before the aberration
// step. The vector must already be seen from the site if parallax matters.
void ErfaCatalogueDirection(const double direction[3], double jd, double* ra, double* dec) {
  const double tt = jd + kTTMinusUTC;
  double v[3] = {direction[0], direction[1], direction[2]}, tod[3], mean[3], j2000[3];
  double rz[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, nutation[3][3], precession[3][3];
  eraRz(-eraEqeq94(tt, 0.0), rz);  // mean equinox to the true equinox
  eraRxp(rz, v, tod);
  eraNutm80(tt, 0.0, nutation);
  // ERFA's matrices lead from J2000 to the mean and then the true equator of date. The transposed
  // products undo them in reverse order, nutation before precession.
  eraTrxp(nutation, tod, mean);
  eraPmat76(tt, 0.0, precession);
  eraTrxp(precession, mean, j2000);
  double unit[3], length = 0;
  eraPn(j2000, &length, unit);
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt, 0.0, pvh, pvb);
  double velocity[3];
  // eraEpv00 gives au per day and light covers about 173.14 au per day, so the Earth's 30 km/s
  // becomes about 0.0001.
  eraSxp(1.0 / 173.1446326846693, pvb[1], velocity);  // in units of c
  const double bm1 = std::sqrt(1.0 - eraPm(velocity) * eraPm(velocity));
  double aberrated[3];
  eraAb(unit, velocity, eraPm(pvh[0]), bm1, aberrated);
  double corrected[3];
  // eraAb adds aberration, so its shift is taken off instead: u - (a - u) = 2u - a. What remains
  // is of the order of the squared velocity, about 1e-8 radians. eraC2s does not need a unit
  // vector.
  for (int i = 0; i < 3; ++i) corrected[i] = 2.0 * unit[i] - aberrated[i];
  eraC2s(corrected, ra, dec);
  *ra = eraAnp(*ra);
}

void ErfaSiteOfDate(double jd, double latitude, double longitude, double height, double site[3]) {
  double fixed[3];
  // ERFA takes the equatorial radius and the flattening, here derived from the two radii. The
  // result is in metres, and the divisions by 1000 below bring it to the propagators' km.
  eraGd2gce(6378140.0, 1.0 - 6356755.0 / 6378140.0, longitude * kDeg, latitude * kDeg, height, fixed);
  const double theta = eraGmst82(jd, 0.0);
  site[0] = (fixed[0] * std::cos(theta) - fixed[1] * std::sin(theta)) / 1000.0;
  site[1] = (fixed[0] * std::sin(theta) + fixed[1] * std::cos(theta)) / 1000.0;
  site[2] = fixed[2] / 1000.0;
}

void HorizonOfSatellite(const double satellite[3], double jd, double latitude, double longitude,
                        double height, double* azimuth, double* altitude) {
  double site[3];
  ErfaSiteOfDate(jd, latitude, longitude, height, site);
  // The difference turned back to the Earth-fixed frame, then onto the local horizon.
  const double theta = eraGmst82(jd, 0.0);
  const double dx = satellite[0] - site[0], dy = satellite[1] - site[1];
  double d[3];
  d[0] = dx * std::cos(theta) + dy * std::sin(theta);
  d[1] = -dx * std::sin(theta) + dy * std::cos(theta);
  d[2] = satellite[2] - site[2];
  const double sl = std::sin(longitude * kDeg), cl = std::cos(longitude * kDeg);
  const double sp = std::sin(latitude * kDeg), cp = std::cos(latitude * kDeg);
  // At latitude and longitude 0 these reduce to east = d[1], north = d[2] and up = d[0].
  const double east = -sl * d[0] + cl * d[1];
  const double north = -sp * cl * d[0] - sp * sl * d[1] + cp * d[2];
  const double up = cp * cl * d[0] + cp * sl * d[1] + sp * d[2];
  *azimuth = eraAnp(std::atan2(east, north));
  *altitude = std::asin(up / std::sqrt(east * east + north * north + up * up));
}

}  // namespace testsupport
