// Direction, motion, shadow and horizon coordinates of satellites seen from a site, checked
// against ERFA's rigorous reductions and the geometry of a geostationary orbit.
#include "satellites/satellite_observation.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/observatory_list.h"
#include "core/site_geometry.h"
#include "satellites/observer_site.h"
#include "satellites/sgp4.h"
#include "support/angles.h"
#include "support/erfa_satellite_reduction.h"

namespace {

using testsupport::kPi;
using testsupport::kDeg;
using testsupport::kArcsec;
using testsupport::ErfaCatalogueDirection;
using testsupport::HorizonOfSatellite;

constexpr double kTTMinusUTC = 69.184 / 86400.0;

// A made-up geostationary element set (epoch 2020 day 100.5).
const char* const kGeo1 = "1 90003U 20001C   20100.50000000 -.00000100  00000-0  00000+0 0  9994";
const char* const kGeo2 = "2 90003   0.0500  80.0000 0002000 100.0000 250.0000  1.00270000 10008";

struct Observation {
  bool result = false;
  double satellite[3] = {0, 0, 0};
  double ra = 0, dec = 0, range = 0, rate = 0, pa = 0;
  uint8_t shadow = 0;
  double horizon[6] = {0, 0, 0, 0, 0, 0};
};

// Observes from a site (degrees, metres) at jd, with the motion unless positionOnly, for the
// active observatory profile (none by default).
Observation Observe(const TLE_RECORD& tle, double jd, double latitude, double longitude,
                    double height = 0.0, bool positionOnly = false,
                    const OBSERVATORY_INFO* profile = nullptr) {
  double site[3], later[3], dpt[2];
  ComputeObserverPosition(site, dpt, latitude, longitude, height, jd);
  ComputeObserverPosition(later, dpt, latitude, longitude, height, jd + 1e-5);
  Observation o;
  o.result = ComputeSatelliteObservation(tle, site, positionOnly ? nullptr : later, o.satellite,
                                         &o.ra, &o.dec, jd, dpt[0], dpt[1], &o.range, &o.shadow,
                                         o.horizon, &o.rate, &o.pa, profile);
  return o;
}

TLE_RECORD Geostationary() {
  TLE_RECORD tle{};
  EXPECT_EQ(ParseTLE(kGeo1, kGeo2, &tle), 0);
  return tle;
}

// East longitude (degrees) of the point below a satellite.
double LongitudeBelow(const double position[3], double jd) {
  double latitude = 0, longitude = 0, height = 0;
  SubPointFromVector(&latitude, &longitude, &height, position[0], position[1], position[2], jd);
  return longitude;
}

// ERFA's azimuth and altitude (no refraction) of an ICRS direction from a site at a UTC jd.
void ErfaObserved(double ra, double dec, double jd, double latitude, double longitude,
                  double* azimuth, double* altitude) {
  double zenith = 0, hourAngle = 0, decObserved = 0, raObserved = 0, eo = 0;
  ASSERT_GE(
      eraAtco13(ra, dec, 0, 0, 0, 0, jd, 0.0, 0.0, longitude * kDeg, latitude * kDeg, 0.0, 0, 0,
                0.0, 10.0, 0.5, 0.55, azimuth, &zenith, &hourAngle, &decObserved, &raObserved, &eo),
      0);
  *altitude = kPi / 2 - zenith;
}

// Right ascension and declination of an ICRS vector on the mean equator and equinox of date: the
// program's Sun and Moon are of the date and are then taken as J2000 directions.
void OfDate(double v[3], double jd, double* ra, double* dec) {
  double precession[3][3], moved[3];
  eraPmat76(jd + kTTMinusUTC, 0.0, precession);
  eraRxp(precession, v, moved);
  eraC2s(moved, ra, dec);
}

void ExpectSameAngle(double a, double b, double tolerance, const char* what) {
  EXPECT_NEAR(std::remainder(a - b, 2 * kPi), 0.0, tolerance) << what;
}

TEST(SatelliteObservationTest, GeostationarySatelliteMovesEastAtTheSiderealRate) {
  const TLE_RECORD tle = Geostationary();
  const double jd = tle.epoch + 0.2;
  const double below = LongitudeBelow(Observe(tle, jd, 0, 0, 0, true).satellite, jd);
  struct Site {
    double latitude, longitude;
  };
  for (const Site& site : {Site{0.0, below}, Site{40.0, below + 30.0}, Site{-20.0, below - 50.0}}) {
    const Observation o = Observe(tle, jd, site.latitude, site.longitude);
    // Turning with the Earth, the satellite moves against the stars at 15.041"/s, foreshortened
    // by the cosine of its declination.
    EXPECT_NEAR(o.rate, 15.0410686 * 60.0 * std::cos(o.dec * kDeg), 3.0) << site.latitude;
    EXPECT_NEAR(o.pa, 90.0, 0.5) << site.latitude;
    EXPECT_GT(o.range, 35786.0 - 20.0);
    EXPECT_LT(o.range, 41000.0);
  }
  const Observation overhead = Observe(tle, jd, 0.0, below);
  EXPECT_NEAR(overhead.range, 35786.0, 20.0) << "42164 km from the centre, 6378 km from the site";
  EXPECT_NEAR(overhead.horizon[1], kPi / 2, 0.1 * kDeg) << "straight overhead";
  EXPECT_FALSE(overhead.result) << "no observatory profile to refine the Moon for";
}

TEST(SatelliteObservationTest, DirectionAgreesWithErfasReduction) {
  const TLE_RECORD tle = Geostationary();
  for (double offset : {0.1, 0.35, 0.8}) {
    const double jd = tle.epoch + offset;
    const double longitude = LongitudeBelow(Observe(tle, jd, 0, 0, 0, true).satellite, jd) - 25.0;
    const Observation o = Observe(tle, jd, 35.0, longitude, 500.0);
    double site[3], dpt[2];
    ComputeObserverPosition(site, dpt, 35.0, longitude, 500.0, jd);
    double d[3];
    for (int i = 0; i < 3; ++i) d[i] = o.satellite[i] - site[i];
    // The program takes the propagators' frame as the mean equator of date; the rigorous
    // reduction differs by the nutation, 11" at most.
    double ra = 0, dec = 0;
    ErfaCatalogueDirection(d, jd, &ra, &dec);
    EXPECT_NEAR(std::remainder(o.ra * kDeg - ra, 2 * kPi) * std::cos(dec), 0.0, 15 * kArcsec);
    EXPECT_NEAR(o.dec * kDeg, dec, 15 * kArcsec);
    EXPECT_NEAR(o.range, eraPm(d), 1e-9);
  }
}

TEST(SatelliteObservationTest, HorizonCoordinatesOfSatelliteSunAndMoon) {
  const TLE_RECORD tle = Geostationary();
  const double jd = tle.epoch + 0.3;
  const double latitude = -30.0;
  const double longitude = LongitudeBelow(Observe(tle, jd, 0, 0, 0, true).satellite, jd) + 35.0;
  const Observation o = Observe(tle, jd, latitude, longitude);

  double azimuth = 0, altitude = 0;
  HorizonOfSatellite(o.satellite, jd, latitude, longitude, 0.0, &azimuth, &altitude);
  ExpectSameAngle(o.horizon[0], azimuth, 0.02 * kDeg, "satellite azimuth");
  EXPECT_NEAR(o.horizon[1], altitude, 0.02 * kDeg);

  double pvh[2][3], pvb[2][3], ra = 0, dec = 0;
  eraEpv00(jd + kTTMinusUTC, 0.0, pvh, pvb);
  double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  OfDate(sun, jd, &ra, &dec);
  ErfaObserved(ra, dec, jd, latitude, longitude, &azimuth, &altitude);
  ExpectSameAngle(o.horizon[2], azimuth, 0.05 * kDeg / std::max(0.1, std::cos(altitude)),
                  "Sun azimuth");
  EXPECT_NEAR(o.horizon[3], altitude, 0.05 * kDeg);

  double moon[2][3];
  eraMoon98(jd + kTTMinusUTC, 0.0, moon);
  OfDate(moon[0], jd, &ra, &dec);
  ErfaObserved(ra, dec, jd, latitude, longitude, &azimuth, &altitude);
  // The Moon of the low-precision series, seen from the Earth's centre.
  ExpectSameAngle(o.horizon[4], azimuth, 0.6 * kDeg / std::max(0.1, std::cos(altitude)),
                  "Moon azimuth");
  EXPECT_NEAR(o.horizon[5], altitude, 0.6 * kDeg);
  for (double angle : o.horizon) EXPECT_TRUE(std::isfinite(angle));
  for (int i = 0; i < 6; i += 2) {
    EXPECT_GE(o.horizon[i], 0.0);
    EXPECT_LT(o.horizon[i], 2 * kPi);
  }
}

TEST(SatelliteObservationTest, PositionOnlyLeavesMotionShadowAndHorizonAlone) {
  const TLE_RECORD tle = Geostationary();
  const double jd = tle.epoch + 0.5;
  double site[3], dpt[2];
  ComputeObserverPosition(site, dpt, 10.0, 20.0, 0.0, jd);
  double satellite[3], ra = 0, dec = 0, range = 0, rate = 5, pa = 5;
  uint8_t shadow = 5;
  double horizon[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_TRUE(ComputeSatelliteObservation(tle, site, nullptr, satellite, &ra, &dec, jd, dpt[0],
                                          dpt[1], &range, &shadow, horizon, &rate, &pa, nullptr));
  EXPECT_EQ(rate, 0.0);
  EXPECT_EQ(pa, 0.0);
  EXPECT_EQ(shadow, 0);
  for (double angle : horizon) EXPECT_EQ(angle, 7.0);
  EXPECT_GT(range, 35000.0);
  EXPECT_NE(ra, 0.0);
}

TEST(SatelliteObservationTest, FailedPropagationClearsTheOutputs) {
  TLE_RECORD tle = Geostationary();
  tle.eccentricity = 1.5;  // no model takes it
  double site[3], later[3], dpt[2];
  const double jd = tle.epoch;
  ComputeObserverPosition(site, dpt, 10.0, 20.0, 0.0, jd);
  ComputeObserverPosition(later, dpt, 10.0, 20.0, 0.0, jd + 1e-5);
  double satellite[3] = {1, 1, 1}, ra = 1, dec = 1, range = 1, rate = 1, pa = 1;
  uint8_t shadow = 1;
  double horizon[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_FALSE(ComputeSatelliteObservation(tle, site, later, satellite, &ra, &dec, jd, dpt[0],
                                           dpt[1], &range, &shadow, horizon, &rate, &pa, nullptr));
  for (double value : {satellite[0], satellite[1], satellite[2], ra, dec, range, rate, pa}) {
    EXPECT_EQ(value, 0.0);
  }
  EXPECT_EQ(shadow, 0);
  EXPECT_EQ(horizon[0], 7.0) << "horizon coordinates are not touched";
}

TEST(SatelliteObservationTest, PerigeeInsideTheEarthStillGivesAPosition) {
  // Perigee 120 km below the surface: SGP4 warns (-4) and the observation goes on.
  TLE_RECORD tle{};
  ASSERT_EQ(ParseTLE("1 90002U 20001B   20100.50000000  .00001000  00000-0  10000-4 0  9998",
                     "2 90002  98.0000  10.0000 0500000  90.0000 180.0000 16.50000000 10007", &tle),
            0);
  double r[3];
  SGP4_STATE state;
  SGP4Init(&state, tle);
  ASSERT_EQ(SGP4(tle, &state, r, nullptr, 0.0), kSGP4PerigeeInsideEarth);
  const Observation o = Observe(tle, tle.epoch, 0.0, 0.0, 0.0, true);
  EXPECT_TRUE(o.result);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(o.satellite[i], r[i]);
  EXPECT_GT(o.range, 0.0);
}

// A type-'H' record that puts the satellite at a given equatorial position (km) at its epoch.
TLE_RECORD PlacedAt(const double km[3], double epoch) {
  TLE_RECORD tle{};
  tle.ephemeris_type = 'H';
  tle.epoch = epoch;
  tle.inclination = km[0] * 1000.0;
  tle.node = km[1] * 1000.0;
  tle.eccentricity = km[2] * 1000.0;
  tle.mean_motion = 7000.0;  // a velocity, so that the motion outputs are defined
  return tle;
}

TEST(SatelliteObservationTest, ShadowIsTheCylinderBehindTheEarth) {
  const double jd = 2459161.25;
  double pvh[2][3], pvb[2][3];
  eraEpv00(jd, 0.0, pvh, pvb);
  double sunward[3], length = 0;
  double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  eraPn(sun, &length, sunward);
  // A direction across the Earth-Sun line.
  double across[3], pole[3] = {0, 0, 1};
  eraPxp(sunward, pole, across);
  eraPn(across, &length, across);
  struct Case {
    const char* what;
    double along, off;  // km along the Sun's direction and across it
    uint8_t shadow;
  };
  const Case cases[] = {
      {"between the Earth and the Sun", 7000, 0, 0},
      {"straight behind the Earth", -7000, 0, 1},
      {"behind, 6300 km off the axis", -7000, 6300, 1},
      {"behind, 6460 km off the axis", -7000, 6460, 0},
      {"far behind, still within the cylinder", -40000, 6000, 1},
      {"beside the Earth", 0, 7000, 0},
  };
  for (const Case& c : cases) {
    double km[3];
    for (int i = 0; i < 3; ++i) km[i] = c.along * sunward[i] + c.off * across[i];
    // Equatorial frame of date: near enough to ERFA's for a shadow 6378 km across.
    const Observation o = Observe(PlacedAt(km, jd), jd, 0.0, 0.0);
    EXPECT_EQ(o.shadow, c.shadow) << c.what;
  }
}

TEST(SatelliteObservationTest, MoonIsRefinedForTheActiveObservatory) {
  OBSERVATORY_INFO profile;
  InitObservatoryInfo(profile);
  profile.unique_id = 1000;
  // 33.9 S, 151.2 E, stored as absolute values with hemisphere flags.
  profile.latitude = 33.9;
  profile.state_lat_north = 1;
  profile.longitude = 151.2;
  profile.state_lon_east = 0;
  const TLE_RECORD tle = Geostationary();
  const double jd = tle.epoch + 0.55;
  // Observed from elsewhere: only the Moon's pair belongs to the profile's site.
  const Observation o = Observe(tle, jd, 52.0, 5.0, 0.0, false, &profile);
  EXPECT_TRUE(o.result);
  double moon[2][3], ra = 0, dec = 0, azimuth = 0, altitude = 0;
  eraMoon98(jd + kTTMinusUTC, 0.0, moon);
  eraC2s(moon[0], &ra, &dec);
  ErfaObserved(ra, dec, jd, -33.9, 151.2, &azimuth, &altitude);
  ExpectSameAngle(o.horizon[4], azimuth, 0.6 * kDeg / std::max(0.1, std::cos(altitude)),
                  "Moon azimuth for the profile");
  EXPECT_NEAR(o.horizon[5], altitude, 0.6 * kDeg);
}

}  // namespace
