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
#include "comets/comet_photometry_run.h"
#include "comets/focas_report.h"
#include "comets/synthetic_coma.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/demofield_set.h"
#include "support/star_field.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// The sample frame with its catalogue and a synthetic coma, built once for the suite:
// surface brightness 4000 / rho counts per pixel out to 60 px round pixel (300, 200).
class ComaMeasurementTest : public ::testing::Test {
 protected:
  static constexpr int cx = 300, cy = 200;

  static void SetUpTestSuite() {
    platform::MarkMainThread();
    set_ = new testsupport::DemoFieldSet;
    catalog_ = testsupport::LoadSampleCatalog(*set_).release();
    ASSERT_NE(catalog_, nullptr);
    CImgData& frame = set_->Frame(0);
    photometric_ = new CatalogStarRefs(catalog_->GetPhotometricStars());
    const int w = frame.GetWidth(), h = frame.GetHeight();
    comet_ = new std::vector<uint16_t>(frame.GetPixels(), frame.GetPixels() + static_cast<size_t>(w) * h);
    testsupport::AddSyntheticComa(comet_->data(), w, h, cx, cy);
  }
  static void TearDownTestSuite() {
    delete comet_;
    delete photometric_;
    delete catalog_;
    delete set_;
  }

  ComaImages Images() const {
    CImgData& frame = set_->Frame(0);
    ComaImages images;
    images.context.reference = &frame;
    images.context.indexImage = &frame;
    images.context.catalog = catalog_;
    InitApertureSettings(&images.context.aperture);
    InitObservatoryInfo(images.context.observatory);
    InitSkyBkgndSettings(&images.context.sky);
    images.photometric = photometric_;
    images.starPixels = frame.GetPixels();
    images.cometPixels = comet_->data();
    images.centreX = cx;
    images.centreY = cy;
    return images;
  }

  GrowthCurveInputs Growth(double coma) const {
    GrowthCurveInputs in;
    in.settings = MakeDefaultCometPhotometrySettings();
    in.settings.coma = coma;
    in.settings.skyMethod = 1;
    in.settings.deltaAU = 0.7;
    in.settings.rAU = 1.2;
    in.arcsecPerPixel = set_->Frame(0).ComputePixelScale();
    in.cometAltitude = 45;
    in.typedSky = 1000;
    return in;
  }

  testsupport::RecordingMessageBox alerts_;
  static inline testsupport::DemoFieldSet* set_ = nullptr;
  static inline StarCatalog* catalog_ = nullptr;
  static inline CatalogStarRefs* photometric_ = nullptr;
  static inline std::vector<uint16_t>* comet_ = nullptr;
};

