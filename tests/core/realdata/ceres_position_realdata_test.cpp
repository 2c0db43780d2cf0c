// The geocentric place of (1) Ceres from JPL Horizons osculating elements, checked against the
// same reply's heliocentric vectors with ERFA's Earth and against Horizons' own astrometric
// places.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/orbit_position.h"
#include "core/solar_position.h"
#include "support/horizons_table.h"
#include "support/test_paths.h"

namespace {

constexpr double kRad = M_PI / 180.0;

using testsupport::HorizonsRow;
using testsupport::ReadHorizonsTable;
constexpr auto Number = testsupport::HorizonsNumber;

// The model's place of Ceres at the TDB instant jdTdb: the elements of that instant, the Sun
// from the solar position algorithm at the same moment in UTC (TDB - UTC = 69.184 s in 2022).
void ModelPlace(const HorizonsRow& elements, double* ra, double* dec) {
  const double jdTdb = Number(elements, "JDTDB");
  const double jdUtc = jdTdb - 69.184 / 86400.0;
  int y = 0, m = 0, d = 0, ey = 0, em = 0, ed = 0;
  double fd = 0, efd = 0;
  ASSERT_EQ(eraJd2cal(jdUtc, 0.0, &y, &m, &d, &fd), 0);
  ASSERT_EQ(eraJd2cal(jdTdb, 0.0, &ey, &em, &ed, &efd), 0);
  ASSERT_EQ(efd, 0.0);  // the elements are given at 0h of their epoch day

  ELEMENTS_ENTRY el;
  el.source_key = kElementsSourceAsteroid;
  el.H = 3.34f;
  el.epoch_year = static_cast<int16_t>(ey);
  el.epoch_month = static_cast<int16_t>(em);
  el.epoch_day = static_cast<int16_t>(ed);
  el.e = Number(elements, "EC");
  el.i = Number(elements, "IN");
  el.N = Number(elements, "OM");
  el.w = Number(elements, "W");
  el.n = Number(elements, "N");
  el.M = Number(elements, "MA");
  el.a = Number(elements, "A");

  double r = 0, theta = 0;
  SunPositionSPA(y, m, d, &r, &theta, nullptr, fd * 24.0, nullptr);
  double mag = 0;
  bool ok = false;
  ElementsToRADec(el, y, m, d, ra, dec, fd * 24.0, r, theta, &mag, &ok);
  ASSERT_TRUE(ok);
  EXPECT_GT(mag, 6.0);
  EXPECT_LT(mag, 10.0);
}

}  // namespace

TEST(CeresRealData, GeometricPlaceFromOsculatingElements) {
  NORVEX_REQUIRE_SHARED_DATA();
  const auto elements = ReadHorizonsTable("ceres_elements_range.txt");
  const auto vectors = ReadHorizonsTable("ceres_vectors_range.txt");
  ASSERT_EQ(elements.size(), 4u);
  ASSERT_EQ(vectors.size(), elements.size());
  const double eps = 84381.448 / 3600.0 * kRad;  // Horizons' ecliptic of J2000
  for (size_t i = 0; i < elements.size(); ++i) {
    const double jdTdb = Number(vectors[i], "JDTDB");
    ASSERT_EQ(jdTdb, Number(elements[i], "JDTDB"));
    const double x = Number(vectors[i], "X"), y = Number(vectors[i], "Y"),
                 z = Number(vectors[i], "Z");
    double pvh[2][3], pvb[2][3];
    eraEpv00(jdTdb, 0.0, pvh, pvb);
    double geo[3] = {x - pvh[0][0], y * std::cos(eps) - z * std::sin(eps) - pvh[0][1],
                     y * std::sin(eps) + z * std::cos(eps) - pvh[0][2]};
    double refRa = 0, refDec = 0;
    eraC2s(geo, &refRa, &refDec);

    double ra = 0, dec = 0;
    ModelPlace(elements[i], &ra, &dec);
    const double sep = eraSeps(ra * kRad, dec * kRad, refRa, refDec) / kRad * 3600.0;
    // The model takes the Sun's latitude as 0; against the J2000 ecliptic it is about 10
    // arcseconds in 2022, which moves the Earth by 5e-5 AU, about 3 arcseconds seen at Ceres'
    // distance of 3.6 AU.
    EXPECT_LT(sep, 4.0) << Number(elements[i], "JDTDB");
  }
}

