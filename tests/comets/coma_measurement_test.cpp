// The growth curve of a synthetic coma on the plate-solved sample frame with its catalogue stars,
// measured through the photometry's aperture routine, against photutils' exact circles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "astrometry/star_catalog.h"
#include "comets/coma_measurement.h"
#include "comets/comet_growth_curve.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/demofield_set.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(ComaMeasurementTest, GrowthCurveMatchesExactCirclesOfTheSameArea) {
  platform::MarkMainThread();
  testsupport::RecordingMessageBox alerts;
  testsupport::DemoFieldSet set;
  CImgData& frame = set.Frame(0);
  StarCatalog catalog(nullptr);
  catalog.SetSettings(testsupport::CatalogTestSettings(
      kCatalogKindEDR3, false, (fs::path(NORVEX_TESTS_DIR).parent_path() / "samples" / "catalog" / "gaia_edr3").string()));
  ASSERT_TRUE(catalog.LoadCatalogForImages(set.Images()));
  ASSERT_TRUE(catalog.ReduceStarsForImage(&frame));
  const CatalogStarRefs photometric = catalog.GetPhotometricStars();

  // Surface brightness 4000 / rho counts per pixel out to 60 px round pixel (300, 200).
  const int w = frame.GetWidth(), h = frame.GetHeight();
  const int cx = 300, cy = 200;
  std::vector<uint16_t> comet(frame.GetPixels(), frame.GetPixels() + static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double rho = std::max(0.5, std::hypot(x - cx, y - cy));
      if (rho > 60) continue;
      uint16_t& v = comet[static_cast<size_t>(y) * w + x];
      v = static_cast<uint16_t>(std::min(65535.0, v + std::round(4000.0 / rho)));
    }
  }

  ComaImages images;
  images.context.reference = &frame;
  images.context.indexImage = &frame;
  images.context.catalog = &catalog;
  InitApertureSettings(&images.context.aperture);
  InitObservatoryInfo(images.context.observatory);
  InitSkyBkgndSettings(&images.context.sky);
  images.photometric = &photometric;
  images.starPixels = frame.GetPixels();
  images.cometPixels = comet.data();
  double ra = 0, dec = 0;
  ASSERT_TRUE(frame.PixelCentreToSky(cx + 0.5, cy + 0.5, &ra, &dec));
  ASSERT_TRUE(ComaOriginPixel(frame, ra, dec, &images.centreX, &images.centreY));
  ASSERT_EQ(images.centreX, cx);
  ASSERT_EQ(images.centreY, cy);

  GrowthCurveInputs in;
  in.settings = MakeDefaultCometPhotometrySettings();
  in.settings.coma = 50;
  in.settings.skyMethod = 1;
  in.settings.deltaAU = 0.7;
  in.settings.rAU = 1.2;
  in.arcsecPerPixel = frame.ComputePixelScale();
  in.cometAltitude = 45;
  in.typedSky = 1000;
  CompStarList compStars;
  std::string error;
  const ComaMeasureFn measure = [&](double r, double d, double s, double f, double k) {
    return MeasureComa(images, r, d, s, f, k, &compStars, &error);
  };
  const GrowthCurveResult result = MeasureGrowthCurve(in, measure, nullptr);
  ASSERT_EQ(result.rows.size(), 48u) << error;  // 3 ... 50 px in steps of 1
  EXPECT_FALSE(compStars.empty());

  // The routine weighs the pixels of its edge ramp: the exact circle of the same area has radius
  // sqrt(r^2 + r + 1/3).
  testsupport::TempDir dir;
  testsupport::WriteBinaryFile(dir / "comet.raw", testsupport::LittleEndian16(comet.data(), comet.size()));
  std::vector<std::string> args = {(dir / "comet.raw").string(), std::to_string(w), std::to_string(h),
                                   std::to_string(cx), std::to_string(cy), "1000"};
  for (const COMA_RADIUS_RESULT& row : result.rows) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", std::sqrt(row.radiusPx * row.radiusPx + row.radiusPx + 1.0 / 3.0));
    args.push_back(text);
  }
  const platform::ChildResult py =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "comets" / "coma_flux_reference.py", args);
  ASSERT_TRUE(py.Succeeded()) << py.err << py.error;
  const std::vector<double> flux = testsupport::NumbersOf(py.out);
  ASSERT_EQ(flux.size(), result.rows.size());
  // The catalogue's G = 25 - 2.5 log10(counts).
  double lowest = 1e30, highest = 0;
  for (size_t i = 0; i < flux.size(); ++i) {
    const COMA_RADIUS_RESULT& row = result.rows[i];
    EXPECT_NEAR(row.magnitude, 25.0 - 2.5 * std::log10(flux[i]), 0.02) << "radius " << row.radiusPx;
    if (row.radiusPx >= 5 && row.radiusPx <= 50) {
      lowest = std::min(lowest, row.afrho);
      highest = std::max(highest, row.afrho);
    }
  }
  std::cout << "Afrho over 5-50 px: " << lowest << " to " << highest << " cm (" << 100 * (highest / lowest - 1)
            << " %)\n";

  // A second run on the same images gives the same magnitudes and errors.
  const GrowthCurveResult again = MeasureGrowthCurve(in, measure, nullptr);
  ASSERT_EQ(again.rows.size(), result.rows.size());
  for (size_t i = 0; i < again.rows.size(); ++i) {
    EXPECT_EQ(again.rows[i].magnitude, result.rows[i].magnitude);
    EXPECT_EQ(again.rows[i].magError, result.rows[i].magError);
  }
}

}  // namespace
