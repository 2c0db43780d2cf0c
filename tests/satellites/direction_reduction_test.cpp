// Separations, precession, nutation, obliquity and horizon coordinates against ERFA and the
// worked examples of the design.
#include "satellites/direction_reduction.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "satellites/nutation.h"
#include "satellites/precession.h"
#include "support/angles.h"

namespace {

using testsupport::kPi;
using testsupport::kDeg;
using testsupport::kArcsec;

// Julian centuries of 36525 days since J2000, negative before it: 2415020.0 gives -1.
double Centuries(double jd) { return (jd - 2451545.0) / 36525.0; }

TEST(DirectionReductionTest, PositionAngleOfMotionInEachDirection) {
  struct Case {
    const char* what;
    double ra1, dec1, ra2, dec2;  // degrees
    double separation, positionAngle;
  };
  const Case cases[] = {
      {"identical", 10, 20, 10, 20, 0, 0},   {"east", 10, 0, 10.001, 0, 0.001, 90},
      {"north", 10, 0, 10, 0.001, 0.001, 0}, {"south", 10, 0, 10, -0.001, 0.001, 180},
      {"west", 10, 0, 9.999, 0, 0.001, 270}, {"east across 0h", 359.9995, 0, 0.0005, 0, 0.001, 90},
  };
  for (const Case& c : cases) {
    double pa = -1;
    // The first argument is the right ascension of the start minus that of the end, so motion to
    // the east makes it negative. The separation comes back in radians, the position angle in
    // degrees. Across 0h the difference is 359.999 degrees, which has to count as -0.001.
    const double s = SeparationAndPA(&pa, (c.ra1 - c.ra2) * kDeg, c.dec1 * kDeg, c.dec2 * kDeg);
    EXPECT_NEAR(s, c.separation * kDeg, 1e-12) << c.what;
    EXPECT_NEAR(pa, c.positionAngle, 1e-6) << c.what;
  }
}

TEST(DirectionReductionTest, SeparationsAndPositionAnglesAgreeWithErfa) {
  // Pairs from almost touching to almost opposite, at many declinations.
  for (int i = 0; i < 400; ++i) {
    const double ra1 = std::fmod(i * 0.731, 2 * kPi), dec1 = std::sin(i * 1.37) * 1.5;
    // Steps through seven powers of ten, from 1 down to 0.000001, so wide and very small
    // separations both occur.
    const double scale = std::pow(10.0, -(i % 7));
    const double ra2 = ra1 + scale * std::cos(i * 0.91) * 3.0;
    // Held just inside a right angle, since the added offset could otherwise carry the declination
    // past a pole.
    const double dec2 = std::clamp(dec1 + scale * std::sin(i * 2.3) * 1.5, -1.57, 1.57);
    double pa = 0;
    const double s = SeparationAndPA(&pa, ra1 - ra2, dec1, dec2);
    EXPECT_NEAR(s, eraSeps(ra1, dec1, ra2, dec2), 1e-12 + s * 1e-12) << i;
    // Between points that nearly coincide the direction means little, so the angle is compared
    // only above this separation.
    if (s > 1e-9) {
      const double expected = eraAnp(eraPas(ra1, dec1, ra2, dec2)) / kDeg;
      // The tolerance widens as the points close up: at a separation of 1e-6 it is 1e-6 / 1e-3 =
      // 0.001 degrees. The remainder makes 359.9999 and 0 count as neighbours.
      EXPECT_NEAR(std::remainder(pa - expected, 360.0), 0.0, 1e-6 / std::min(1.0, s * 1e3)) << i;
    }
  }
  // The position angle may be left out by passing null, and identical points give exactly zero.
  EXPECT_EQ(SeparationAndPA(nullptr, 0.0, 0.3, 0.3), 0.0);
}

TEST(DirectionReductionTest, VectorsAndTopocentricDirections) {
  struct Case {
    double v[3];
    double ra, dec;
  };
  // Two of the vectors are not of unit length, so the returned length is tested too. The last has
  // length sqrt(1 + 1 + 2) = 2 and points to 315 degrees, 45 degrees south.
  const Case cases[] = {{{1, 0, 0}, 0, 0},       {{0, 1, 0}, kPi / 2, 0},
                        {{-1, 0, 0}, kPi, 0},    {{0, -1, 0}, 3 * kPi / 2, 0},
                        {{0, 0, 2}, 0, kPi / 2}, {{1, -1, -std::sqrt(2.0)}, 7 * kPi / 4, -kPi / 4}};
  for (const Case& c : cases) {
    double ra = -1, dec = -1;
    const double length = RADecFromVector(&ra, &dec, c.v);
    EXPECT_NEAR(std::remainder(ra - c.ra, 2 * kPi), 0.0, 1e-15);
    EXPECT_GE(ra, 0.0);
    EXPECT_LE(ra, 2 * kPi);
    EXPECT_NEAR(dec, c.dec, 1e-15);
    EXPECT_NEAR(length, std::sqrt(c.v[0] * c.v[0] + c.v[1] * c.v[1] + c.v[2] * c.v[2]), 1e-15);

    const double observer[3] = {100.0, -200.0, 300.0};
    // The target lies five times the vector away from an observer off the origin, so the direction
    // must be the same and the range five times the length.
    const double target[3] = {observer[0] + 5 * c.v[0], observer[1] + 5 * c.v[1],
                              observer[2] + 5 * c.v[2]};
    double range = 0;
    TopocentricRADec(observer, target, &ra, &dec, &range);
    EXPECT_NEAR(std::remainder(ra - c.ra, 2 * kPi), 0.0, 1e-12);
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, 2 * kPi);
    EXPECT_NEAR(dec, c.dec, 1e-12);
    EXPECT_NEAR(range, 5 * length, 1e-12);
  }
}

