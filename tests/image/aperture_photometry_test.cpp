// Circular-aperture photometry and the star test on flat fields and drawn stars.
#include "image/aperture_photometry.h"

#include <gtest/gtest.h>

#include <algorithm>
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

  // A negative zero fixes the sky at 0: the whole flat field counts as signal.
  a.deadZone[0] = -0.0;
  const APERTURE_RESULT zero = Measure(flat, 100, 100, 50.5, 50.5, a);
  EXPECT_EQ(zero.sky, 0);
  EXPECT_EQ(zero.skySigma, 1);
  EXPECT_GT(zero.flux, 1000 * 49);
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

// The signal-to-noise ratio divides by the gain: a gain of 0 or less is refused and gives no SNR,
// while the rest of the measurement stands.
TEST(AperturePhotometry, GainOfZeroOrLessIsRefused) {
  testsupport::StarFieldOptions o;
  o.width = o.height = 100;
  const auto image = testsupport::RenderStarField(o, {{50.5, 50.5, 30000, 1.5}});
  APERTURE_SETTINGS circle;
  InitApertureSettings(&circle);
  APERTURE_SETTINGS ellipse = circle;
  ellipse.shape[0] = APERTURE_ELLIPSE;
  const struct {
    double gain;
    bool accepted;
  } cases[] = {{0.0, false}, {-1.5, false}, {std::nan(""), false}, {2.0, true}};
  for (const auto& c : cases) {
    for (const APERTURE_SETTINGS* a : {&circle, &ellipse}) {
      SCOPED_TRACE(testing::Message() << "gain " << c.gain << ", shape " << a->shape[0]);
      APERTURE_RESULT r;
      EXPECT_EQ(MeasureAperture(image.data(), *a, Observatory(c.gain), Sky(), 100, 100, 50.5, 50.5, &r, 0),
                c.accepted);
      EXPECT_GT(r.flux, 25000);
      EXPECT_NEAR(r.sky, 1000, 5);
      if (!c.accepted) {
        EXPECT_EQ(r.snr, 0);
        EXPECT_EQ(r.snrWithoutPeak, 0);
        EXPECT_EQ(r.snrCopy, 0);
      } else {
        EXPECT_GT(r.snr, 100);
      }
    }
  }
}

// Half-sides 3 and 2 take 49 x 33 grid points of four samples of weight 1/256 each, whatever the
// rotation, on a flat field; a circle of the same record is a different area.
TEST(AperturePhotometry, ShapedApertureWeights) {
  const std::vector<uint16_t> flat(100 * 100, 1000);
  APERTURE_SETTINGS a;
  InitApertureSettings(&a);
  a.radius1[0] = 3;
  a.radius2[0] = 2;
  a.shape[0] = APERTURE_RECTANGLE;
  for (double rotation : {0.0, 30.0, 90.0}) {
    a.rotation[0] = rotation;
    APERTURE_RESULT r;
    MeasureAperture(flat.data(), a, Observatory(1), Sky(), 100, 100, 50.5, 50.5, &r, 0);
    EXPECT_DOUBLE_EQ(r.weight, 6468.0 / 256) << rotation;
    EXPECT_EQ(r.flux, 1);  // no signal on a flat field
    EXPECT_EQ(r.sky, 1000);
  }
  a.rotation[0] = 0;
  a.shape[0] = APERTURE_ELLIPSE;
  APERTURE_RESULT ellipse;
  MeasureAperture(flat.data(), a, Observatory(1), Sky(), 100, 100, 50.5, 50.5, &ellipse, 0);
  EXPECT_NEAR(ellipse.weight, 3.14159 * 3 * 2, 1.0);  // about the ellipse's area, with doubled axes
  a.shape[0] = APERTURE_CIRCLE;
  APERTURE_RESULT circle;
  MeasureAperture(flat.data(), a, Observatory(1), Sky(), 100, 100, 50.5, 50.5, &circle, 0);
  EXPECT_GT(circle.weight, 35);  // radius 3 and the edge ramp
  // An aperture at the corner is mostly off the image.
  a.shape[0] = APERTURE_RECTANGLE;
  APERTURE_RESULT corner;
  MeasureAperture(flat.data(), a, Observatory(1), Sky(), 100, 100, 0.0, 0.0, &corner, 0);
  EXPECT_EQ(corner.flux, 1);
  EXPECT_NEAR(corner.weight, 6468.0 / 256 / 4, 1.0);
}

// A sample of a shaped aperture takes the pixel that contains it: a small square centred on the
// middle of a bright pixel holds all of that pixel's excess and nothing of its neighbours'.
TEST(AperturePhotometry, ShapedApertureSamplesTheContainingPixel) {
  std::vector<uint16_t> image(60 * 60, 100);
  image[40 * 60 + 30] = 10100;
  APERTURE_SETTINGS a;
  InitApertureSettings(&a);
  a.radius1[0] = a.radius2[0] = 0.4375;
  a.shape[0] = APERTURE_RECTANGLE;
  APERTURE_RESULT r;
  MeasureAperture(image.data(), a, Observatory(1), Sky(), 60, 60, 30.5, 40.5, &r, 0);
  EXPECT_EQ(r.sky, 100);
  EXPECT_DOUBLE_EQ(r.weight, 1.0);  // 8 x 8 grid points, four samples of 1/256 each
  EXPECT_DOUBLE_EQ(r.flux, 10000);
}

