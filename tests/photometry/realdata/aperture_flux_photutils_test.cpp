// The target aperture's fluxes of real stars against photutils' exact circles: an aperture of
// radius r weighs the pixels whose centres lie between r and r + 1 by a linear ramp, so its area
// is that of the exact circle of radius sqrt(r² + r + 1/3).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "image/aperture_photometry.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

using nlohmann::json;

std::string LightFrame() {
  return (testsupport::SharedDataDir() / "fits" / "2713_Luxembourg_WAO_20181013" /
          "lux-180.000secs.Light.Open.00000015.fit")
      .string();
}

json RunScript(const char* folder, const char* script, const std::vector<std::string>& args) {
  const platform::ChildResult r = testsupport::RunPythonScript(testsupport::FixtureDir() / folder / script, args);
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return r.Succeeded() ? json::parse(r.out) : json::array();
}

// Twenty bright unsaturated stars at sep's centroids (half a pixel on into our convention); the
// sky level is ours, from the same annulus, so only the aperture sums are compared.
TEST(ApertureFluxPhotutils, TwentyStarsAtThreeRadiiWithin1Percent) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ImageHarness h(1024, 1024);
  ASSERT_EQ(h.Load(LightFrame()), IMG_LOAD_OK);
  const json stars = RunScript("photometry", "sep_stars.py", {LightFrame(), "20"});
  ASSERT_EQ(stars.size(), 20u);
  OBSERVATORY_INFO observatory;
  InitObservatoryInfo(observatory);
  observatory.camera_gain = 2.07;
  SETTINGS_SKY_BKGND sky;
  InitSkyBkgndSettings(&sky);
  for (const double r : {3.0, 4.0, 6.0}) {
    APERTURE_SETTINGS aperture;
    InitApertureSettings(&aperture);
    aperture.radius1[0] = aperture.radius2[0] = r;
    std::vector<std::string> args = {"flux", LightFrame(), std::to_string(std::sqrt(r * r + r + 1.0 / 3))};
    std::vector<double> fluxes;
    for (const json& star : stars) {
      const double x = star[0].get<double>(), y = star[1].get<double>();
      APERTURE_RESULT result;
      ASSERT_TRUE(MeasureAperture(h.image().GetPixels(), aperture, observatory, sky, 1024, 1024, x + 0.5, y + 0.5,
                                  &result, 0));
      fluxes.push_back(result.flux);
      for (double v : {x, y, result.sky}) {
        char text[40];
        std::snprintf(text, sizeof text, "%.10g", v);
        args.push_back(text);
      }
    }
    const json reference = RunScript("image", "aperture_reference.py", args);
    ASSERT_EQ(reference.size(), fluxes.size());
    for (size_t i = 0; i < fluxes.size(); ++i) {
      const double expected = reference[i].get<double>();
      EXPECT_NEAR(fluxes[i], expected, 0.01 * expected) << "radius " << r << ", star " << stars[i].dump();
    }
  }
}

}  // namespace
