// The real observatory-code page: its count, known entries, and every geodetic place against
// ERFA's geocentric-to-geodetic conversion on the same ellipsoid.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <erfa.h>

#include "orbits/obs_codes.h"
#include "support/test_paths.h"

namespace {

// The tests load the saved page into a list and check it from two sides. One looks up single codes
// and compares their fields with the page's values, and the other recomputes latitude and height
// for each entry that has parallax constants. Both start from LoadObsCodes, which has to succeed
// before the list is used.
std::string ObsCodesPage() { return (testsupport::SharedDataDir() / "obscodes" / "ObsCodes.html").string(); }

TEST(ObsCodesRealData, PageGivesEveryObservatory) {
  NORVEX_REQUIRE_SHARED_DATA();
  ObsCodeList list;
  ASSERT_TRUE(LoadObsCodes(ObsCodesPage(), &list));
  EXPECT_EQ(list.size(), 2662u);
  EXPECT_EQ(CountObsCodes(ObsCodesPage()), 2662);

  const OBS_CODE_ENTRY* g96 = FindObsCode(list, "G96");
  ASSERT_NE(g96, nullptr);
  EXPECT_EQ(g96->name, "Mt. Lemmon Survey");
  // East longitudes above 180 become negative: 249.21128 - 360 = -110.78872. Meudon's 2.231 below
  // stays as it is.
  EXPECT_DOUBLE_EQ(g96->longitude, -110.78872);  // 249.21128 east
  EXPECT_DOUBLE_EQ(g96->rho_cos_phi, 0.845107);
  EXPECT_DOUBLE_EQ(g96->rho_sin_phi, 0.533611);

  const OBS_CODE_ENTRY* meudon = FindObsCode(list, "005");
  ASSERT_NE(meudon, nullptr);
  EXPECT_EQ(meudon->name, "Meudon");
  EXPECT_DOUBLE_EQ(meudon->longitude, 2.231);
  EXPECT_DOUBLE_EQ(meudon->rho_cos_phi, 0.659891);
  EXPECT_DOUBLE_EQ(meudon->rho_sin_phi, 0.748875);

  const OBS_CODE_ENTRY* wise = FindObsCode(list, "C51");
  ASSERT_NE(wise, nullptr);
  EXPECT_EQ(wise->name, "WISE");
  // An entry without a ground place keeps latitude and height at zero.
  EXPECT_EQ(wise->latitude, 0.0);
  EXPECT_EQ(wise->height, 0.0);

  // Codes match by case, so g96 does not find G96.
  EXPECT_EQ(FindObsCode(list, "g96"), nullptr);
  EXPECT_EQ(FindObsCode(list, "Code"), nullptr);
}

TEST(ObsCodesRealData, GeodeticPlacesAgreeWithErfa) {
  NORVEX_REQUIRE_SHARED_DATA();
  ObsCodeList list;
  ASSERT_TRUE(LoadObsCodes(ObsCodesPage(), &list));
  const double a = kObsCodeEarthRadius;
  const double f = 1.0 - kObsCodePolarRatio;
  int compared = 0;
  for (const auto& entry : list) {
    // Without parallax constants there is no point on the ground to convert.
    if (entry.rho_cos_phi == 0.0 && entry.rho_sin_phi == 0.0) continue;
    // The point is laid on the zero meridian. The ellipsoid is symmetric about its axis, so
    // longitude changes neither latitude nor height.
    double xyz[3] = {entry.rho_cos_phi * a, 0.0, entry.rho_sin_phi * a};
    double elong = 0, phi = 0, height = 0;
    ASSERT_EQ(eraGc2gde(a, f, xyz, &elong, &phi, &height), 0) << entry.code;
    EXPECT_NEAR(entry.latitude, phi * 180.0 / std::numbers::pi, 1e-9) << entry.code;
    EXPECT_NEAR(entry.height, height, 1e-3) << entry.code;
    ++compared;
  }
  // Guards against a loop that skips nearly everything and so passes without comparing.
  EXPECT_GT(compared, 2500);
}

}  // namespace
