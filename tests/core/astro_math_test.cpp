// Sky geometry, motion and line fits: worked examples, exact cardinal directions and the
// positions where a careless formula gives a value that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/astro_math.h"
#include "core/linear_fit.h"
#include "core/sky_motion.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"
#include "support/angles.h"

namespace {

using testsupport::AngleDiff;

}  // namespace

TEST(AstroMath, AirmassOfWorkedAltitudes) {
  double airmass = -1;
  EXPECT_TRUE(AirmassFromAltitude(&airmass, 90.0));
  EXPECT_NEAR(airmass, 1.0, 1e-4);
  EXPECT_TRUE(AirmassFromAltitude(&airmass, 0.0));
  EXPECT_NEAR(airmass, 38.75, 0.05);
  // 30 degrees: about the plane-parallel 2, slightly less for the curved atmosphere.
  EXPECT_TRUE(AirmassFromAltitude(&airmass, 30.0));
  EXPECT_NEAR(airmass, 1.9931, 1e-3);
  EXPECT_FALSE(AirmassFromAltitude(&airmass, -1.0));
  EXPECT_EQ(airmass, 0.0);
}

TEST(AstroMath, SeparationsAndRates) {
  EXPECT_EQ(AngularSeparation(123.456789, -45.678, 123.456789, -45.678), 0.0);
  EXPECT_NEAR(AngularSeparation(0, 0, 1, 0), 3600.0, 1e-6);
  EXPECT_NEAR(AngularSeparation(359.5, 10, 0.5, 10), 3600.0 * std::cos(10 * M_PI / 180), 0.01);
  // Positions a fraction of a milliarcsecond apart: rounding must not turn the cosine past 1.
  for (double dec : {0.0, 37.2, 89.99}) {
    const double s = AngularSeparation(200.0, dec, 200.0, dec + 1e-10);
    EXPECT_FALSE(std::isnan(s)) << dec;
    EXPECT_LT(s, 1e-3) << dec;
  }

  double separation = 0, rate = -1;
  SeparationAndRate(&separation, &rate, 0.0, 10, 0, 10, 1);
  EXPECT_NEAR(separation, 3600.0, 1e-6);
  EXPECT_EQ(rate, 0.0);
  SeparationAndRate(&separation, &rate, 120.0, 10, 0, 10, 1);
  EXPECT_NEAR(rate, 1800.0, 1e-6);
}

TEST(AstroMath, SpeedAndPositionAngleInEveryDirection) {
  struct Case {
    double ra1, dec1, ra2, dec2, pa;
  };
  const Case cases[] = {
      {10, 20, 10, 20.01, 0},          // due north: equal right ascension
      {10, 0, 10.01, 0, 90},           // due east along the equator
      {10, 20, 10, 19.99, 180},        // due south
      {10, 0, 9.99, 0, 270},           // due west
      {350, -30, 350, -29.9, 0},       // north in the south
      {359.995, 0, 0.005, 0, 90},      // east across right ascension 0
      {10, 0, 10.001, 0.001, 45},      // the diagonal
  };
  for (const Case& c : cases) {
    double speed = 0, pa = -1;
    SpeedAndPA(&speed, &pa, c.ra1, c.dec1, c.ra2, c.dec2, 60.0);
    EXPECT_LT(AngleDiff(pa, c.pa), 1e-3) << c.ra1 << " " << c.dec1 << " -> " << c.ra2 << " "
                                         << c.dec2 << ": " << pa;
    EXPECT_GE(pa, 0.0);
    EXPECT_LT(pa, 360.0);
    EXPECT_NEAR(speed, AngularSeparation(c.ra1, c.dec1, c.ra2, c.dec2), 1e-9);
  }
  double speed = 0, pa = 0;
  SpeedAndPA(&speed, &pa, 10, 0, 10, 0.01, 120.0);
  EXPECT_NEAR(speed, 18.0, 1e-6);  // 36 arcseconds in two minutes
  SpeedAndPA(&speed, &pa, 50, 5, 50, 5, 60.0);
  EXPECT_EQ(pa, kUndefinedPositionAngle);
}

