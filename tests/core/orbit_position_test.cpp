// Positions from orbital elements checked against libnova's elliptic, parabolic and hyperbolic
// motion, and the records the computation refuses.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>
#include <libnova/elliptic_motion.h>
#include <libnova/hyperbolic_motion.h>
#include <libnova/parabolic_motion.h>

#include <cmath>
#include <functional>

#include "core/orbit_position.h"
#include "support/angles.h"

namespace {

using testsupport::kDeg;

constexpr double kGaussDegrees = 0.01720209895 / kDeg;  // degrees per day at 1 AU

struct Moment {
  int year, month, day;
  double hour;
  double Jd() const {
    double a = 0, b = 0;
    EXPECT_EQ(eraCal2jd(year, month, day, &a, &b), 0);
    return a + b + hour / 24.0;
  }
};

// The geocentric place the two-body model must give: libnova's heliocentric equatorial J2000
// position of the object plus the Sun's geocentric position from its distance and longitude of
// date, turned back to J2000 by the precession in longitude (latitude 0).
void ExpectedPlace(const ln_rect_posn& body, double jd, double sunDistance, double sunLongitude,
                   double* ra, double* dec) {
  const double precession = 0.0000382394 * (jd - 2451543.5);
  const double lon = (sunLongitude - precession) * kDeg;
  const double eps = eraObl80(ERFA_DJ00, 0.0);
  const double sx = sunDistance * std::cos(lon), sy = sunDistance * std::sin(lon);
  double v[3] = {body.X + sx, body.Y + sy * std::cos(eps), body.Z + sy * std::sin(eps)};
  double a = 0, d = 0;
  eraC2s(v, &a, &d);
  *ra = eraAnp(a) / kDeg;
  *dec = d / kDeg;
}

// TT - UTC in days at a UTC Julian date, from ERFA's leap seconds: the elements' epoch and
// perihelion time count in TT, the model is asked for a UTC moment.
double TTMinusUTCDays(double jdUtc) {
  int y = 0, m = 0, d = 0;
  double fd = 0, taiMinusUtc = 0;
  EXPECT_EQ(eraJd2cal(jdUtc, 0.0, &y, &m, &d, &fd), 0);
  EXPECT_GE(eraDat(y, m, d, fd, &taiMinusUtc), 0);  // 1: a date past ERFA's table, still answered
  return (taiMinusUtc + 32.184) / 86400.0;
}

double Arcsec(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1 * kDeg, dec1 * kDeg, ra2 * kDeg, dec2 * kDeg) / kDeg * 3600.0;
}

ELEMENTS_ENTRY CometRecord(double q, double e, double i, double w, double node) {
  ELEMENTS_ENTRY el;
  el.source_key = kElementsSourceComet;
  el.epoch_year = 2024;
  el.epoch_month = 1;
  el.epoch_day = 25;
  el.perihelion_year = 2024;
  el.perihelion_month = 3;
  el.perihelion_day = 14;
  el.perihelion_hour = 7.2;
  el.q = q;
  el.e = e;
  el.i = i;
  el.w = w;
  el.N = node;
  el.a = 12345.0;  // overwritten or kept by the branch
  return el;
}

// Checks a comet against a libnova position at times before and after perihelion.
void CheckComet(ELEMENTS_ENTRY record, const std::function<void(double, ln_rect_posn*)>& reference,
                std::initializer_list<double> daysFromPerihelion) {
  const double perihelionJd = Moment{2024, 3, 14, 7.2}.Jd();
  for (double u : daysFromPerihelion) {
    const double jd = perihelionJd + u;
    int y = 0, m = 0, d = 0;
    double fd = 0;
    ASSERT_EQ(eraJd2cal(jd, 0.0, &y, &m, &d, &fd), 0);
    ELEMENTS_ENTRY el = record;
    double ra = 0, dec = 0, mag = 0;
    bool ok = false;
    ElementsToRADec(el, y, m, d, &ra, &dec, fd * 24.0, 0.991, 174.2, &mag, &ok);
    ASSERT_TRUE(ok) << "e " << record.e << " u " << u;
    EXPECT_EQ(mag, kCometMagnitude);
    ln_rect_posn body{};
    reference(jd + TTMinusUTCDays(jd), &body);
    double refRa = 0, refDec = 0;
    ExpectedPlace(body, jd, 0.991, 174.2, &refRa, &refDec);
    EXPECT_LT(Arcsec(ra, dec, refRa, refDec), 1.0) << "e " << record.e << " u " << u;
  }
}

}  // namespace

