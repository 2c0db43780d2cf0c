// Observer positions in the propagators' frame, checked against ERFA's geodetic conversion and
// Greenwich mean sidereal time.
#include "satellites/observer_site.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "satellites/tle_date.h"
#include "support/angles.h"

namespace {

using testsupport::kDeg;

struct Site {
  double latitude, longitude, height;  // degrees, degrees east, metres
};
const Site kSites[] = {{0, 0, 0},           {45.0, -120.0, 1000.0}, {-33.92, 18.42, 50.0},
                       {51.48, 359.99, 46}, {89.99, 10.0, 0.0},     {-90.0, 0.0, 2800.0}};

// ERFA's geocentric vector of a site on an ellipsoid, turned by the sidereal angle.
void ErfaSite(double out[3], const Site& s, double a, double f, double theta) {
  double xyz[3];
  ASSERT_EQ(eraGd2gce(a, f, s.longitude * kDeg, s.latitude * kDeg, s.height, xyz), 0);
  out[0] = xyz[0] * std::cos(theta) - xyz[1] * std::sin(theta);
  out[1] = xyz[0] * std::sin(theta) + xyz[1] * std::cos(theta);
  out[2] = xyz[2];
}

TEST(ObserverSiteTest, ComputeObserverPositionAgreesWithErfa) {
  const double a = 6378140.0, f = 1.0 - 6356755.0 / 6378140.0;
  for (double jd : {2451545.0, 2459161.4321, 2440000.77}) {
    for (const Site& s : kSites) {
      double position[3], dpt[2];
      ComputeObserverPosition(position, dpt, s.latitude, s.longitude, s.height, jd);
      double expected[3];
      ErfaSite(expected, s, a, f, eraGmst82(jd, 0.0));
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(position[i], expected[i] / 1000.0, 1e-6);
      EXPECT_DOUBLE_EQ(dpt[0], s.longitude * kDeg);
      EXPECT_DOUBLE_EQ(dpt[1], s.latitude * kDeg);
    }
  }
}

TEST(ObserverSiteTest, SiteOnTheGreenwichMeridianAtZeroSiderealAngle) {
  // Find the instant near J2000 where the sidereal angle is 0, with ERFA.
  double jd = 2451545.0;
  for (int i = 0; i < 5; ++i) {
    jd -= std::remainder(eraGmst82(jd, 0.0), 2 * std::numbers::pi) / (2 * std::numbers::pi) /
          1.00273790935;
  }
  double position[3], dpt[2];
  ComputeObserverPosition(position, dpt, 0.0, 0.0, 0.0, jd);
  // A Julian date resolves about 40 µs, a few centimetres of the Earth's turn.
  EXPECT_NEAR(position[0], 6378.140, 1e-6);
  EXPECT_NEAR(position[1], 0.0, 5e-5);
  EXPECT_NEAR(position[2], 0.0, 1e-9);
}

TEST(ObserverSiteTest, SiteInEarthRadiiAgreesWithErfa) {
  const double e2 = 0.0066943805181245335;
  const double a = 6378135.0, f = 1.0 - std::sqrt(1.0 - e2);
  const double jd = 2458849.6;
  for (const Site& s : kSites) {
    OBSERVER_SITE site{};
    site.Set(jd, s.latitude, s.longitude, s.height);
    EXPECT_GE(site.longitude, 0.0);
    EXPECT_LT(site.longitude, 360.0);
    TLE_DATE date{};
    date.SetFromJD(jd);
    double expected[3];
    ErfaSite(expected, s, a, f, date.sidereal_time * kDeg);
    EXPECT_NEAR(site.x, expected[0] / a, 1e-9);
    EXPECT_NEAR(site.y, expected[1] / a, 1e-9);
    EXPECT_NEAR(site.z, expected[2] / a, 1e-9);
  }
}

}  // namespace
