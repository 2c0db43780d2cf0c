// Site vectors, sidereal time, sub-satellite points and the Earth-shadow test checked against
// ERFA's geodesy, precession, aberration and Earth ephemeris.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <vector>

#include "core/earth_shadow.h"
#include "core/site_geometry.h"
#include "support/angles.h"

namespace {

using testsupport::kDeg;

double AngleDiffRad(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 2 * M_PI);
  return std::fmin(d, 2 * M_PI - d);
}

// ERFA's geocentric site vector of date (km): WGS84 geodesy turned by the mean sidereal time.
void ErfaSite(double jd, double latitude, double longitude, double height, double xyz[3]) {
  double itrs[3];
  ASSERT_EQ(eraGd2gc(ERFA_WGS84, longitude * kDeg, latitude * kDeg, height, itrs), 0);
  const double g = eraGmst82(jd, 0.0);
  xyz[0] = (itrs[0] * std::cos(g) - itrs[1] * std::sin(g)) / 1000.0;
  xyz[1] = (itrs[0] * std::sin(g) + itrs[1] * std::cos(g)) / 1000.0;
  xyz[2] = itrs[2] / 1000.0;
}

// Unit vector toward the Sun, mean equator and equinox of date, from ERFA's Earth ephemeris.
void ErfaSunOfDate(double jd, double sun[3]) {
  double pvh[2][3], pvb[2][3], rbp[3][3], s[3], length = 0;
  eraEpv00(jd, 0.0, pvh, pvb);
  const double toSun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  eraPmat06(jd, 0.0, rbp);
  eraRxp(rbp, const_cast<double*>(toSun), s);
  eraPn(s, &length, sun);
}

// The J2000 direction (degrees) in which an observer at the site sees a geocentric point of
// date (km), with the annual aberration put in, and its distance.
void SeenFromSite(double jd, double latitude, double longitude, double height,
                  const double point[3], double* ra, double* dec, double* distance) {
  double site[3];
  ErfaSite(jd, latitude, longitude, height, site);
  double topo[3] = {point[0] - site[0], point[1] - site[1], point[2] - site[2]};
  double rbp[3][3], j2000[3], unit[3], pvh[2][3], pvb[2][3], v[3], apparent[3];
  eraPmat06(jd, 0.0, rbp);
  eraTrxp(rbp, topo, j2000);
  eraPn(j2000, distance, unit);
  eraEpv00(jd, 0.0, pvh, pvb);
  eraSxp(1.0 / ERFA_DC, pvb[1], v);
  eraAb(unit, v, 1.0, std::sqrt(1.0 - eraPm(v) * eraPm(v)), apparent);
  double a = 0, d = 0;
  eraC2s(apparent, &a, &d);
  *ra = eraAnp(a) / kDeg;
  *dec = d / kDeg;
}

}  // namespace

TEST(SiteGeometry, SiderealTimeInRadians) {
  // 280.46061837 degrees at J2000.0 (to a millisecond of time), and ERFA's IAU 1982 sidereal
  // time elsewhere.
  EXPECT_LT(AngleDiffRad(GMSTRadians(2451545.0), 280.46061837 * kDeg), 7.3e-8);
  for (double jd = 2415020.0; jd < 2488070.0; jd += 97.123) {
    const double g = GMSTRadians(jd);
    EXPECT_GE(g, 0.0);
    EXPECT_LT(g, 2 * M_PI);
    EXPECT_LT(AngleDiffRad(g, eraGmst82(jd, 0.0)), 2e-8) << jd;  // 4 milliarcseconds
  }
}

TEST(SiteGeometry, GeodeticToGeocentric) {
  // Palomar: 33°21'22" N, 1706 m on the IAU 1976 ellipsoid gives rho sin phi' = 0.546861 and
  // rho cos phi' = 0.836339 (a worked example of the textbooks).
  double rhoCos = 0, rhoSin = 0;
  GeocentricFromGeodetic(&rhoCos, &rhoSin, (33 + 21 / 60.0 + 22 / 3600.0) * kDeg, 1706.0,
                         6378140.0, 6378140.0 * (1 - 1 / 298.257));
  EXPECT_NEAR(rhoSin, 0.546861, 1e-6);
  EXPECT_NEAR(rhoCos, 0.836339, 1e-6);

  for (double jd : {2451545.0, 2460388.2731, 2470000.9}) {
    for (double latitude : {-89.0, -33.9, 0.0, 19.8, 52.4, 90.0}) {
      for (double longitude : {-156.3, -70.7, 0.0, 116.5, 179.9}) {
        for (double height : {-50.0, 0.0, 2400.0, 4200.0}) {
          double xyz[3], ref[3];
          SiteVectorWGS84(xyz, jd, latitude, longitude, height);
          ErfaSite(jd, latitude, longitude, height, ref);
          // The program's axis ratio puts the pole 0.3 m from WGS84's.
          for (int i = 0; i < 3; ++i) EXPECT_NEAR(xyz[i], ref[i], 1e-3) << latitude << " " << i;
        }
      }
    }
  }
}