TEST(OrbitPosition, AsteroidsFollowKeplerMotion) {
  struct Case {
    int32_t key;
    double a, e, i, w, node, meanAnomaly;
    Moment at;
  };
  const Case cases[] = {
      {kElementsSourceAsteroid, 2.7663, 0.0786, 10.587, 73.57, 80.268, 315.37, {2024, 3, 5, 6.5}},
      {kElementsSourceCustom, 1.2712, 0.8898, 22.3, 322.2, 265.2, 120.0, {2023, 12, 16, 2.0}},
      {kElementsSourceUncertainty, 0.9224, 0.1912, 3.34, 126.4, 204.0, 15.0, {2029, 4, 13, 21.75}},
      {kElementsSourceAsteroid, 39.4, 0.249, 17.1, 113.8, 110.3, 20.0, {2000, 1, 1, 0.0}},
      {kElementsSourceAsteroid, 2.36, 0.09, 7.14, 151.2, 103.8, 200.0, {1995, 7, 30, 23.9}},
  };
  const Moment epoch{2022, 6, 10, 0.0};
  for (const Case& c : cases) {
    ELEMENTS_ENTRY el;
    el.source_key = c.key;
    el.H = 6.5f;
    el.G = 0.25f;
    el.epoch_year = 2022;
    el.epoch_month = 6;
    el.epoch_day = 10;
    el.M = c.meanAnomaly;
    el.a = c.a;
    el.e = c.e;
    el.i = c.i;
    el.w = c.w;
    el.N = c.node;
    el.n = kGaussDegrees / std::pow(c.a, 1.5);
    const ELEMENTS_ENTRY before = el;

    double ra = 0, dec = 0, mag = 0;
    bool ok = false;
    ElementsToRADec(el, c.at.year, c.at.month, c.at.day, &ra, &dec, c.at.hour, 1.0123, 345.6,
                    &mag, &ok);
    ASSERT_TRUE(ok) << c.a;
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, 360.0);
    // Asteroid records are read, never changed.
    EXPECT_EQ(el.M, before.M);
    EXPECT_EQ(el.n, before.n);
    EXPECT_EQ(el.a, before.a);

    ln_ell_orbit orbit{c.a, c.e, c.i, c.w, c.node, el.n, epoch.Jd() - c.meanAnomaly / el.n};
    const double jd = c.at.Jd();
    ln_rect_posn body{};
    ln_get_ell_helio_rect_posn(&orbit, jd + TTMinusUTCDays(jd), &body);
    double refRa = 0, refDec = 0;
    ExpectedPlace(body, jd, 1.0123, 345.6, &refRa, &refDec);
    EXPECT_LT(Arcsec(ra, dec, refRa, refDec), 1.0) << c.a << " " << c.e;

    // Magnitude from the distances of the reference geometry and the phase function.
    const double r = std::sqrt(body.X * body.X + body.Y * body.Y + body.Z * body.Z);
    const double lon = (345.6 - 0.0000382394 * (jd - 2451543.5)) * kDeg;
    const double eps = eraObl80(ERFA_DJ00, 0.0);
    const double g[3] = {body.X + 1.0123 * std::cos(lon),
                         body.Y + 1.0123 * std::sin(lon) * std::cos(eps),
                         body.Z + 1.0123 * std::sin(lon) * std::sin(eps)};
    const double delta = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
    const double phase = std::acos((r * r + delta * delta - 1.0123 * 1.0123) / (2 * r * delta));
    // The H-G system with the record's slope parameter.
    const double t = std::tan(phase / 2);
    const double phi1 = std::exp(-3.33 * std::pow(t, 0.63)), phi2 = std::exp(-1.87 * std::pow(t, 1.22));
    EXPECT_NEAR(mag, 6.5 + 5 * std::log10(r * delta) - 2.5 * std::log10(0.75 * phi1 + 0.25 * phi2), 1e-5);
  }
}

