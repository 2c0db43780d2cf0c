// Low-precision Sun and Moon series: the worked example at J2000.0, agreement with ERFA's
// ephemerides, the cache and the frame rotations.
#include "satellites/sun_moon_series.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/angles.h"

namespace {

using testsupport::kDeg;

constexpr double kAU = 1.495978707e11;

double LongitudeDeg(const double body[4]) {
  return std::fmod(std::atan2(body[1], body[0]) / kDeg + 360.0, 360.0);
}
double LatitudeDeg(const double body[4]) { return std::asin(body[2] / body[3]) / kDeg; }

TEST(SunMoonSeriesTest, PlacesAtJ2000) {
  double moon[4], sun[4];
  SunMoonPosition(moon, sun, 2451545.0);
  EXPECT_NEAR(LongitudeDeg(sun), 280.3839, 1e-4);
  EXPECT_NEAR(sun[3] / kAU, 0.983307, 1e-6);
  EXPECT_NEAR(LongitudeDeg(moon), 223.2814, 1e-4);
  EXPECT_NEAR(LatitudeDeg(moon), 5.2008, 1e-4);
  EXPECT_NEAR(moon[3] / 1000.0, 402129.0, 1.0);
  for (const double* body : {moon, sun}) {
    EXPECT_NEAR(std::hypot(body[0], body[1], body[2]), body[3], body[3] * 1e-15);
  }
}

// ERFA's geocentric direction of a body in the ecliptic of date (its vector in the BCRS frame).
void ErfaEcliptic(const double v[3], double jd, double* longitude, double* latitude) {
  double matrix[3][3], e[3], copy[3] = {v[0], v[1], v[2]};
  eraEcm06(jd, 0.0, matrix);
  eraRxp(matrix, copy, e);
  eraC2s(e, longitude, latitude);
}

TEST(SunMoonSeriesTest, WithinTheirPrecisionOfErfa) {
  for (double jd = 2440000.5; jd < 2470000.0; jd += 71.37) {
    double moon[4], sun[4];
    SunMoonPosition(moon, sun, jd);

    double earthHelio[2][3], earthBary[2][3];
    eraEpv00(jd, 0.0, earthHelio, earthBary);
    double sunVector[3] = {-earthHelio[0][0], -earthHelio[0][1], -earthHelio[0][2]};
    double longitude = 0, latitude = 0;
    ErfaEcliptic(sunVector, jd, &longitude, &latitude);
    // One term of the equation of centre: the next one is 0.02 degrees, and 1.4e-4 AU of the
    // distance's.
    EXPECT_NEAR(std::remainder(LongitudeDeg(sun) - longitude / kDeg, 360.0), 0.0, 0.03) << jd;
    EXPECT_NEAR(sun[3] / kAU, eraPm(sunVector), 4e-4) << jd;

    double moonPV[2][3];
    eraMoon98(jd, 0.0, moonPV);
    ErfaEcliptic(moonPV[0], jd, &longitude, &latitude);
    // The six largest terms in longitude and four in latitude and distance.
    EXPECT_NEAR(std::remainder(LongitudeDeg(moon) - longitude / kDeg, 360.0), 0.0, 0.4) << jd;
    EXPECT_NEAR(LatitudeDeg(moon), latitude / kDeg, 0.25) << jd;
    EXPECT_NEAR(moon[3] / kAU, eraPm(moonPV[0]), 1500e3 / kAU) << jd;
  }
}

TEST(SunMoonSeriesTest, CacheFollowsTheDate) {
  SUN_MOON_CACHE cache;
  double moon[4], sun[4], expectedMoon[4], expectedSun[4];
  GetSunMoonPosition(moon, nullptr, &cache, 2459000.25);
  GetSunMoonPosition(nullptr, sun, &cache, 2459000.75);
  SunMoonPosition(expectedMoon, expectedSun, 2459000.75);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sun[i], expectedSun[i]);
  GetSunMoonPosition(moon, sun, &cache, 2459000.75);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(moon[i], expectedMoon[i]);
    EXPECT_EQ(sun[i], expectedSun[i]);
  }
  EXPECT_EQ(cache.jd, 2459000.75);
}

TEST(SunMoonSeriesTest, EclipticRotationsAgreeWithErfaAndInvertEachOther) {
  // ERFA's rotation from the equator to the ecliptic of J2000 uses the same obliquity.
  double matrix[3][3];
  eraEcm06(2451545.0, 0.0, matrix);
  double v[3] = {0.3, -0.5, 0.8};
  double expected[3];
  eraRxp(matrix, v, expected);
  double w[3] = {v[0], v[1], v[2]};
  EquatorialToEcliptic(w);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], expected[i], 3e-7) << "frame bias only";
  EclipticToEquatorial(w);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], v[i], 1e-15);
}

}  // namespace