TEST(SiteGeometry, SubPointOfAVector) {
  // A JD at which the sidereal time is 0: the x axis points at longitude 0.
  double jd = 2451545.0;
  for (int i = 0; i < 5; ++i) {
    jd -= std::remainder(eraGmst82(jd, 0.0), 2 * M_PI) / (2 * M_PI) / 1.00273790935;
  }
  double latitude = 1, longitude = 1, height = 0;
  SubPointFromVector(&latitude, &longitude, &height, 6378.137, 0, 0, jd);
  EXPECT_NEAR(latitude, 0.0, 1e-12);
  EXPECT_NEAR(longitude, 0.0, 1e-6);
  EXPECT_NEAR(height, 7.137, 1e-9);

  struct Case {
    double x, y, z;
  };
  const Case cases[] = {{-42164.0, 10.0, 0.0}, {4000.0, -3000.0, 5000.0}, {0.0, 7000.0, -2000.0},
                        {-1000.0, -20000.0, 30000.0}};
  for (double when : {2451545.0, 2460000.3, 2466789.77}) {
    for (const Case& c : cases) {
      SubPointFromVector(&latitude, &longitude, &height, c.x, c.y, c.z, when);
      double v[3] = {c.x, c.y, c.z}, theta = 0, phi = 0, r = 0;
      eraC2s(v, &theta, &phi);
      r = eraPm(v);
      const double expected = eraAnpm(theta - eraGmst82(when, 0.0)) / kDeg;
      EXPECT_GE(longitude, -180.0);
      EXPECT_LE(longitude, 180.0);
      EXPECT_NEAR(longitude, expected, 1e-7) << c.x << " " << when;
      EXPECT_NEAR(latitude, phi / kDeg, 1e-9);
      EXPECT_NEAR(height, r - 6371.0, 1e-9);
    }
  }
}

TEST(EarthShadow, FirstOrderPrecessionToTheDate) {
  // Within ±30 years and ±60 degrees of declination the first-order formulas follow ERFA's
  // precession matrix to a few arcseconds.
  for (double years : {-30.0, -8.0, 12.5, 24.2, 30.0}) {
    const double jd = 2451545.0 + years * 365.25;
    double rbp[3][3];
    eraPmat06(jd, 0.0, rbp);
    for (double ra = 5.0; ra < 360.0; ra += 29.0) {
      for (double dec = -60.0; dec <= 60.0; dec += 20.0) {
        double v[3], w[3], refRa = 0, refDec = 0;
        eraS2c(ra * kDeg, dec * kDeg, v);
        eraRxp(rbp, v, w);
        eraC2s(w, &refRa, &refDec);
        double a = ra * kDeg, d = dec * kDeg;
        PrecessJ2000ToDateFirstOrder(&a, &d, years / 100.0);
        EXPECT_LT(eraSeps(a, d, refRa, refDec) / kDeg * 3600.0, 5.0) << years << " " << ra << " "
                                                                     << dec;
      }
    }
  }
}

TEST(EarthShadow, AnnualAberrationIsRemoved) {
  // ERFA adds the aberration of the Earth's barycentric velocity; the first-order terms take
  // it out again to a fraction of its 20 arcseconds.
  for (double jd = 2440000.5; jd < 2462000.0; jd += 331.7) {
    double pvh[2][3], pvb[2][3], v[3];
    eraEpv00(jd, 0.0, pvh, pvb);
    eraSxp(1.0 / ERFA_DC, pvb[1], v);
    for (double ra = 10.0; ra < 360.0; ra += 50.0) {
      for (double dec : {-70.0, -20.0, 0.0, 35.0, 80.0}) {
        double natural[3], apparent[3];
        eraS2c(ra * kDeg, dec * kDeg, natural);
        eraAb(natural, v, 1.0, std::sqrt(1.0 - eraPm(v) * eraPm(v)), apparent);
        double a = 0, d = 0;
        eraC2s(apparent, &a, &d);
        RemoveAnnualAberration(&a, &d, (jd - 2451545.0) / 36525.0);
        EXPECT_LT(eraSeps(a, d, ra * kDeg, dec * kDeg) / kDeg * 3600.0, 0.5) << jd << " " << ra;
      }
    }
  }
}