TEST(AperturePhotometry, PeakAboveLevelCountsTheFlatTop) {
  // Peak 1000 over background 100: the level is 973.
  const struct {
    std::vector<uint16_t> box;  // 3 x 3 round (1, 1)
    bool above;
  } cases[] = {
      {{973, 973, 973, 973, 0, 0, 0, 0, 0}, true},
      {{973, 973, 973, 972, 0, 0, 0, 0, 0}, false},
      {{1000, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {{1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPeakAboveLevel(c.box.data(), 3, 3, 1, 1, 1000, 100), c.above) << testing::PrintToString(c.box);
  }
  // Pixels outside the image do not count: a one-row image has only three.
  const std::vector<uint16_t> row(3, 1000);
  EXPECT_FALSE(IsPeakAboveLevel(row.data(), 3, 1, 1, 0, 1000, 100));
}

}  // namespace

namespace {

// A noise-free trail of total flux `flux` on a sky of 1000: Gaussian points (sigma 1.3) spread
// evenly along (dx, dy) round (x, y), each integrated over its pixel by 4 x 4 samples.
std::vector<uint16_t> Trail(int w, int h, double x, double y, double dx, double dy, double flux) {
  std::vector<double> image(static_cast<size_t>(w) * h, 1000.0);
  const int points = 60;
  const double sigma = 1.3, norm = flux / points / (2 * M_PI * sigma * sigma) / 16;
  for (int p = 0; p < points; ++p) {
    const double t = (p + 0.5) / points - 0.5, px = x + t * dx, py = y + t * dy;
    for (int j = std::max(0, int(py) - 8); j < std::min(h, int(py) + 9); ++j) {
      for (int i = std::max(0, int(px) - 8); i < std::min(w, int(px) + 9); ++i) {
        for (int s = 0; s < 16; ++s) {
          const double u = i + (s % 4 + 0.5) / 4 - px, v = j + (s / 4 + 0.5) / 4 - py;
          image[static_cast<size_t>(j) * w + i] += norm * std::exp(-(u * u + v * v) / (2 * sigma * sigma));
        }
      }
    }
  }
  std::vector<uint16_t> out(image.size());
  for (size_t k = 0; k < image.size(); ++k) out[k] = static_cast<uint16_t>(std::lround(image[k]));
  return out;
}

}  // namespace

// The aperture swept along a trail keeps the share of a trail's light that the circle keeps of a
// point's; without a trail it is the circle itself; ellipses are measured as they are.
TEST(AperturePhotometry, TrailedApertureKeepsTheLightOfTheTrail) {
  APERTURE_SETTINGS a;
  InitApertureSettings(&a);
  const OBSERVATORY_INFO observatory = Observatory(1.0);
  const int w = 96, h = 96;
  const std::vector<uint16_t> point = Trail(w, h, 48.2, 47.7, 0, 0, 20000);
  const APERTURE_RESULT circle = Measure(point, w, h, 48.2, 47.7, a);
  APERTURE_RESULT same{};
  MeasureTrailedAperture(point.data(), a, observatory, Sky(), w, h, 48.2, 47.7, 0, 0, &same, 0);
  EXPECT_EQ(same.flux, circle.flux);
  EXPECT_EQ(same.sky, circle.sky);
  EXPECT_EQ(same.weight, circle.weight);

  // 24 pixels along a slant: the circle alone keeps about a third, the swept aperture as much as
  // of the point (within 0.05 mag), with the sky ring clear of the trail.
  const double dx = 22.0, dy = -9.4;
  const std::vector<uint16_t> trail = Trail(w, h, 48.2, 47.7, dx, dy, 20000);
  APERTURE_RESULT swept{};
  ASSERT_TRUE(MeasureTrailedAperture(trail.data(), a, observatory, Sky(), w, h, 48.2, 47.7, dx, dy, &swept, 0));
  EXPECT_NEAR(2.5 * std::log10(circle.flux / swept.flux), 0.0, 0.05);
  EXPECT_NEAR(swept.sky, 1000, 0.5);
  EXPECT_LT(Measure(trail, w, h, 48.2, 47.7, a).flux, 0.6 * swept.flux);

  a.shape[0] = APERTURE_ELLIPSE;
  a.radius2[0] = a.radius1[0];
  APERTURE_RESULT ellipse{}, plain{};
  MeasureTrailedAperture(trail.data(), a, observatory, Sky(), w, h, 48.2, 47.7, dx, dy, &ellipse, 0);
  MeasureAperture(trail.data(), a, observatory, Sky(), w, h, 48.2, 47.7, &plain, 0);
  EXPECT_EQ(ellipse.flux, plain.flux);
}