TEST(AstroMath, PositionAngleTowardTheFirstPosition) {
  struct Case {
    double ra1, dec1, ra2, dec2, pa;
  };
  const Case cases[] = {
      {10, 20.01, 10, 20, 0},      // the first lies due north of the second
      {10, 19.99, 10, 20, 180},    // due south: equal right ascension
      {10.01, 0, 10, 0, 90},       // east
      {9.99, 0, 10, 0, 270},       // west
      {10.001, 0.001, 10, 0, 45},  // north-east
      {9.999, -0.001, 10, 0, 225}, // south-west
  };
  for (const Case& c : cases) {
    double pa = -1;
    PositionAngle(&pa, c.ra1, c.dec1, c.ra2, c.dec2);
    // On the equator the denominator is held at 1e-8, which tilts east and west by 0.003 deg.
    EXPECT_LT(AngleDiff(pa, c.pa), 0.01) << c.ra1 << " " << c.dec1 << ": " << pa;
  }
}

TEST(AstroMath, PixelRatesAndMotionAreInverse) {
  struct Case {
    bool flip;
    double secX, secY, scale, rotation;
  };
  const Case cases[] = {
      {false, 12.5, -40.0, 1.2, 0.0},
      {true, 12.5, -40.0, 1.2, 0.0},
      {false, -3.0, -7.0, 0.65, 123.4},
      {true, 250.0, 9.0, 2.5, -75.0},
  };
  for (const Case& c : cases) {
    double speed = 0, pa = 0, secX = 0, secY = 0;
    MotionFromPixelRates(c.flip, &speed, &pa, c.secX, c.secY, c.scale, c.rotation);
    EXPECT_GE(pa, 0.0);
    EXPECT_LT(pa, 360.0);
    PixelRatesFromMotion(c.flip, &secX, &secY, speed, pa, c.scale, c.rotation);
    EXPECT_NEAR(secX, c.secX, 1e-9 * std::fabs(c.secX)) << c.secX << " " << c.flip;
    EXPECT_NEAR(secY, c.secY, 1e-9 * std::fabs(c.secY)) << c.secY << " " << c.flip;
  }

  // One pixel per 10 s along x at 1 arcsecond per pixel: 6 arcseconds per minute toward
  // position angle 90 (east) in an unrotated image.
  double speed = 0, pa = 0;
  MotionFromPixelRates(false, &speed, &pa, 10.0, kNoPixelMotion, 1.0, 0.0);
  EXPECT_NEAR(speed, 6.0, 1e-9);
  EXPECT_NEAR(pa, 90.0, 1e-9);

  // Motion along one image axis has no component along the other.
  double secX = 0, secY = 0;
  PixelRatesFromMotion(false, &secX, &secY, 6.0, 30.0, 1.0, 30.0);
  EXPECT_EQ(secX, kNoPixelMotion);
  EXPECT_NEAR(secY, 10.0, 1e-12);
  PixelRatesFromMotion(false, &secX, &secY, 6.0, 270.0, 1.0, 0.0);
  EXPECT_NEAR(secX, -10.0, 1e-12);
  EXPECT_EQ(secY, kNoPixelMotion);
  PixelRatesFromMotion(true, &secX, &secY, 6.0, 10.0, 1.0, 100.0);  // flipped: phi = 90
  EXPECT_NEAR(secX, 10.0, 1e-12);
  EXPECT_EQ(secY, kNoPixelMotion);
}

TEST(AstroMath, HorizonAtTheZenithAndThePoleIsFinite) {
  struct Case {
    double dec, hourAngle, latitude, alt;
  };
  const Case cases[] = {
      {52.3, 0.0, 52.3, 90.0},   // on the meridian at the zenith
      {-33.9, 0.0, -33.9, 90.0}, // southern zenith
      {89.0, 123.0, 90.0, 89.0}, // observer at the north pole
      {90.0, 0.0, 90.0, 90.0},   // the pole seen from the pole
  };
  for (const Case& c : cases) {
    double alt = 0, az = 0;
    AltAzFromHourAngle(&alt, &az, c.dec, c.hourAngle, c.latitude);
    EXPECT_FALSE(std::isnan(alt) || std::isnan(az)) << c.dec << " " << c.latitude;
    EXPECT_NEAR(alt, c.alt, 1e-5) << c.dec << " " << c.latitude;
    EXPECT_GE(az, 0.0);
    EXPECT_LE(az, 360.0);
  }
  // A star 0.001 degrees from the zenith still has an azimuth: north of it 0 (or 360), south of
  // it 180. The cosine formula meets its domain limit there and loses precision.
  double alt = 0, az = 0;
  AltAzFromHourAngle(&alt, &az, 40.001, 0.0, 40.0);
  EXPECT_LT(AngleDiff(az, 0.0), 0.1);
  AltAzFromHourAngle(&alt, &az, 39.999, 0.0, 40.0);
  EXPECT_NEAR(az, 180.0, 0.1);

  // AltAzAtTime leaves the azimuth at 0 within about 0.006 degrees of the zenith.
  double jd = 0, gmst = 0;
  CalendarToJD(2024, 3, 5, 21, 40, &jd, 12.0);
  ComputeGMST(&gmst, jd);
  const double longitude = -70.7;
  const double ra = ReduceDegrees(gmst + longitude) + 0.003;
  AltAzAtTime(2024, 3, 5, 21, 40, &alt, 12.0, ra, -30.0, -30.002, longitude, &az);
  EXPECT_NEAR(alt, 89.9967, 1e-4);
  EXPECT_EQ(az, 0.0);
}

