// Horizon coordinates, separations, position angles, B1950 precession and the places of the Sun
// and the Moon checked against ERFA.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "core/astro_math.h"
#include "core/sky_motion.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"
#include "support/angles.h"

namespace {

using testsupport::AngleDiff;
using testsupport::kDeg;

// ERFA's calendar date and decimal hour of a UT Julian date.
void CalendarOf(double jd, int* y, int* m, int* d, double* hour) {
  double fd = 0;
  ASSERT_EQ(eraJd2cal(jd, 0.0, y, m, d, &fd), 0);
  *hour = fd * 24.0;
}

// A direction of the mean equator and equinox of date from a GCRS vector.
void MeanOfDate(double gcrs[3], double jd, double* ra, double* dec) {
  double rbp[3][3], v[3];
  eraPmat06(jd, 0.0, rbp);
  eraRxp(rbp, gcrs, v);
  eraC2s(v, ra, dec);
  *ra = eraAnp(*ra) / kDeg;
  *dec /= kDeg;
}

}  // namespace

TEST(AstroMathErfa, HorizonCoordinates) {
  int checked = 0;
  for (double jd = 2440000.3; jd < 2470000.0; jd += 1234.567) {
    for (double latitude : {-64.5, -12.0, 0.0, 31.9, 51.5, 78.2}) {
      for (double longitude : {-155.5, -70.7, 0.0, 17.9, 149.1}) {
        for (double ra : {0.0, 83.6, 201.3, 344.4}) {
          for (double dec : {-70.0, -5.0, 22.0, 61.0}) {
            const double ha = eraGmst82(jd, 0.0) + longitude * kDeg - ra * kDeg;
            double refAz = 0, refAlt = 0;
            eraHd2ae(ha, dec * kDeg, latitude * kDeg, &refAz, &refAlt);
            double alt = 0, az = 0;
            AltAzFromRADec(&alt, &az, jd, dec, longitude, ra, latitude);
            EXPECT_NEAR(alt, refAlt / kDeg, 1e-7) << jd << " " << latitude << " " << ra;
            if (refAlt / kDeg < 89.9) {
              EXPECT_LT(AngleDiff(az, refAz / kDeg), 1e-6) << jd << " " << latitude << " " << ra;
            }
            ++checked;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

TEST(AstroMathErfa, HorizonCoordinatesAtACalendarTime) {
  for (int month = 1; month <= 12; ++month) {
    for (int hour : {0, 7, 13, 22}) {
      double jd = 0;
      CalendarToJD(2025, month, 14, hour, 31, &jd, 47.25);
      for (double latitude : {-33.9, 19.8, 52.4}) {
        const double longitude = 116.5, ra = 250.0, dec = -20.0;
        double refAz = 0, refAlt = 0;
        eraHd2ae(eraGmst82(jd, 0.0) + (longitude - ra) * kDeg, dec * kDeg, latitude * kDeg,
                 &refAz, &refAlt);
        double alt = 0, az = 0;
        AltAzAtTime(2025, month, 14, hour, 31, &alt, 47.25, ra, dec, latitude, longitude, &az);
        EXPECT_NEAR(alt, refAlt / kDeg, 1e-7) << month << " " << hour;
        EXPECT_LT(AngleDiff(az, refAz / kDeg), 1e-6) << month << " " << hour;
      }
    }
  }
}

TEST(AstroMathErfa, SeparationsAndPositionAngles) {
  int checked = 0;
  for (double ra1 = 3.0; ra1 < 360.0; ra1 += 47.3) {
    for (double dec1 = -80.0; dec1 <= 80.0; dec1 += 23.0) {
      // Separations from a few arcseconds to tens of degrees, in every direction.
      for (double step : {0.001, 0.05, 2.0, 35.0}) {
        for (double direction = 5.0; direction < 360.0; direction += 37.0) {
          // The second position lies step degrees from the first toward `direction`.
          const double d1 = dec1 * kDeg, s = step * kDeg, p = direction * kDeg;
          double dec2 =
              std::asin(std::sin(d1) * std::cos(s) + std::cos(d1) * std::sin(s) * std::cos(p));
          double ra2 = ra1 * kDeg + std::atan2(std::sin(p) * std::sin(s) * std::cos(d1),
                                               std::cos(s) - std::sin(d1) * std::sin(dec2));
          ra2 = eraAnp(ra2) / kDeg;
          dec2 /= kDeg;

          const double refSep = eraSeps(ra1 * kDeg, dec1 * kDeg, ra2 * kDeg, dec2 * kDeg) / kDeg;
          EXPECT_NEAR(AngularSeparation(ra1, dec1, ra2, dec2), refSep * 3600.0,
                      2e-5 + 1e-9 * refSep * 3600.0);

          double speed = 0, pa = 0;
          SpeedAndPA(&speed, &pa, ra1, dec1, ra2, dec2, 90.0);
          const double refPa =
              eraAnp(eraPas(ra1 * kDeg, dec1 * kDeg, ra2 * kDeg, dec2 * kDeg)) / kDeg;
          EXPECT_LT(AngleDiff(pa, refPa), 1e-6) << ra1 << " " << dec1 << " " << ra2 << " " << dec2;
          EXPECT_NEAR(speed, refSep * 3600.0 / 1.5, 2e-5 + 1e-9 * refSep * 3600.0);

          double back = 0;
          PositionAngle(&back, ra1, dec1, ra2, dec2);
          const double refBack =
              eraAnp(eraPas(ra2 * kDeg, dec2 * kDeg, ra1 * kDeg, dec1 * kDeg)) / kDeg;
          EXPECT_LT(AngleDiff(back, refBack), 1e-6) << ra1 << " " << dec1 << " " << ra2;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST(AstroMathErfa, B1950ToJ2000Precession) {
  // ERFA's IAU 1976 precession from B1950.0 to J2000.0. The program's fixed angles are the
  // older (Newcomb) values, about 0.25 arcseconds smaller, so the places agree within 0.6.
  double b1950a = 0, b1950b = 0;
  eraEpb2jd(1950.0, &b1950a, &b1950b);
  double zeta = 0, z = 0, theta = 0;
  eraPrec76(b1950a, b1950b, ERFA_DJ00, 0.0, &zeta, &z, &theta);
  double rotation[3][3];
  eraIr(rotation);
  eraRz(-zeta, rotation);
  eraRy(theta, rotation);
  eraRz(-z, rotation);
  for (double ra = 0.0; ra < 360.0; ra += 17.7) {
    for (double dec = -89.5; dec <= 89.5; dec += 11.9) {
      double v[3], w[3];
      eraS2c(ra * kDeg, dec * kDeg, v);
      eraRxp(rotation, v, w);
      double refRa = 0, refDec = 0;
      eraC2s(w, &refRa, &refDec);
      double pRa = ra, pDec = dec;
      PrecessB1950ToJ2000(&pRa, &pDec);
      EXPECT_GE(pRa, 0.0);
      EXPECT_LT(pRa, 360.0);
      const double sep = eraSeps(pRa * kDeg, pDec * kDeg, refRa, refDec) / kDeg * 3600.0;
      EXPECT_LT(sep, 0.6) << ra << " " << dec;
    }
  }
}

TEST(AstroMathErfa, SunPlaceOfDate) {
  // SunRADec is the Sun's geometric place on the mean equator of date; ERFA's Earth ephemeris
  // gives the same place to about an arcsecond.
  for (double jd = 2433282.5; jd < 2488069.5; jd += 211.37) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(jd + 69.0 / 86400.0, 0.0, pvh, pvb);
    double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    double refRa = 0, refDec = 0;
    MeanOfDate(sun, jd, &refRa, &refDec);
    int y = 0, m = 0, d = 0;
    double hour = 0;
    CalendarOf(jd, &y, &m, &d, &hour);
    double r = 0, ra = 0, dec = 0;
    SunRADec(y, m, d, &r, &ra, &dec, hour);
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, 360.0);
    const double sep = eraSeps(ra * kDeg, dec * kDeg, refRa * kDeg, refDec * kDeg) / kDeg;
    EXPECT_LT(sep * 3600.0, 3.0) << jd;
    EXPECT_NEAR(r, eraPm(sun), 5e-6) << jd;  // the truncated series: about 700 km
  }
}

TEST(AstroMathErfa, MoonPlaceOfDate) {
  // Mean elements with three terms in longitude and one in latitude: within 0.4 degrees of
  // ERFA's lunar theory over half a century.
  for (double jd = 2451545.0; jd < 2469807.0; jd += 3.71) {
    double pv[2][3];
    eraMoon98(jd, 0.0, pv);
    double refRa = 0, refDec = 0;
    MeanOfDate(pv[0], jd, &refRa, &refDec);
    int y = 0, m = 0, d = 0;
    double hour = 0;
    CalendarOf(jd, &y, &m, &d, &hour);
    double ra = 0, dec = 0;
    MoonRADec(y, m, d, &ra, &dec, hour);
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, 360.0);
    EXPECT_LT(eraSeps(ra * kDeg, dec * kDeg, refRa * kDeg, refDec * kDeg) / kDeg, 0.4) << jd;
  }
}
