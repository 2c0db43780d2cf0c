// The physical-orbit check of mean elements, against Kepler's third law with WGS-72's GM.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "satellites/tle_orbit_check.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TLE_RECORD Elements(double revsPerDay, double eccentricity) {
  TLE_RECORD tle{};
  tle.mean_motion = revsPerDay * 2 * kPi / 1440.0;
  tle.eccentricity = eccentricity;
  return tle;
}

// a = (GM / n^2)^(1/3), GM = 398600.8 km^3/s^2, n in radians per second.
double ReferencePerigeeKm(double revsPerDay, double eccentricity) {
  const double n = revsPerDay * 2 * kPi / 86400.0;
  return std::cbrt(398600.8 / (n * n)) * (1 - eccentricity) - 6378.135;
}

TEST(TLEOrbitCheck, PerigeeHeightAndReasons) {
  struct Case {
    double revsPerDay, eccentricity;
    const char* reason;  // the start of the reason; "" for an orbit around the Earth
  };
  const Case cases[] = {
      {15.4939, 0.0007, ""},                          // the ISS, about 413 km
      {1.0027, 0.0002, ""},                           // geostationary
      {2.0, 0.72, ""},                                // a Molniya orbit's perigee, about 1,100 km
      {21.6766, 0.0010, "perigee "},                  // a period of 66 minutes: inside the Earth
      {12.0, 1.2, "eccentricity 1.2000"},
      {12.0, 1.0, "eccentricity 1.0000"},
      {std::nan(""), 0.001, "elements that are not numbers"},
      {0, 0.001, "elements that are not numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revsPerDay);
    SCOPED_TRACE(c.eccentricity);
    const TLE_RECORD tle = Elements(c.revsPerDay, c.eccentricity);
    const std::string reason = NonPhysicalOrbitReason(tle);
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
    if (*c.reason == '\0') EXPECT_EQ(reason, "");
    if (std::isfinite(c.revsPerDay) && c.revsPerDay > 0 && c.eccentricity < 1)
      EXPECT_NEAR(PerigeeHeightKm(tle), ReferencePerigeeKm(c.revsPerDay, c.eccentricity), 0.5);
  }
  EXPECT_EQ(NonPhysicalOrbitReason(Elements(21.6766, 0.0010)),
            "perigee " + std::to_string(static_cast<int>(std::lround(-ReferencePerigeeKm(21.6766, 0.0010)))) +
                " km below the Earth's surface");
}

}  // namespace