// With the Sun put at the Earth's place the model gives the heliocentric direction of Ceres, which
// the vectors of the same reply give too. The moment is asked for in UTC, 69.184 s before the
// elements' epoch at 0h TDB; propagated from that epoch as if it were UTC, Ceres would stand 0.6
// arcseconds back along its orbit.
TEST(CeresRealData, HeliocentricPlaceAtTheEpochCountsTheEpochInTT) {
  NORVEX_REQUIRE_SHARED_DATA();
  const auto elements = ReadHorizonsTable("ceres_elements_range.txt");
  const auto vectors = ReadHorizonsTable("ceres_vectors_range.txt");
  ASSERT_EQ(vectors.size(), elements.size());
  const double eps = 84381.448 / 3600.0 * kRad;
  for (size_t i = 0; i < elements.size(); ++i) {
    const double x = Number(vectors[i], "X"), y = Number(vectors[i], "Y"), z = Number(vectors[i], "Z");
    double helio[3] = {x, y * std::cos(eps) - z * std::sin(eps), y * std::sin(eps) + z * std::cos(eps)};
    double refRa = 0, refDec = 0;
    eraC2s(helio, &refRa, &refDec);

    const double jdTdb = Number(elements[i], "JDTDB");
    int y0 = 0, m0 = 0, d0 = 0, uy = 0, um = 0, ud = 0;
    double f0 = 0, uf = 0;
    ASSERT_EQ(eraJd2cal(jdTdb, 0.0, &y0, &m0, &d0, &f0), 0);
    ASSERT_EQ(eraJd2cal(jdTdb - 69.184 / 86400.0, 0.0, &uy, &um, &ud, &uf), 0);
    ELEMENTS_ENTRY el;
    el.source_key = kElementsSourceAsteroid;
    el.epoch_year = static_cast<int16_t>(y0);
    el.epoch_month = static_cast<int16_t>(m0);
    el.epoch_day = static_cast<int16_t>(d0);
    el.e = Number(elements[i], "EC");
    el.i = Number(elements[i], "IN");
    el.N = Number(elements[i], "OM");
    el.w = Number(elements[i], "W");
    el.n = Number(elements[i], "N");
    el.M = Number(elements[i], "MA");
    el.a = Number(elements[i], "A");
    double ra = 0, dec = 0;
    bool ok = false;
    ElementsToRADec(el, uy, um, ud, &ra, &dec, uf * 24.0, 0.0, 0.0, nullptr, &ok);
    ASSERT_TRUE(ok);
    const double sep = eraSeps(ra * kRad, dec * kRad, refRa, refDec) / kRad * 3600.0;
    EXPECT_LT(sep, 0.05) << jdTdb;
  }
}

TEST(CeresRealData, AstrometricPlaceOfHorizons) {
  NORVEX_REQUIRE_SHARED_DATA();
  const auto elements = ReadHorizonsTable("ceres_elements_range.txt");
  const auto places = ReadHorizonsTable("ceres_ephemerides_range.txt");
  ASSERT_EQ(places.size(), elements.size());
  for (size_t i = 0; i < places.size(); ++i) {
    double ra = 0, dec = 0;
    ModelPlace(elements[i], &ra, &dec);
    const double refRa = Number(places[i], "R.A._(ICRF)"), refDec = Number(places[i], "DEC_(ICRF)");
    const double sep = eraSeps(ra * kRad, dec * kRad, refRa * kRad, refDec * kRad) / kRad * 3600.0;
    // Horizons' astrometric places include the light time of half an hour, in which Ceres
    // moves about 12 arcseconds across the sky; the two-body model leaves it out.
    EXPECT_LT(sep, 20.0) << Number(elements[i], "JDTDB");
  }
}

TEST(CeresRealData, MagnitudeOfTheHGSystemAsHorizonsGivesIt) {
  NORVEX_REQUIRE_SHARED_DATA();
  // Horizons' visual magnitude of Ceres from its own r, delta and phase angle with H 3.33 and
  // G 0.12 (the object data of the same reply); it prints three decimals.
  const auto places = ReadHorizonsTable("ceres_ephemerides_range.txt");
  ASSERT_EQ(places.size(), 4u);
  for (const auto& row : places) {
    const double mag = HGMagnitude(3.33, 0.12, Number(row, "r"), Number(row, "delta"),
                                   Number(row, "S-T-O") * kRad);
    EXPECT_NEAR(mag, Number(row, "APmag"), 0.0015) << Number(row, "Date_________JDUT");
  }
}
