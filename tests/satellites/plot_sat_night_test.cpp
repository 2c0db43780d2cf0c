// The satellite plot's Sun and night side against ERFA: the Sun in the true equator and equinox of
// date with Greenwich mean sidereal time, and the terminator 90 degrees from it.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/time_utils.h"
#include "satellites/plot_sat_night.h"

namespace {
constexpr double kRad = 3.14159265358979323846 / 180.0;

struct ReferenceSun {
  double latitude, longitude;  // sub-solar point, degrees
};

// The geocentric Sun from ERFA's Earth ephemeris, turned into the true equator and equinox of
// date, its right ascension measured from Greenwich with ERFA's mean sidereal time (UT1 = UTC).
ReferenceSun ErfaSubSolarPoint(int year, int month, int day, int hour, int minute) {
  double utc1 = 0, utc2 = 0, tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0;
  eraDtf2d("UTC", year, month, day, hour, minute, 0, &utc1, &utc2);
  eraUtctai(utc1, utc2, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt1, tt2, pvh, pvb);
  double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  double npb[3][3], sunOfDate[3];
  eraPnm06a(tt1, tt2, npb);
  eraRxp(npb, sun, sunOfDate);
  double ra = 0, dec = 0;
  eraC2s(sunOfDate, &ra, &dec);
  const double gmst = eraGmst06(utc1, utc2, tt1, tt2);
  double lon = std::remainder((ra - gmst) / kRad, 360.0);
  return {dec / kRad, lon};
}

// Angle between two places on a sphere, degrees.
double Separation(double lat1, double lon1, double lat2, double lon2) {
  return eraSeps(lon1 * kRad, lat1 * kRad, lon2 * kRad, lat2 * kRad) / kRad;
}

const struct Instant {
  int year, month, day, hour, minute;
  double pole;  // the pole the night polygon closes over
} kInstants[] = {
    {2024, 6, 20, 20, 51, -90},  // northern summer solstice
    {2024, 12, 21, 9, 20, 90},   // northern winter solstice
    {2025, 3, 10, 9, 1, 90},     // near the equinox: declination -4 degrees
    {2023, 8, 2, 3, 47, -90},
    {2026, 11, 5, 17, 12, 90},
};

TEST(PlotSatNightTest, SubSolarPointAndTerminatorAgreeWithErfa) {
  for (const Instant& at : kInstants) {
    const double t = static_cast<double>(MakeUnixTime(at.year, at.month, at.day, at.hour, at.minute, 0));
    double T[kTerminatorSize];
    std::vector<PlotLatLon> polygon;
    const auto [latitude, longitude] = ComputeSunAndNight(t, T, polygon);
    const ReferenceSun sun = ErfaSubSolarPoint(at.year, at.month, at.day, at.hour, at.minute);
    SCOPED_TRACE(testing::Message() << at.year << "-" << at.month << "-" << at.day);
    EXPECT_NEAR(latitude, sun.latitude, 0.02);
    EXPECT_NEAR(std::remainder(longitude - sun.longitude, 360.0), 0, 0.02);

    ASSERT_EQ(polygon.size(), static_cast<size_t>(kNightPolygonSize));
    EXPECT_EQ(polygon.front().latitude, at.pole);
    EXPECT_EQ(polygon.back().latitude, at.pole);
    EXPECT_EQ(polygon[0].longitude, -180);
    EXPECT_EQ(polygon[1].longitude, -180);
    EXPECT_EQ(polygon[361].longitude, 180);
    EXPECT_EQ(polygon[362].longitude, 180);
    double worst = 0;
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
      worst = std::max(worst, std::fabs(Separation(polygon[i].latitude, polygon[i].longitude, sun.latitude,
                                                   sun.longitude) - 90.0));
    EXPECT_LT(worst, 0.05);
    // The pole the polygon closes over is the one more than 90 degrees from the Sun.
    EXPECT_GT(Separation(at.pole, 0, sun.latitude, sun.longitude), 90.0);
  }
}

TEST(PlotSatNightTest, DeclinationZeroRunsAlongMeridians) {
  double T[kTerminatorSize];
  const double H = 40;  // Greenwich hour angle of the Sun: sub-solar longitude -40
  ComputeTerminator(T, H, 0);
  int south = 0, north = 0;
  for (int i = 0; i < 360; ++i) {
    // With tan(declination) taken as 1e-8 every value is a pole but on the terminator's meridians.
    if (std::fabs(std::cos((i + H) * kRad)) < 1e-6) continue;
    EXPECT_GT(std::fabs(T[i]), 89.99) << i;
    (T[i] < 0 ? south : north)++;
  }
  EXPECT_EQ(south, 179);
  EXPECT_EQ(north, 179);
  std::vector<PlotLatLon> polygon;
  BuildNightPolygon(T, polygon, -40);
  ASSERT_EQ(polygon.size(), static_cast<size_t>(kNightPolygonSize));
  EXPECT_EQ(polygon.front().latitude, -90);
  // From the southern closing edge the polygon covers a night meridian whole and a day one not at all.
  EXPECT_LT(polygon[1 + 180].latitude, -89.99);  // longitude 0 is 40 degrees from the Sun: day
  EXPECT_GT(polygon[1 + 0].latitude, 89.99);     // longitude -180 is 140 degrees away: night
}
}  // namespace
