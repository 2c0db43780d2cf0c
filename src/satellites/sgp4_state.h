// SGP4_STATE, everything derived once from a TLE_RECORD for the SGP4/SDP4 propagators (and the
// initial state of the numerical propagator), with the WGS-72 constants of the models. A state
// belongs to one record and one thread: SDP4 updates its resonance integrator and stored periodics.
#pragma once

namespace sgp4 {

constexpr double kXKE = 0.07436691613317341;  // sqrt(GM), Earth radii^1.5 per minute
constexpr double kEarthRadiusKm = 6378.135;
constexpr double kCK2 = 5.41308e-4;           // J2 / 2
constexpr double kCK4 = 6.2098875e-7;         // -3 J4 / 8
constexpr double kA3OVK2 = 0.004690139440023056;  // -J3 / CK2
constexpr double kS = 1.0122292801892716;     // 78 km above the surface, Earth radii
constexpr double kQOMS2T = 1.8802791590152705e-9;  // ((120 - 78) km in Earth radii)^4
constexpr double kEarthRotationPerMinute = 0.0043752690880113;  // rad per minute

}  // namespace sgp4

// The lunar-solar and resonance terms of the deep-space model.
struct SGP4_DEEP_STATE {
  double theta_epoch;  // Greenwich sidereal angle at the epoch, radians
  // Lunar-solar periodic coefficients (solar s.., lunar x../e.. terms) and mean anomalies.
  double se2, se3, si2, si3, sl2, sl3, sl4, sgh2, sgh3, sgh4, sh2, sh3;
  double ee2, e3, xi2, xi3, xl2, xl3, xl4, xgh2, xgh3, xgh4, xh2, xh3;
  double zmos, zmol;
  // Lunar-solar secular rates of eccentricity, inclination, mean anomaly, node and perigee.
  double dedt, didt, dmdt, dnodt, domdt;
  // Resonance: 0 none, 1 24-hour (synchronous), 2 12-hour; with its coefficients.
  int resonance;
  double del1, del2, del3;
  double d2201, d2211, d3210, d3222, d4410, d4422, d5220, d5232, d5421, d5433;
  double xfact, xlamo;
  // Resonance integrator: time (minutes since epoch), mean longitude and mean motion there.
  double atime, xli, xni;
  // Lunar-solar periodics and the time they were computed for (1e20 before the first call).
  double periodics_time;
  double pe, pinc, pl, pgh, ph;
};

// The initial state of the numerical propagator, ecliptic frame: metres and metres per second.
struct SGP4_NUMERICAL_STATE {
  double position[3];
  double velocity[3];
};

struct SGP4_STATE {
  bool usable;          // false for elements no model accepts
  double xnodp;         // Brouwer mean motion, rad/min
  double aodp;          // Brouwer semi-major axis, Earth radii
  double cosio, sinio;  // of the epoch inclination
  double x3thm1, x1mth2, x7thm1;  // 3 cos²i - 1, 1 - cos²i, 7 cos²i - 1
  double s4, tsi;       // atmosphere parameter s and 1 / (a - s)
  double eta;
  double c1, c4, c5;
  double xmcof, omgcof, xnodcf;  // drag coefficients of mean anomaly, perigee and node
  double t2cof, t3cof, t4cof, t5cof;
  double d2, d3, d4;
  double xmdot, omgdot, xnodot;  // secular rates
  double delmo, sinmo;
  bool simple_drag;              // perigee below 220 km: drag without the t^3..t^5 terms
  SGP4_DEEP_STATE deep;
  SGP4_NUMERICAL_STATE numerical;
};