TEST(AstroMath, B1950PrecessionKeepsTheHemisphere) {
  double ra = 100.0, dec = -30.0;
  PrecessB1950ToJ2000(&ra, &dec);
  EXPECT_LT(dec, 0.0);
  EXPECT_NEAR(dec, -30.0, 0.2);
  ra = 0.0;
  dec = 89.9;  // near the pole the arccosine form takes over
  PrecessB1950ToJ2000(&ra, &dec);
  EXPECT_GT(dec, 89.0);
  EXPECT_GE(ra, 0.0);
  EXPECT_LT(ra, 360.0);
}

TEST(AstroMath, DayNumberFromTheStartOf2000) {
  struct Case {
    int year, month, day;
    double hour, d;
  };
  const Case cases[] = {
      {2000, 1, 1, 0.0, 1.0},     // 2000 January 0.0 is day 0
      {2000, 1, 1, 12.0, 1.5},
      {1999, 12, 31, 0.0, 0.0},
      {2000, 3, 1, 0.0, 61.0},    // 2000 is a leap year
      {2024, 6, 10, 6.0, 8928.25},
      {1990, 4, 19, 0.0, -3543.0},
  };
  for (const Case& c : cases) {
    double d = 0;
    DayNumber2000(c.year, c.month, c.day, &d, c.hour);
    EXPECT_DOUBLE_EQ(d, c.d) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(AstroMath, SunRightAscensionIsReducedIntoOneTurn) {
  double r = 0, ra = 0, dec = 0;
  SunRADec(2023, 12, 15, &r, &ra, &dec, 0.0);
  EXPECT_NEAR(ra, 262.1, 0.2);  // a negative value (-98) would put the Sun in the wrong hour
  EXPECT_NEAR(dec, -23.24, 0.02);
  EXPECT_NEAR(r, 0.9844, 1e-3);
  SunRADec(2023, 12, 15, nullptr, &ra, &dec, 0.0);  // the distance is optional
  EXPECT_NEAR(ra, 262.1, 0.2);
}

TEST(AstroMath, LinearFitCases) {
  struct Case {
    std::vector<double> x, y;
    bool failed;
    double slope, intercept, r;
  };
  const Case cases[] = {
      {{0, 1, 2}, {1, 3, 5}, false, 2.0, 1.0, 1.0},
      {{1, 2, 3, 4}, {2, 3, 5, 4}, false, 0.8, 1.5, 0.8},  // worked by hand
      {{0, 1, 2}, {4, 2, 0}, false, -2.0, 4.0, -1.0},
      {{1, 1, 1}, {1, 2, 3}, true, 0.0, 0.0, 0.0},
      {{0.1, 0.1, 0.1}, {1, 2, 3}, true, 0.0, 0.0, 0.0},  // equal x that do not sum exactly
      {{5}, {2}, true, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    double slope = -9, intercept = -9, r = -9;
    const bool failed = LinearFit(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), &slope,
                                  &intercept, &r);
    EXPECT_EQ(failed, c.failed) << c.x.size() << " " << c.x[0];
    EXPECT_NEAR(slope, c.slope, 1e-12);
    EXPECT_NEAR(intercept, c.intercept, 1e-12);
    EXPECT_NEAR(r, c.r, 1e-12);
  }
  const double x[] = {0, 1, 2}, y[] = {1, 3, 5};
  double slope = 0, intercept = 0;
  EXPECT_FALSE(LinearFit(3, x, y, &slope, &intercept, nullptr));
  EXPECT_DOUBLE_EQ(slope, 2.0);
}
