// The solar position algorithm against its publication's worked example and against ERFA's
// Earth ephemeris, and the refusal of times the algorithm does not accept.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "core/solar_position.h"
#include "support/angles.h"

namespace {

using testsupport::AngleDiff;
using testsupport::kDeg;

}  // namespace

TEST(SolarPosition, PublishedExample) {
  // 2003 October 17, 12:30:30 local time at UTC-7, Golden, Colorado, with the publication's
  // inputs; the expected values are the publication's intermediate results.
  SolarPositionRecord s;
  s.year = 2003;
  s.month = 10;
  s.day = 17;
  s.hour = 12;
  s.minute = 30;
  s.second = 30;
  s.timezone = -7.0;
  s.delta_ut1 = 0;
  s.delta_t = 67;
  s.longitude = -105.1786;
  s.latitude = 39.742476;
  s.elevation = 1830.14;
  s.pressure = 820;
  s.temperature = 11;
  s.slope = 30;
  s.azm_rotation = -10;
  s.atmos_refract = 0.5667;
  s.function = 3;
  ASSERT_EQ(ComputeSolarPosition(&s), 0);
  EXPECT_NEAR(s.jd, 2452930.312847, 1e-6);
  EXPECT_NEAR(s.l, 24.0182616917, 1e-10);
  EXPECT_NEAR(s.b, -0.0001011219, 1e-10);
  EXPECT_NEAR(s.r, 0.9965422974, 1e-10);
  EXPECT_NEAR(s.theta, 204.0182616917, 1e-10);
  EXPECT_NEAR(s.beta, 0.0001011219, 1e-10);
  EXPECT_NEAR(s.del_psi, -0.00399840, 1e-8);
  EXPECT_NEAR(s.del_epsilon, 0.00166657, 1e-8);
  EXPECT_NEAR(s.epsilon, 23.440465, 1e-6);
  EXPECT_NEAR(s.lambda, 204.0085519281, 1e-10);
  EXPECT_NEAR(s.alpha, 202.22741, 1e-5);
  EXPECT_NEAR(s.delta, -9.31434, 1e-5);
}

TEST(SolarPosition, ProgramEntryAtThePublishedInstant) {
  // The same instant in UTC (19:30:30) through the program's entry, whose ΔT of 64.797 s moves
  // the Sun by about 2 s of its motion (0.00003 degrees) from the publication's values.
  double r = 0, theta = 0, beta = 0, delta = 0;
  SunPositionSPA(2003, 10, 17, &r, &theta, &beta, 19.0 + 30.5 / 60.0, &delta);
  EXPECT_NEAR(r, 0.9965422974, 1e-7);
  EXPECT_NEAR(theta, 204.0182616917, 1e-4);
  EXPECT_NEAR(beta, 0.0001011219, 1e-6);
  EXPECT_NEAR(delta, -9.31434, 1e-4);
  // beta and delta are optional.
  double r2 = 0, theta2 = 0;
  SunPositionSPA(2003, 10, 17, &r2, &theta2, nullptr, 19.0 + 30.5 / 60.0, nullptr);
  EXPECT_EQ(r2, r);
  EXPECT_EQ(theta2, theta);
}

TEST(SolarPosition, RefusedTimesGiveZeros) {
  struct Case {
    int year, month, day;
    double hour;
    bool accepted;
  };
  const Case cases[] = {
      {2024, 6, 30, 24.0, true},   // the end of the day
      {2024, 6, 30, 0.0, true},
      {-2000, 1, 1, 12.0, true},
      {6000, 12, 31, 23.99, true},
      {2024, 6, 30, 24.5, false},  // past the end of the day
      {2024, 6, 30, -0.5, false},
      {2024, 6, 30, 1e300, false},
      {2024, 6, 30, NAN, false},
      {6001, 1, 1, 12.0, false},
      {-2001, 1, 1, 12.0, false},
      {2024, 13, 1, 12.0, false},
      {2024, 0, 1, 12.0, false},
      {2024, 1, 32, 12.0, false},
      {2024, 1, 0, 12.0, false},
  };
  for (const Case& c : cases) {
    double r = -1, theta = -1, beta = -1, delta = -1;
    SunPositionSPA(c.year, c.month, c.day, &r, &theta, &beta, c.hour, &delta);
    if (c.accepted) {
      EXPECT_NEAR(r, 1.0, 0.02) << c.year << " " << c.month << " " << c.day << " " << c.hour;
    } else {
      EXPECT_EQ(r, 0.0) << c.year << " " << c.month << " " << c.day << " " << c.hour;
      EXPECT_EQ(theta, 0.0);
      EXPECT_EQ(beta, 0.0);
      EXPECT_EQ(delta, 0.0);
    }
  }
}

TEST(SolarPosition, AgreesWithErfaOverTwoCenturies) {
  // θ and R are the Sun's geometric place on the mean ecliptic of date; δ is its apparent
  // declination (nutation and aberration). ERFA's Earth ephemeris gives the same to about an
  // arcsecond over 1900-2100.
  for (double jd = 2415020.5 + 0.37; jd < 2488070.0; jd += 157.913) {
    int y = 0, m = 0, d = 0;
    double fd = 0;
    ASSERT_EQ(eraJd2cal(jd, 0.0, &y, &m, &d, &fd), 0);
    double r = 0, theta = 0, beta = 0, delta = 0;
    SunPositionSPA(y, m, d, &r, &theta, &beta, fd * 24.0, &delta);

    const double tt = jd + 64.797 / 86400.0;
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt, 0.0, pvh, pvb);
    double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    EXPECT_NEAR(r, eraPm(sun), 5e-6) << jd;  // the truncated series: about 700 km

    // Geometric longitude and latitude on the mean ecliptic and equinox of date.
    double ecm[3][3], ecl[3];
    eraEcm06(tt, 0.0, ecm);
    eraRxp(ecm, sun, ecl);
    double lon = 0, lat = 0;
    eraC2s(ecl, &lon, &lat);
    EXPECT_LT(AngleDiff(theta, eraAnp(lon) / kDeg) * 3600.0, 2.0) << jd;
    EXPECT_NEAR(beta * 3600.0, lat / kDeg * 3600.0, 1.0) << jd;

    // Apparent place: aberration by the Earth's velocity, then the true equator of date.
    double direction[3], apparent[3], npb[3][3], trueOfDate[3], length = 0;
    eraPn(sun, &length, direction);
    double v[3];
    eraSxp(1.0 / ERFA_DC, pvb[1], v);
    eraAb(direction, v, eraPm(sun), std::sqrt(1.0 - eraPm(v) * eraPm(v)), apparent);
    eraPnm06a(tt, 0.0, npb);
    eraRxp(npb, apparent, trueOfDate);
    double a = 0, dec = 0;
    eraC2s(trueOfDate, &a, &dec);
    EXPECT_NEAR(delta * 3600.0, dec / kDeg * 3600.0, 2.0) << jd;
  }
}