TEST_F(ComaMeasurementTest, GrowthCurveMatchesExactCirclesOfTheSameArea) {
  CImgData& frame = set_->Frame(0);
  const int w = frame.GetWidth(), h = frame.GetHeight();
  const std::vector<uint16_t>& comet = *comet_;
  ComaImages images = Images();
  double ra = 0, dec = 0;
  ASSERT_TRUE(frame.PixelCentreToSky(cx + 0.5, cy + 0.5, &ra, &dec));
  ASSERT_TRUE(ComaOriginPixel(frame, ra, dec, &images.centreX, &images.centreY));
  ASSERT_EQ(images.centreX, cx);
  ASSERT_EQ(images.centreY, cy);

  const GrowthCurveInputs in = Growth(50);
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
  const std::vector<double> reference =
      testsupport::PhotutilsComaMagnitudes(comet, w, h, cx, cy, 1000, result.rows, &error);
  ASSERT_EQ(reference.size(), result.rows.size()) << error;
  double lowest = 1e30, highest = 0;
  for (size_t i = 0; i < reference.size(); ++i) {
    const COMA_RADIUS_RESULT& row = result.rows[i];
    EXPECT_NEAR(row.magnitude, reference[i], 0.02) << "radius " << row.radiusPx;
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

TEST_F(ComaMeasurementTest, RunWritesTheResultsFile) {
  testsupport::ScopedAppData appData;
  CometRunInputs in;
  in.images = Images();
  in.growth = Growth(20);
  in.icq = MakeDefaultCometICQSettings();
  in.icqLine.cometName = "C/2020 F3";
  in.report.cometName = "C/2020 F3";
  in.report.observatoryCode = "J70";
  in.zeroPoint = 25;
  in.backgroundMedian = 1000;
  in.compStarMagnitude = [](const COMP_STAR& star) { return static_cast<double>(star.star.magnitude); };
  CometRunOutcome out = RunCometPhotometry(in, nullptr);
  ASSERT_TRUE(out.checkMeasured);
  ASSERT_TRUE(out.written);
  EXPECT_TRUE(out.messages.empty());
  ASSERT_EQ(out.growth.rows.size(), 35u);  // 3 ... 20 px in steps of 0.5
  EXPECT_GT(out.compStarMag, 10.0);
  const std::string text = testsupport::ReadBinaryFile(GetFocasResultsPath());
  EXPECT_TRUE(text.starts_with("C/2020 F3\r\nICQ line:\r\n"));
  EXPECT_NE(text.find("\r\n   2020F3  "), std::string::npos);
  // FC = 25 - 2.5 log10(1000) = 17.5.
  EXPECT_NE(text.find("  17.5  J70\r\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(FormatFocasReport([&] {
    FocasReport only;
    only.growth = out.growth.rows;
    return only;
  }()).substr(FormatFocasReport(FocasReport{}).size())));

  // The 10,000 km circle: radius AP / 2 px, its Afrho equal to the growth curve's Afrho at 10,000 km
  // for the same magnitude.
  const double p = in.growth.arcsecPerPixel;
  const double radius = AfrhoApertureOf10000Km(p, 0.7) / (2 * p);
  std::string error;
  const ComaMeasurement tenK = MeasureComa(in.images, radius, 2, 9, -1, 0, nullptr, &error);
  ASSERT_TRUE(tenK.ok) << error;
  const FocasAfrhoRow row = MakeFocasAfrhoRow(p, 0.7, 1.2, -27.09, true, {tenK.magnitude, tenK.magError});
  char expected[64];
  std::snprintf(expected, sizeof expected, "%6.0f %5.0f  %5.3f  J70\r\n", row.afrho, row.afrhoError, row.logAfrho);
  EXPECT_NE(text.find(expected), std::string::npos) << expected << text;

  // A coma radius below 3 px measures no radius and still writes the report with an empty table.
  in.growth = Growth(2);
  out = RunCometPhotometry(in, nullptr);
  ASSERT_TRUE(out.written);
  EXPECT_TRUE(out.growth.rows.empty());
  EXPECT_TRUE(testsupport::ReadBinaryFile(GetFocasResultsPath())
                  .ends_with("----------+----------------+-----------+-----------+--------+------------+--------+------\r\n"));
}

}  // namespace

namespace {

// Three comparison stars of widths 1.0, 1.5 and 2.0 px on a noiseless sky at 2"/px: the median
// width's FWHM. The stars are integrated over their pixels, which adds a pixel's variance 1/12 to
// sigma^2, so the fit sees sqrt(1.5^2 + 1/12) px. No star gives 0.
TEST(MedianStarFWHMTest, MedianOfTheFittedWidthsInArcsec) {
  testsupport::StarFieldOptions o;
  o.width = o.height = 200;
  o.noise = 0;
  const std::vector<uint16_t> field =
      testsupport::RenderStarField(o, {{40.5, 40.5, 40000, 1.0}, {100.5, 100.5, 40000, 2.0}, {160.5, 60.5, 40000, 1.5}});
  CompStarList stars(3);
  stars[0].px = 40, stars[0].py = 40;
  stars[1].px = 100, stars[1].py = 100;
  stars[2].px = 160, stars[2].py = 60;
  EXPECT_NEAR(MedianStarFWHM(stars, field.data(), 200, 200, 1000, 2.0), 2.35482 * std::sqrt(2.25 + 1.0 / 12) * 2.0,
              0.05);
  EXPECT_EQ(MedianStarFWHM({}, field.data(), 200, 200, 1000, 2.0), 0);
}

}  // namespace