TEST(DirectionReductionTest, MeanObliquity) {
  EXPECT_DOUBLE_EQ(MeanObliquity(0.0), 84381.448 * kArcsec);
  EXPECT_NEAR(MeanObliquity(0.0) / kDeg, 23.4392911, 1e-7);
  // Beyond the range of the polynomial the argument is held, so 150 centuries give the same value
  // as 100.5, on both sides of J2000.
  EXPECT_DOUBLE_EQ(MeanObliquity(150.0), MeanObliquity(100.5));
  EXPECT_DOUBLE_EQ(MeanObliquity(-150.0), MeanObliquity(-100.5));
  for (double t = -2.0; t <= 2.0; t += 0.25) {
    EXPECT_NEAR(MeanObliquity(t), eraObl80(2451545.0 + t * 36525.0, 0.0), 0.02 * kArcsec) << t;
  }
}

TEST(DirectionReductionTest, NutationAgreesWithErfa) {
  // Two centuries around J2000 in steps of 333.3 days, which do not keep to the same season.
  for (double jd = 2415020.0; jd < 2488070.0; jd += 333.3) {
    double dPsi = 0, dEps = 0;
    Nutation(&dPsi, &dEps, Centuries(jd));
    double erfaPsi = 0, erfaEps = 0;
    eraNut80(jd, 0.0, &erfaPsi, &erfaEps);
    // The function gives arcseconds and ERFA radians, hence the division.
    EXPECT_NEAR(dPsi, erfaPsi / kArcsec, 1e-4) << jd;
    EXPECT_NEAR(dEps, erfaEps / kArcsec, 1e-4) << jd;
  }
}

TEST(DirectionReductionTest, PrecessionMatrixAgreesWithErfa) {
  for (double epoch : {1800.0, 1900.0, 1950.0, 1999.99, 2000.5, 2025.0, 2100.0, 2200.0}) {
    const Matrix3 m = PrecessionMatrix(epoch);
    double erfa[3][3];
    // The function takes a year and ERFA a Julian date, so the years from 2000 are turned into
    // days: 1900 gives -36525.
    eraPmat76(2451545.0, (epoch - 2000.0) * 365.25, erfa);
    // The obliquity polynomial here and the one behind ERFA's angles drift apart by up to 0.008"
    // per century.
    const double tolerance = 1e-10 + 0.008 * kArcsec * std::fabs(epoch - 2000.0) / 100.0;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], erfa[i][j], tolerance) << epoch;
    }
  }
  const Matrix3 identity = PrecessionMatrix(2000.0);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(identity.m[i][j], i == j ? 1.0 : 0.0, 1e-15);
  }
}

TEST(DirectionReductionTest, PrecessedRightAscensionStaysOnTheInputsSide) {
  // A direction just east of 0h precessed back a century moves just west of it: the result is
  // a small negative right ascension, not one near 2π.
  const double in[2] = {0.0005, 0.1};
  double out[2];
  PrecessRADec(out, in, 1900.0);
  EXPECT_LT(out[0], 0.0);
  // A century moves the right ascension by roughly 0.022 radians here, so the result should be
  // near -0.022. A value brought into 0 to 2π would fail the check above.
  EXPECT_GT(out[0], -0.05);
  double vector[3];
  eraS2c(in[0], in[1], vector);
  double erfa[3][3], moved[3];
  eraPmat76(2415020.0, 0.0, erfa);
  eraRxp(erfa, vector, moved);
  double ra = 0, dec = 0;
  eraC2s(moved, &ra, &dec);
  // eraC2s also returns right ascensions between -π and π, so the two can be subtracted without
  // folding.
  EXPECT_NEAR(out[0], ra, 0.02 * kArcsec);
  EXPECT_NEAR(out[1], dec, 0.02 * kArcsec);
}

