// The numerical propagator for ephemeris type 'H': its state at the epoch, and orbits that
// close on themselves when the third bodies matter little.
#include "satellites/numerical_propagator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "satellites/sdp4.h"
#include "satellites/sgp4.h"

namespace {

constexpr double kGM = 3.9860044e14;

// A type-'H' record whose six element fields carry an equatorial state in m and m/s.
TLE_RECORD StateRecord(const double r[3], const double v[3], double epoch) {
  TLE_RECORD tle{};
  tle.ephemeris_type = 'H';
  tle.epoch = epoch;
  tle.inclination = r[0];
  tle.node = r[1];
  tle.eccentricity = r[2];
  tle.arg_perigee = v[0];
  tle.mean_anomaly = v[1];
  tle.mean_motion = v[2];
  return tle;
}

TEST(NumericalPropagatorTest, AtTheEpochTheStateComesBackInKilometresAndPerMinute) {
  const double r[3] = {-4123456.5, 5234567.25, 987654.125};
  const double v[3] = {-5432.1, -3210.9, 4567.8};
  const TLE_RECORD tle = StateRecord(r, v, 2459500.5);
  EXPECT_EQ(SelectDeepSpace(tle), 1);
  SGP4_STATE state;
  ASSERT_EQ(SDP4Init(&state, tle), 0);
  SUN_MOON_CACHE cache;
  double position[3], velocity[3];
  ASSERT_EQ(SDP4(tle, &state, position, velocity, &cache, 0.0), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(position[i], r[i] / 1000.0, 1e-9);
    EXPECT_NEAR(velocity[i], v[i] * 0.06, 1e-9);
  }
}

// Position of a circular equatorial orbit of radius a (m) after t seconds, two bodies only.
void CircularOrbit(double a, double t, double out[3]) {
  const double n = std::sqrt(kGM / (a * a * a));
  out[0] = a * std::cos(n * t);
  out[1] = a * std::sin(n * t) * std::cos(0.9);
  out[2] = a * std::sin(n * t) * std::sin(0.9);
}

TEST(NumericalPropagatorTest, LowOrbitFollowsKeplerForwardAndBackward) {
  // Over one revolution of a 7000 km orbit the Sun and the Moon move it by metres; the
  // integration must stay on the two-body circle to a few of them.
  const double a = 7.0e6, speed = std::sqrt(kGM / a);
  const double period = 2 * std::numbers::pi * std::sqrt(a * a * a / kGM);
  const double r[3] = {a, 0, 0};
  const double v[3] = {0, speed * std::cos(0.9), speed * std::sin(0.9)};
  const TLE_RECORD tle = StateRecord(r, v, 2459000.5);
  SGP4_STATE state;
  IntegratorInit(&state, tle);
  for (double fraction : {0.25, 0.5, 1.0, -0.25, -1.0}) {
    SUN_MOON_CACHE cache;
    double position[3], velocity[3];
    ASSERT_EQ(IntegrateState(tle, &state, position, velocity, &cache, fraction * period / 60.0), 0);
    double expected[3];
    CircularOrbit(a, fraction * period, expected);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(position[i], expected[i] / 1000.0, 0.05) << fraction;
    EXPECT_NEAR(std::hypot(velocity[0], velocity[1], velocity[2]), speed * 0.06, 1e-4);
  }
}

TEST(NumericalPropagatorTest, ASatelliteNearTheMoonFallsTowardsIt) {
  // Placed at rest 20,000 km from the Moon on the Earth's side, it is pulled outwards by the
  // Moon (0.0123 m/s^2) harder than inwards by the Earth: in two hours its distance from the
  // Earth grows by about half that difference times the time squared.
  SUN_MOON_CACHE cache;
  double moon[4], sun[4];
  const double epoch = 2459000.5;
  GetSunMoonPosition(moon, sun, &cache, epoch);
  const double offset = 20.0e6;
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = moon[i] * (1.0 - offset / moon[3]);
  EclipticToEquatorial(r);
  const double v[3] = {0, 0, 0};
  const TLE_RECORD tle = StateRecord(r, v, epoch);
  SGP4_STATE state;
  IntegratorInit(&state, tle);
  double position[3];
  ASSERT_EQ(IntegrateState(tle, &state, position, nullptr, &cache, 120.0), 0);
  const double start = moon[3] - offset, seconds = 7200.0;
  const double outwards = 4.902798e12 / (offset * offset) - kGM / (start * start);
  const double expectedKm = 0.5 * outwards * seconds * seconds / 1000.0;
  const double grownKm = std::hypot(position[0], position[1], position[2]) - start / 1000.0;
  EXPECT_NEAR(grownKm, expectedKm, 0.15 * expectedKm);
}

TEST(NumericalPropagatorTest, TimesThatCannotBeReachedFailInsteadOfLooping) {
  const double r[3] = {7.0e6, 0, 0}, v[3] = {0, 7546.0, 0};
  const TLE_RECORD tle = StateRecord(r, v, 2459000.5);
  SGP4_STATE state;
  IntegratorInit(&state, tle);
  for (double minutes : {std::nan(""), double(INFINITY), -1e300}) {
    SUN_MOON_CACHE cache;
    double position[3] = {1, 1, 1};
    EXPECT_NE(IntegrateState(tle, &state, position, nullptr, &cache, minutes), 0) << minutes;
    EXPECT_EQ(position[0], 0.0);
  }
}

}  // namespace