TEST(EarthShadow, SunVectorFromTheMeanOrbit) {
  for (double jd = 2440000.5; jd < 2470000.0; jd += 123.4) {
    double sun[3], distance = 0, unit[3], length = 0;
    ComputeSunVector(sun, &distance, jd);
    EXPECT_NEAR(std::sqrt(sun[0] * sun[0] + sun[1] * sun[1] + sun[2] * sun[2]), distance, 1.0);
    double pvh[2][3], pvb[2][3];
    eraEpv00(jd, 0.0, pvh, pvb);
    EXPECT_NEAR(distance / ERFA_DAU, eraPm(pvh[0]), 5e-4) << jd;  // no e^2 terms
    eraPn(sun, &length, unit);
    double ref[3];
    ErfaSunOfDate(jd, ref);
    // One term of the equation of the centre: within 0.03 degrees.
    EXPECT_LT(eraSepp(unit, ref) / kDeg, 0.03) << jd;
  }
}

TEST(EarthShadow, GeostationarySatelliteOnAndOffTheShadowAxis) {
  struct Site {
    double latitude, longitude, height;
  };
  const Site sites[] = {{50.1, 8.7, 112.0}, {-31.3, 149.1, 1165.0}, {19.8, -155.5, 4200.0}};
  for (double jd : {2460389.5, 2460488.9, 2460575.25, 2460666.6}) {
    double sun[3];
    ErfaSunOfDate(jd, sun);
    // Behind the Earth on the Sun-Earth line, beside it at right angles, and in front of it.
    const double r = 42164.0;
    double side[3] = {-sun[1], sun[0], 0.0}, length = 0, sideUnit[3];
    eraPn(side, &length, sideUnit);
    const std::vector<std::pair<std::vector<double>, bool>> points = {
        {{-r * sun[0], -r * sun[1], -r * sun[2]}, true},
        {{r * sideUnit[0], r * sideUnit[1], r * sideUnit[2]}, false},
        {{-r * sideUnit[0], -r * sideUnit[1], -r * sideUnit[2]}, false},
        {{r * sun[0], r * sun[1], r * sun[2]}, false},
    };
    for (const Site& s : sites) {
      for (const auto& [point, inShadow] : points) {
        double ra = 0, dec = 0, distance = 0;
        SeenFromSite(jd, s.latitude, s.longitude, s.height, point.data(), &ra, &dec, &distance);
        EXPECT_EQ(IsInEarthShadow(s.latitude, s.longitude, s.height, ra, dec, distance, jd),
                  inShadow)
            << jd << " site " << s.latitude << " point " << point[0];
      }
    }
  }
}

TEST(EarthShadow, EdgeOfTheShadowCylinder) {
  // Points 60 km inside and outside the cylinder's edge, north and south of its axis, at two
  // dates where the shadow points to right ascension 180 and 0, tried alternately so that a
  // stale Sun vector of the other date would show. The precession of 24 years moves the
  // declination by 8 arcminutes, about 90 km at this distance.
  struct Case {
    double jd, side, offAxis;
    bool inShadow;
  };
  std::vector<Case> cases;
  for (double side : {1.0, -1.0}) {
    for (double jd : {2460390.0, 2460576.0}) {
      cases.push_back({jd, side, 6378.137 - 60.0, true});
      cases.push_back({jd, side, 6378.137 + 60.0, false});
    }
  }
  for (const Case& c : cases) {
    double sun[3];
    ErfaSunOfDate(c.jd, sun);
    const double pole[3] = {0, 0, 1};
    double north[3] = {pole[0] - sun[2] * sun[0], pole[1] - sun[2] * sun[1],
                       pole[2] - sun[2] * sun[2]};
    double length = 0, northUnit[3];
    eraPn(north, &length, northUnit);
    double point[3];
    for (int i = 0; i < 3; ++i) point[i] = -40000.0 * sun[i] + c.side * c.offAxis * northUnit[i];
    double ra = 0, dec = 0, distance = 0;
    SeenFromSite(c.jd, 40.0, 20.0, 300.0, point, &ra, &dec, &distance);
    EXPECT_EQ(IsInEarthShadow(40.0, 20.0, 300.0, ra, dec, distance, c.jd), c.inShadow)
        << c.jd << " side " << c.side << " off axis " << c.offAxis;
  }
}
