// Modified equinoctial elements and the anomaly conversions of the element fitter.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "satellites/equinoctial_elements.h"

namespace equinoctial_elements_test {

// Checks the conversions between classical TLE elements and the equinoctial form, along with the
// anomaly and mean motion helpers they are tested with. Cases are written in degrees and
// revolutions per day, then converted, because TLE_RECORD holds radians and radians per minute.
// Each round trip goes through TLEToEquinoctial and returns through EquinoctialToTLE into a copy
// of the record, so fields outside the orbit can be compared too.
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2 * std::numbers::pi;

// The remainder lies within half a turn of zero, so angles on either side of the wrap stay close:
// 359 against 1 degree gives -2 degrees, not 358.
double AngleDifference(double a, double b) { return std::remainder(a - b, kTwoPi); }

TEST(EquinoctialElementsTest, AnomaliesAgreeWithPythonSgp4Newtonnu) {
  // Mean anomalies (radians) of true anomalies from sgp4.ext.newtonnu of python3-sgp4.
  struct Case {
    double e, trueAnomalyDeg, meanAnomaly;
  };
  const Case cases[] = {{0.1, 40.0, 0.5766884351984647},
                        {0.7, 200.0, 4.436025366741376},
                        {0.0001957, 93.0, 1.6227653377548295},
                        {0.5, 359.0, 6.27814680507779}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trueAnomalyDeg);
    EXPECT_NEAR(MeanAnomalyFromTrue(c.trueAnomalyDeg * kDeg, c.e), c.meanAnomaly, 1e-12);
    EXPECT_NEAR(AngleDifference(TrueAnomalyFromMean(c.meanAnomaly, c.e), c.trueAnomalyDeg * kDeg),
                0.0, 1e-9);
  }
  // 15.5 revolutions per day is 15.5 * 2 pi / 1440, about 0.0676 radians per minute.
  EXPECT_DOUBLE_EQ(RadPerMinToRevsPerDay(kTwoPi / 1440.0 * 15.5), 15.5);
  EXPECT_DOUBLE_EQ(RevsPerDayToRadPerMin(15.5), kTwoPi / 1440.0 * 15.5);
}

TEST(EquinoctialElementsTest, ElementsSurviveTheRoundTripAndOtherFieldsStay) {
  struct Case {
    double inclination, node, e, argPerigee, meanAnomaly, revsPerDay;
  };
  const Case cases[] = {
      {51.6471, 357.1945, 0.0001957, 93.0945, 269.7966, 15.49392855},
      {97.8, 10.0, 0.05, 300.0, 5.0, 14.2},
      {63.4, 200.0, 0.7, 270.0, 180.0, 2.006},
      {120.0, 0.0, 0.001, 0.0, 0.0, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inclination);
    TLE_RECORD tle{};
    tle.inclination = c.inclination * kDeg;
    tle.node = c.node * kDeg;
    tle.eccentricity = c.e;
    tle.arg_perigee = c.argPerigee * kDeg;
    tle.mean_anomaly = c.meanAnomaly * kDeg;
    tle.mean_motion = RevsPerDayToRadPerMin(c.revsPerDay);
    tle.epoch = 2459161.4;
    tle.bstar = 1e-4;
    tle.catalogue_number = 12345;
    const EquinoctialElements x = TLEToEquinoctial(tle);
    // The pair's length is the eccentricity whatever the perigee direction; the next pair's length
    // is the tangent of half the inclination, about 1.732 for the 120 degree case.
    EXPECT_NEAR(std::hypot(x[1], x[2]), c.e, 1e-15);
    EXPECT_NEAR(std::hypot(x[3], x[4]), std::tan(tle.inclination / 2), 1e-14);

    TLE_RECORD back = tle;
    // Every orbital field gets an impossible -1 first, so one that EquinoctialToTLE fails to write
    // cannot pass on the value copied from tle.
    back.inclination = back.node = back.eccentricity = back.arg_perigee = back.mean_anomaly =
        back.mean_motion = -1;
    EquinoctialToTLE(&back, x);
    EXPECT_NEAR(back.inclination, tle.inclination, 1e-12);
    EXPECT_NEAR(AngleDifference(back.node, tle.node), 0.0, 1e-12);
    EXPECT_NEAR(back.eccentricity, c.e, 1e-14);
    EXPECT_NEAR(AngleDifference(back.arg_perigee, tle.arg_perigee), 0.0, 1e-9);
    EXPECT_NEAR(AngleDifference(back.mean_anomaly, tle.mean_anomaly), 0.0, 1e-9);
    EXPECT_NEAR(back.mean_motion, tle.mean_motion, 1e-14);
    // AngleDifference accepts any whole number of turns, so the range from 0 up to but excluding 2
    // pi needs its own check.
    for (double angle : {back.node, back.arg_perigee, back.mean_anomaly}) {
      EXPECT_GE(angle, 0.0);
      EXPECT_LT(angle, kTwoPi);
    }
    EXPECT_EQ(back.epoch, tle.epoch);
    EXPECT_EQ(back.bstar, tle.bstar);
    EXPECT_EQ(back.catalogue_number, 12345);
  }
}

TEST(EquinoctialElementsTest, CircularOrbitKeepsTheArgumentOfLatitude) {
  // With e = 0, f and g vanish: perigee and anomaly are not separable, but their sum survives.
  TLE_RECORD tle{};
  tle.inclination = 51.6 * kDeg;
  tle.node = 300.0 * kDeg;
  tle.arg_perigee = 80.0 * kDeg;
  tle.mean_anomaly = 100.0 * kDeg;
  tle.mean_motion = RevsPerDayToRadPerMin(15.5);
  TLE_RECORD back = tle;
  EquinoctialToTLE(&back, TLEToEquinoctial(tle));
  // A zero eccentricity makes f and g exactly zero, so their length is exactly zero and no
  // tolerance is needed.
  EXPECT_EQ(back.eccentricity, 0.0);
  EXPECT_NEAR(AngleDifference(back.arg_perigee + back.mean_anomaly, 180.0 * kDeg), 0.0, 1e-12);
  EXPECT_NEAR(back.mean_motion, tle.mean_motion, 1e-14);
}

}  // namespace equinoctial_elements_test