TEST(OrbitPosition, PeriodicComet) {
  const ELEMENTS_ENTRY comet = CometRecord(0.336, 0.848, 11.35, 187.0, 334.2);
  const double a = 0.336 / (1 - 0.848);
  const double n = kGaussDegrees / std::pow(a, 1.5);
  ln_ell_orbit orbit{a, 0.848, 11.35, 187.0, 334.2, n, Moment{2024, 3, 14, 7.2}.Jd()};
  CheckComet(comet, [&](double jd, ln_rect_posn* p) { ln_get_ell_helio_rect_posn(&orbit, jd, p); },
             {-400.0, -50.0, -3.5, 0.0, 12.0, 160.0});

  // The derived semi-major axis, daily motion and mean anomaly go back into the record.
  ELEMENTS_ENTRY el = comet;
  double ra = 0, dec = 0;
  bool ok = false;
  ElementsToRADec(el, 2024, 4, 13, &ra, &dec, 7.2, 1.0, 20.0, nullptr, &ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(el.a, a, 1e-12);
  const double period = std::pow(a, 1.5) * 365.2568984;
  EXPECT_NEAR(el.n, 360.0 / period, 1e-12);
  // 30 days after perihelion in UTC, 30 days and TT - UTC in the elements' TT.
  const double u = 30.0 + TTMinusUTCDays(Moment{2024, 4, 13, 7.2}.Jd());
  EXPECT_NEAR(el.M, u * 360.0 / period, 1e-9);
}

TEST(OrbitPosition, ParabolicComet) {
  const ELEMENTS_ENTRY comet = CometRecord(0.295, 1.0, 128.9, 37.3, 61.0);
  ln_par_orbit orbit{0.295, 128.9, 37.3, 61.0, Moment{2024, 3, 14, 7.2}.Jd()};
  CheckComet(comet, [&](double jd, ln_rect_posn* p) { ln_get_par_helio_rect_posn(&orbit, jd, p); },
             {-300.0, -40.0, -1.0, 0.0, 2.5, 90.0, 500.0});

  ELEMENTS_ENTRY el = comet;
  el.M = 7.0;
  el.n = 0.5;
  double ra = 0, dec = 0;
  bool ok = false;
  ElementsToRADec(el, 2024, 5, 1, &ra, &dec, 0.0, 1.0, 40.0, nullptr, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(el.M, 0.0);
  EXPECT_EQ(el.n, 0.0);
  EXPECT_EQ(el.a, 12345.0);  // the parabola keeps the stored value
}

TEST(OrbitPosition, NearParabolicComets) {
  // Elliptic side: libnova's Kepler solution of the same ellipse.
  const double q = 0.58, perihelion = Moment{2024, 3, 14, 7.2}.Jd();
  ln_ell_orbit ellipse{q / 0.01, 0.99, 49.1, 12.6, 301.4,
                       kGaussDegrees / std::pow(q / 0.01, 1.5), perihelion};
  CheckComet(CometRecord(q, 0.99, 49.1, 12.6, 301.4),
             [&](double jd, ln_rect_posn* p) { ln_get_ell_helio_rect_posn(&ellipse, jd, p); },
             {-60.0, -8.0, 0.0, 5.0, 45.0});
  // Hyperbolic side.
  ln_hyp_orbit hyperbola{q, 1.012, 49.1, 12.6, 301.4, perihelion};
  CheckComet(CometRecord(q, 1.012, 49.1, 12.6, 301.4),
             [&](double jd, ln_rect_posn* p) { ln_get_hyp_helio_rect_posn(&hyperbola, jd, p); },
             {-60.0, -8.0, 0.0, 5.0, 45.0});

  ELEMENTS_ENTRY el = CometRecord(q, 0.99, 49.1, 12.6, 301.4);
  double ra = 0, dec = 0;
  bool ok = false;
  ElementsToRADec(el, 2024, 3, 24, &ra, &dec, 7.2, 1.0, 0.0, nullptr, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(el.M, 0.0);
  EXPECT_EQ(el.n, 0.0);
  // The record's a receives the series parameter A = 0.75 k u sqrt((1 + e) / q^3), u = 10 days
  // and TT - UTC.
  const double u = 10.0 + TTMinusUTCDays(Moment{2024, 3, 24, 7.2}.Jd());
  EXPECT_NEAR(el.a, 0.75 * 0.01720209895 * u * std::sqrt(1.99 / (q * q * q)), 1e-12);
}

TEST(OrbitPosition, HyperbolicComets) {
  const double perihelion = Moment{2024, 3, 14, 7.2}.Jd();
  // libnova's series for hyperbolae gives no result far from perihelion, so the strongly
  // hyperbolic orbit is compared closer in.
  ln_hyp_orbit orbit{1.21, 1.05, 75.0, 241.2, 19.7, perihelion};
  const auto reference = [&](double jd, ln_rect_posn* p) {
    ln_get_hyp_helio_rect_posn(&orbit, jd, p);
  };
  CheckComet(CometRecord(1.21, 1.05, 75.0, 241.2, 19.7), reference,
             {-100.0, -30.0, -2.0, 0.0, 1.0, 20.0, 100.0});
  orbit.e = 1.5;
  CheckComet(CometRecord(1.21, 1.5, 75.0, 241.2, 19.7), reference,
             {-100.0, -30.0, -2.0, 0.0, 1.0, 20.0, 100.0});
  orbit.e = 3.0;
  CheckComet(CometRecord(1.21, 3.0, 75.0, 241.2, 19.7), reference, {-50.0, -2.0, 0.0, 1.0, 50.0});
  ELEMENTS_ENTRY el = CometRecord(1.21, 1.5, 75.0, 241.2, 19.7);
  double ra = 0, dec = 0;
  bool ok = false;
  ElementsToRADec(el, 2024, 6, 1, &ra, &dec, 0.0, 1.0, 70.0, nullptr, &ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(el.a, 1.21 / (1 - 1.5), 1e-12);
  EXPECT_EQ(el.M, 0.0);
  EXPECT_EQ(el.n, 0.0);
}

TEST(OrbitPosition, RefusedRecords) {
  struct Case {
    const char* what;
    ELEMENTS_ENTRY el;
  };
  ELEMENTS_ENTRY unknown = CometRecord(1.0, 0.5, 10, 20, 30);
  unknown.source_key = 500;
  ELEMENTS_ENTRY old = CometRecord(1.0, 0.5, 10, 20, 30);
  old.epoch_year = 1969;
  ELEMENTS_ENTRY blankEpoch = CometRecord(1.0, 0.5, 10, 20, 30);
  blankEpoch.epoch_year = 0;
  ELEMENTS_ENTRY unbound;  // an asteroid record with e > 1 has no ellipse
  unbound.source_key = kElementsSourceAsteroid;
  unbound.epoch_year = 2022;
  unbound.epoch_month = 6;
  unbound.epoch_day = 10;
  unbound.a = 2.0;
  unbound.e = 1.3;
  unbound.n = 0.3;
  const Case cases[] = {
      {"unknown source key", unknown},
      {"comet epoch 1969", old},
      {"comet without epoch", blankEpoch},
      {"asteroid with e > 1", unbound},
  };
  for (const Case& c : cases) {
    ELEMENTS_ENTRY el = c.el;
    double ra = 5, dec = 5, mag = 5;
    bool ok = true;
    ElementsToRADec(el, 2024, 3, 1, &ra, &dec, 0.0, 1.0, 340.0, &mag, &ok);
    EXPECT_FALSE(ok) << c.what;
    if (c.el.source_key == 500 || c.el.source_key == kElementsSourceComet) {
      EXPECT_EQ(ra, 0.0) << c.what;
      EXPECT_EQ(dec, 0.0) << c.what;
    }
  }

  // A comet whose epoch year is 1970 is computed.
  ELEMENTS_ENTRY el = CometRecord(1.0, 0.5, 10, 20, 30);
  el.epoch_year = 1970;
  double ra = 0, dec = 0;
  bool ok = false;
  ElementsToRADec(el, 2024, 3, 1, &ra, &dec, 0.0, 1.0, 340.0, nullptr, &ok);
  EXPECT_TRUE(ok);
}
