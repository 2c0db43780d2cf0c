// The zero point of a plate-solved star field from the catalogue's photometric stars: each star
// is found near its predicted place and measured, and the catalogue's G magnitudes give back the
// field's zero point.
#include "astrometry/catalog_zero_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astrometry/catalog_bands.h"
#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "image/img_data.h"
#include "support/image_harness.h"
#include "support/star_field.h"

namespace {

constexpr int kZpWidth = 320, kZpHeight = 240;

TEST(CatalogZeroPoint, PhotometricStarsGiveTheFieldsZeroPoint) {
  testsupport::ImageHarness harness(kZpWidth, kZpHeight);
  CImgData& image = harness.image();
  WCS_SOLUTION wcs;
  WcsClear(&wcs);
  wcs.kind = WCS_KIND_LINEAR;
  wcs.CRPIX1 = kZpWidth / 2 + 1;
  wcs.CRPIX2 = kZpHeight / 2 + 1;
  wcs.CRVAL1 = 210;
  wcs.CRVAL2 = -15;
  wcs.CD1_1 = -1.3 / 3600;
  wcs.CD2_2 = 1.3 / 3600;
  WcsInvertCD(&wcs);
  image.SetSize(kZpWidth, kZpHeight);
  image.CopyWCS(wcs);
  image.SetWCSValid(true);

  // 35 stars with G = 12.000, 12.125, ...; flux 10^(-0.4 (G - 22.5)); the catalogue places each at
  // the sky position of its pixel (pixel-centre convention), a quarter pixel off on purpose.
  constexpr double kZeroPoint = 22.5;
  StarCatalog catalog(nullptr);
  std::vector<testsupport::SyntheticStar> stars;
  for (int i = 0; i < 35; ++i) {
    const double g = 12.0 + 0.125 * i;
    const double x = 25.3 + 45.0 * (i % 7), y = 22.6 + 45.0 * (i / 7);
    stars.push_back({x, y, std::pow(10.0, -0.4 * (g - kZeroPoint)), 1.0});
    double ra = 0, dec = 0;
    ASSERT_TRUE(image.PixelCentreToSky(x + 0.25, y - 0.25, &ra, &dec));
    double bands[11] = {};
    bands[8] = g;
    catalog.AddStar(0, kCatalogKindEDR3, ra, dec, 9, 20, g, bands);
  }
  SETTINGS_STARCATALOG settings;
  InitStarCatalogSettings(&settings);
  settings.kind = kCatalogKindEDR3;
  settings.keepBrightest = 0;
  settings.minCountCheckOff = 1;
  catalog.SetSettings(settings);
  ASSERT_TRUE(catalog.ReduceStarsForImage(&image));
  ASSERT_EQ(catalog.GetPhotometricStars().size(), 35u);
  testsupport::StarFieldOptions options;
  options.width = kZpWidth;
  options.height = kZpHeight;
  options.sky = 900;
  options.noise = 6;
  const std::vector<uint16_t> pixels = testsupport::RenderStarField(options, stars);
  std::copy(pixels.begin(), pixels.end(), harness.context().GetHostBuffer());
  image.SetPixels(harness.context().GetHostBuffer());

  const int band = CatalogBandCodeForIndex(kCatalogKindEDR3, 0, true);
  double zp = 0, scatter = -1;
  std::string error;
  ASSERT_TRUE(ComputeCatalogZeroPoint(&image, &catalog, band, 2, &zp, &scatter, &error)) << error;
  EXPECT_NEAR(zp, kZeroPoint, 0.02);
  EXPECT_LT(scatter, 0.02 * 0.02);
  // The same stars in the same order on every call.
  double again = 0;
  ASSERT_TRUE(ComputeCatalogZeroPoint(&image, &catalog, band, 2, &again, &scatter, &error));
  EXPECT_EQ(again, zp);

  StarCatalog empty(nullptr);
  EXPECT_FALSE(ComputeCatalogZeroPoint(&image, &empty, band, 2, &zp, &scatter, &error));
  EXPECT_EQ(error, "Star catalog not loaded");
  EXPECT_FALSE(ComputeCatalogZeroPoint(&image, nullptr, band, 2, &zp, &scatter, &error));
  EXPECT_EQ(error, "Star catalog not loaded");
}

}  // namespace
