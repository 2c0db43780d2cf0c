// Circular-aperture fluxes of stars on a real frame against photutils' exact circular apertures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "image/aperture_photometry.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

using nlohmann::json;

// A 1024 x 1024 unbinned 180 s frame of a field with a main-belt asteroid.
std::string Frame() {
  return (testsupport::SharedDataDir() / "fits" / "2713_Luxembourg_WAO_20181013" /
          "lux-180.000secs.Light.Open.00000015.fit")
      .string();
}

json RunReference(const std::vector<std::string>& args) {
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "image" / "aperture_reference.py", args);
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return r.Succeeded() ? json::parse(r.out) : json::array();
}

// Our aperture weighs the pixels whose centres lie between r and r + 1 by a linear ramp, so its
// area matches the exact circle of radius r + 0.5. Centres come from photutils (pixel centres at
// integers) and move by half a pixel into ours (pixel i spans [i, i + 1)). An aperture one pixel
// off the star loses 4 to 9 % of the flux at these radii.
TEST(AperturePhotutils, CircularFluxesOfRealStarsAgreeWithin1Percent) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ImageHarness h(1024, 1024);
  ASSERT_EQ(h.Load(Frame()), IMG_LOAD_OK);
  const json stars = RunReference({"find", Frame(), "8"});
  ASSERT_GE(stars.size(), 6u);

  OBSERVATORY_INFO observatory;
  InitObservatoryInfo(observatory);
  observatory.camera_gain = 2.07;
  SETTINGS_SKY_BKGND sky;
  InitSkyBkgndSettings(&sky);
  for (const double radius : {3.0, 4.0}) {
    APERTURE_SETTINGS aperture;
    InitApertureSettings(&aperture);
    aperture.radius1[0] = aperture.radius2[0] = radius;
    std::vector<std::string> args = {"flux", Frame(), std::to_string(radius + 0.5)};
    std::vector<double> fluxes;
    for (const json& star : stars) {
      const double x = star[0].get<double>(), y = star[1].get<double>();
      APERTURE_RESULT r;
      ASSERT_TRUE(MeasureCircularAperture(h.image().GetPixels(), aperture, observatory, sky, 1024, 1024, x + 0.5,
                                          y + 0.5, &r, 0));
      fluxes.push_back(r.flux);
      for (double v : {x, y, r.sky}) args.push_back(std::to_string(v));
    }
    const json reference = RunReference(args);
    ASSERT_EQ(reference.size(), fluxes.size());
    for (size_t i = 0; i < fluxes.size(); ++i) {
      const double expected = reference[i].get<double>();
      EXPECT_NEAR(fluxes[i], expected, 0.01 * expected) << "radius " << radius << ", star " << stars[i].dump();
    }
  }
}

}  // namespace
