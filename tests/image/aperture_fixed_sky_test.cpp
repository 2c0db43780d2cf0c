// The aperture measurement at a sky level given by the caller: for a circle the flux is
// photutils' exact circle of radius sqrt(r² + r + 1/3) less that level times its area, a level of
// 0 included; ellipses and rectangles take the level too instead of reading their ring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "image/aperture_photometry.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

constexpr int kFixedSkyFrame = 64;

// A Gaussian star of sigma 1.8 at (31.7, 33.2) over a flat sky, with a bright neighbour whose
// light falls in the default sky ring (so reading the ring would change the result).
std::vector<uint16_t> FixedSkyFrame(double sky) {
  std::vector<uint16_t> pixels(kFixedSkyFrame * kFixedSkyFrame);
  for (int y = 0; y < kFixedSkyFrame; ++y) {
    for (int x = 0; x < kFixedSkyFrame; ++x) {
      double v = sky;
      const double stars[2][3] = {{31.7, 33.2, 15000}, {44.5, 33.5, 30000}};
      for (const auto& s : stars) {
        const double dx = x + 0.5 - s[0], dy = y + 0.5 - s[1];
        v += s[2] * std::exp(-(dx * dx + dy * dy) / (2 * 1.8 * 1.8));
      }
      pixels[static_cast<size_t>(y) * kFixedSkyFrame + x] = static_cast<uint16_t>(std::lround(v));
    }
  }
  return pixels;
}

TEST(ApertureFixedSky, CircleMatchesPhotutilsAtTheGivenLevelZeroIncluded) {
  testsupport::TempDir dir;
  OBSERVATORY_INFO observatory;
  InitObservatoryInfo(observatory);
  observatory.camera_gain = 1.5;
  for (const double sky : {0.0, 500.0}) {
    const std::vector<uint16_t> pixels = FixedSkyFrame(sky);
    const std::string path = (dir / ("sky" + std::to_string(static_cast<int>(sky)) + ".fits")).string();
    testsupport::WriteBinaryFile(path, testsupport::UnsignedInt16FitsBytes(kFixedSkyFrame, kFixedSkyFrame, pixels));
    for (const double r : {3.0, 5.0}) {
      APERTURE_SETTINGS aperture;
      InitApertureSettings(&aperture);
      aperture.radius1[0] = aperture.radius2[0] = r;
      APERTURE_RESULT result;
      ASSERT_TRUE(MeasureApertureAtSkyLevel(pixels.data(), aperture, observatory, kFixedSkyFrame, kFixedSkyFrame,
                                            31.7, 33.2, sky, &result, 0));
      EXPECT_EQ(result.sky, sky);
      const platform::ChildResult ref = testsupport::RunPythonScript(
          testsupport::FixtureDir() / "image" / "aperture_reference.py",
          {"flux", path, std::to_string(std::sqrt(r * r + r + 1.0 / 3)), "31.2", "32.7", std::to_string(sky)});
      ASSERT_TRUE(ref.Succeeded()) << ref.err << ref.error;
      const double expected = nlohmann::json::parse(ref.out)[0].get<double>();
      EXPECT_NEAR(result.flux, expected, 0.01 * expected) << "sky " << sky << ", radius " << r;
    }
  }
}

TEST(ApertureFixedSky, EllipseAndRectangleTakeTheLevelInsteadOfTheirRing) {
  const std::vector<uint16_t> pixels = FixedSkyFrame(0);
  OBSERVATORY_INFO observatory;
  InitObservatoryInfo(observatory);
  observatory.camera_gain = 1.5;
  for (const int shape : {APERTURE_ELLIPSE, APERTURE_RECTANGLE}) {
    APERTURE_SETTINGS aperture;
    InitApertureSettings(&aperture);
    aperture.shape[0] = shape;
    aperture.radius1[0] = 5;
    aperture.radius2[0] = 4;
    APERTURE_RESULT atZero, at40, ring;
    ASSERT_TRUE(MeasureApertureAtSkyLevel(pixels.data(), aperture, observatory, kFixedSkyFrame, kFixedSkyFrame, 31.7,
                                          33.2, 0, &atZero, 0));
    ASSERT_TRUE(MeasureApertureAtSkyLevel(pixels.data(), aperture, observatory, kFixedSkyFrame, kFixedSkyFrame, 31.7,
                                          33.2, 40, &at40, 0));
    SETTINGS_SKY_BKGND sky;
    InitSkyBkgndSettings(&sky);
    ASSERT_TRUE(MeasureAperture(pixels.data(), aperture, observatory, sky, kFixedSkyFrame, kFixedSkyFrame, 31.7, 33.2,
                                &ring, 0));
    EXPECT_EQ(atZero.sky, 0) << shape;
    EXPECT_EQ(at40.sky, 40) << shape;
    EXPECT_GT(ring.sky, 0) << "the ring holds the neighbour's light";
    EXPECT_NEAR(at40.flux, atZero.flux - 40 * atZero.weight, 1e-6 * atZero.flux) << shape;
    EXPECT_GT(atZero.flux, ring.flux) << shape;
  }
}

}  // namespace
