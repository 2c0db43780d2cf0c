// Circular-aperture photometry and the star test on flat fields and drawn stars.
#include "image/aperture_photometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "support/star_field.h"

namespace {

OBSERVATORY_INFO Observatory(double gain) {
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  info.camera_gain = gain;
  return info;
}

SETTINGS_SKY_BKGND Sky() {
  SETTINGS_SKY_BKGND sky;
  InitSkyBkgndSettings(&sky);
  return sky;
}

APERTURE_RESULT Measure(const std::vector<uint16_t>& pixels, int w, int h, double x, double y,
                        const APERTURE_SETTINGS& aperture, double gain = 1.0) {
  APERTURE_RESULT r;
  MeasureCircularAperture(pixels.data(), aperture, Observatory(gain), Sky(), w, h, x, y, &r, 0);
  return r;
}

TEST(AperturePhotometry, DefaultsOfTheRecords) {
  APERTURE_SETTINGS a;
  InitApertureSettingsWide(&a);
  EXPECT_EQ(a.radius1[1], 10);
  EXPECT_EQ(a.radius2[0], 10);
  EXPECT_EQ(a.deadZone[0], 2);
  EXPECT_EQ(a.skyAnnulus[1], 9);
  EXPECT_EQ(a.shape[1], APERTURE_CIRCLE);
  EXPECT_EQ(a.sameAperture, 1);
  InitApertureSettingsSmall(&a);
  EXPECT_EQ(a.radius1[0], 3);
  const SETTINGS_SKY_BKGND sky = Sky();
  const uint8_t expected[16] = {1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&sky, expected, 16), 0);
}

TEST(AperturePhotometry, FlatFieldHasNoSignal) {
  const std::vector<uint16_t> flat(100 * 100, 1000);
  APERTURE_SETTINGS a;
  InitApertureSettings(&a);
  const APERTURE_RESULT r = Measure(flat, 100, 100, 50.5, 50.5, a, 2.0);
  EXPECT_EQ(r.sky, 1000);
  EXPECT_EQ(r.skySigma, 0);
  EXPECT_EQ(r.flux, 1);
  EXPECT_NEAR(r.snr, std::sqrt(2.0), 1e-12);
}

TEST(AperturePhotometry, NegativeDeadZoneFixesTheSky) {
  const std::vector<uint16_t> flat(100 * 100, 1000);
  APERTURE_SETTINGS a;
  InitApertureSettings(&a);
  a.deadZone[0] = -250;
  const APERTURE_RESULT r = Measure(flat, 100, 100, 50.5, 50.5, a);
  EXPECT_EQ(r.sky, 250);
  EXPECT_EQ(r.skyMedian, 250);
  EXPECT_EQ(r.skyMean, 250);
  EXPECT_EQ(r.skySigma, 1);
  EXPECT_GT(r.flux, 750 * 49);  // 750 over an aperture of about 50 pixels
}

TEST(AperturePhotometry, ApertureMostlyOffTheImageIsUnusable) {
  testsupport::StarFieldOptions o;
  o.width = o.height = 100;
  const auto image = testsupport::RenderStarField(o, {{1.0, 1.0, 50000, 1.5}});
  APERTURE_SETTINGS a;
  InitApertureSettings(&a);
  EXPECT_EQ(Measure(image, 100, 100, 0.2, 0.2, a).flux, 1);
}

// A star centred on the middle of pixel (50, 40): the aperture at its true position in the
// pixel-centre convention holds more light than one moved by a pixel in any direction.
TEST(AperturePhotometry, AperturePositionUsesPixelCentres) {
  testsupport::StarFieldOptions o;
  o.width = o.height = 100;
  o.sky = 100;
  o.noise = 0;
  const auto image = testsupport::RenderStarField(o, {{50.5, 40.5, 20000, 1.0}});
  APERTURE_SETTINGS a;
  InitApertureSettings(&a);
  a.radius1[0] = a.radius2[0] = 2;
  const double centred = Measure(image, 100, 100, 50.5, 40.5, a).flux;
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}, std::pair{-1, -1}}) {
    EXPECT_LT(Measure(image, 100, 100, 50.5 + dx, 40.5 + dy, a).flux, centred * 0.95) << dx << "," << dy;
  }
  InitApertureSettingsWide(&a);
  EXPECT_NEAR(Measure(image, 100, 100, 50.5, 40.5, a).flux, 20000, 20);
}

TEST(AperturePhotometry, StarTestRejectsHotPixelsAndKeepsStars) {
  testsupport::StarFieldOptions o;
  o.width = o.height = 120;
  auto image = testsupport::RenderStarField(o, {{80.5, 60.5, 30000, 1.5}});
  image[30 * 120 + 30] = 6000;
  APERTURE_SETTINGS a;
  InitApertureSettingsSmall(&a);
  const APERTURE_RESULT hot = Measure(image, 120, 120, 30.5, 30.5, a);
  EXPECT_LT(hot.snrWithoutPeak, 0.4 * hot.snr);
  EXPECT_TRUE(FailsStarTest(image.data(), 120, 120, hot, true));
  const APERTURE_RESULT star = Measure(image, 120, 120, 80.5, 60.5, a);
  EXPECT_EQ(star.peakX, 80);
  EXPECT_EQ(star.peakY, 60);
  EXPECT_FALSE(FailsStarTest(image.data(), 120, 120, star, true));
  // Sky noise alone has no second bright pixel.
  const APERTURE_RESULT empty = Measure(image, 120, 120, 20.5, 90.5, a);
  EXPECT_TRUE(FailsStarTest(image.data(), 120, 120, empty, false));
}

}  // namespace
