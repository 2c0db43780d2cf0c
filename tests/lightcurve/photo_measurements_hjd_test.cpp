// The heliocentric JD the measurements CSV fills in, against astropy's heliocentric light-travel
// time at the geocentre (ICRS positions).
#include <gtest/gtest.h>

#include "lightcurve/photo_measurements_dlg.h"

namespace {

TEST(PhotoMeasurementsHjdTest, AgreesWithAstropyWithinHalfASecond) {
  const struct {
    double jd, ra, dec, hjd;
  } cases[] = {
      {2458499.295138889, 150.0, 20.0, 2458499.300016652},    // 2019-01-15 19:05 UTC
      {2460000.753472222, 310.5, -35.25, 2460000.748846497},  // 2023-02-25 06:05 UTC
  };
  for (const auto& c : cases) {
    PHOTOMETRY_ENTRY point{};
    point.jd = c.jd;
    point.raDeg = c.ra;
    point.decDeg = c.dec;
    EXPECT_NEAR(EnsureHeliocentricJD(point), c.hjd, 0.5 / 86400) << c.jd;
    EXPECT_EQ(point.hjd, EnsureHeliocentricJD(point)) << "stored and kept";
  }
  PHOTOMETRY_ENTRY given{};
  given.jd = 2458499.3;
  given.hjd = 2458499.25;
  EXPECT_EQ(EnsureHeliocentricJD(given), 2458499.25);
}

}  // namespace