TEST(DirectionReductionTest, FirstOrderPrecessionToJ2000) {
  double ra = 1.234, dec = -0.5;
  PrecessToJ2000(&ra, &dec, 2451545.0);
  // At J2000 itself the interval is zero, so the input must come back unchanged to the last bit.
  EXPECT_EQ(ra, 1.234);
  EXPECT_EQ(dec, -0.5);
  // Directions of 2005 taken back to J2000 agree with ERFA's rigorous precession to the
  // accuracy of annual rates (the error grows with the square of the interval).
  const double jd = 2453371.5;
  double matrix[3][3];
  eraPmat76(jd, 0.0, matrix);
  for (int i = 0; i < 24; ++i) {
    const double ra0 = i * 0.26, dec0 = std::sin(i * 0.7) * 1.0;
    double v[3], moved[3];
    eraS2c(ra0, dec0, v);
    eraRxp(matrix, v, moved);
    double raDate = 0, decDate = 0;
    eraC2s(moved, &raDate, &decDate);
    // Overwrites its arguments: the direction of date goes in and the J2000 direction comes out in
    // the same variables.
    PrecessToJ2000(&raDate, &decDate, jd);
    // The cosine of the declination turns the difference in right ascension into an arc on the
    // sky; otherwise the same small error would look larger far from the equator.
    EXPECT_NEAR(std::remainder(raDate - ra0, 2 * kPi) * std::cos(dec0), 0.0, 0.2 * kArcsec) << i;
    EXPECT_NEAR(decDate, dec0, 0.2 * kArcsec) << i;
  }
}

// The universal time of a TT date, with the program's fixed TT - UTC.
double UT(double jdTT) { return jdTT - 69.184 / 86400.0; }

// Horizon coordinates by the same recipe from ERFA's pieces: IAU 1976 precession, IAU 1982
// mean sidereal time, the nutation in right ascension, and ERFA's hour angle to azimuth.
void ErfaAltAz(double ra, double dec, double longitude, double latitude, double jdTT,
               double* azimuth, double* altitude) {
  double v[3], moved[3], matrix[3][3];
  eraS2c(ra, dec, v);
  eraPmat76(jdTT, 0.0, matrix);
  eraRxp(matrix, v, moved);
  double raDate = 0, decDate = 0;
  eraC2s(moved, &raDate, &decDate);
  double dPsi = 0, dEps = 0;
  eraNut80(jdTT, 0.0, &dPsi, &dEps);
  // Sidereal time at Greenwich plus the east longitude, corrected for nutation, less the right
  // ascension of date. The sidereal time needs universal time, while precession and nutation take
  // TT; leaving out the 69.184 seconds would turn the sky by about 0.29 degrees.
  const double hourAngle =
      eraGmst82(UT(jdTT), 0.0) + longitude + dPsi * std::cos(23.4392911 * kDeg) - raDate;
  eraHd2ae(hourAngle, decDate, latitude, azimuth, altitude);
}

TEST(DirectionReductionTest, HorizonCoordinatesAgreeWithErfa) {
  // Longitude and latitude in radians, with sites on both sides of Greenwich and of the equator.
  const double sites[][2] = {{0.0, 0.0}, {-1.2, 0.7}, {2.5, -0.6}, {3.0, 1.2}};
  for (int i = 0; i < 60; ++i) {
    const double ra = i * 0.41, dec = std::sin(i * 0.83) * 1.4;
    const double jd = 2440000.0 + i * 611.7;
    for (const auto& site : sites) {
      double az = 0, alt = 0;
      AltAzFromJ2000(ra, dec, &az, &alt, site[0], site[1], jd);
      double erfaAz = 0, erfaAlt = 0;
      ErfaAltAz(ra, dec, site[0], site[1], jd, &erfaAz, &erfaAlt);
      EXPECT_NEAR(alt, erfaAlt, 1e-7) << i;
      // Counted from the south, positive to the west: north through east after adding π.
      if (std::cos(alt) > 1e-6) {
        // Near the zenith a small shift on the sky is a large change of azimuth, so the tolerance
        // is divided by the cosine of the altitude, and directions almost overhead are left out.
        EXPECT_NEAR(std::remainder(az + kPi - erfaAz, 2 * kPi), 0.0, 1e-7 / std::cos(alt)) << i;
      }
      EXPECT_GE(az, -kPi);
      EXPECT_LE(az, kPi);
    }
  }
}

TEST(DirectionReductionTest, AtAPoleTheAzimuthIsMinusTheHourAngle) {
  const double jd = 2455000.25, ra = 1.0, dec = 0.4, longitude = 0.3;
  double az = 0, alt = 0;
  // Latitude is exactly 90 degrees, where north and south no longer fix an azimuth. The longitude
  // still counts, because it enters the hour angle.
  AltAzFromJ2000(ra, dec, &az, &alt, longitude, kPi / 2, jd);
  double v[3], moved[3], matrix[3][3];
  eraS2c(ra, dec, v);
  eraPmat76(jd, 0.0, matrix);
  eraRxp(matrix, v, moved);
  double raDate = 0, decDate = 0;
  eraC2s(moved, &raDate, &decDate);
  EXPECT_NEAR(alt, decDate, 1e-7) << "the altitude at the pole is the declination";
  double dPsi = 0, dEps = 0;
  eraNut80(jd, 0.0, &dPsi, &dEps);
  const double hourAngle =
      eraGmst82(UT(jd), 0.0) + longitude + dPsi * std::cos(23.4392911 * kDeg) - raDate;
  // The azimuth and the hour angle must cancel up to whole turns, which the remainder takes out.
  EXPECT_NEAR(std::remainder(az + hourAngle, 2 * kPi), 0.0, 1e-7);
}

}  // namespace
