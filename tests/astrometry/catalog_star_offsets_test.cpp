// Catalogue stars measured on a drawn field with a known plate solution.
#include "astrometry/catalog_star_offsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "image/img_data.h"
#include "support/star_field.h"

namespace {

constexpr int kW = 120, kH = 100;
constexpr double kScale = 1.0 / 3600;  // one arcsecond per pixel

WCS_SOLUTION Solution() {
  WCS_SOLUTION wcs;
  WcsClear(&wcs);
  wcs.kind = WCS_KIND_LINEAR;
  wcs.CRPIX1 = 60;
  wcs.CRPIX2 = 50;
  wcs.CRVAL1 = 0.01;  // the field straddles RA 0
  wcs.CRVAL2 = 20;
  wcs.CD1_1 = -kScale;
  wcs.CD2_2 = kScale;
  WcsInvertCD(&wcs);
  return wcs;
}

// The catalogue star of the pixel position (x, y) under the solution.
REF_STAR_ENTRY StarAt(const WCS_SOLUTION& wcs, double x, double y) {
  const auto sky = WcsPixelToSky(wcs, x, y);
  return {sky[0], sky[1], 0};
}

class CatalogStarOffsetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_.SetSize(kW, kH);
    testsupport::StarFieldOptions o;
    o.width = kW;
    o.height = kH;
    o.noise = 0;
    // Stars drawn 1.25 px right and 0.5 px up of where the catalogue puts them.
    pixels_ = testsupport::RenderStarField(
        o, {{40.0 + 1.25, 30.0 - 0.5, 40000, 1.4}, {80.0 + 1.25, 70.0 - 0.5, 40000, 1.4}});
  }
  CImgData image_;
  WCS_SOLUTION wcs_ = Solution();
  std::vector<uint16_t> pixels_;
};

TEST_F(CatalogStarOffsetsTest, PixelOffsetsArePredictedLessMeasured) {
  ValueList dx, dy;
  for (const auto& [x, y] : {std::pair{40.0, 30.0}, std::pair{80.0, 70.0}}) {
    const REF_STAR_ENTRY star = StarAt(wcs_, x, y);
    MeasureCatalogStarPixelOffsets(image_, pixels_.data(), wcs_, &star, 5, 1100, &dx, &dy);
  }
  ASSERT_EQ(dx.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(dx[i], -1.25, 0.05);
    EXPECT_NEAR(dy[i], 0.5, 0.05);
  }
  // No star, or a catalogue position off the image: nothing appended.
  MeasureCatalogStarPixelOffsets(image_, pixels_.data(), wcs_, nullptr, 5, 1100, &dx, &dy);
  const REF_STAR_ENTRY empty = StarAt(wcs_, -20, 20);
  MeasureCatalogStarPixelOffsets(image_, pixels_.data(), wcs_, &empty, 5, 1100, &dx, &dy);
  EXPECT_EQ(dx.size(), 2u);
  EXPECT_NEAR(ListRms(dx), 1.25, 0.05);
}

// The sky offsets near RA 0 stay small: the measured star lies on the other side of RA 0 from
// the catalogue position.
TEST_F(CatalogStarOffsetsTest, SkyOffsetsAcrossRaZero) {
  REF_STAR_ENTRY star = StarAt(wcs_, 40, 30);
  ASSERT_LT(star.ra, 0.02);
  ValueList dra, ddec, distance;
  MeasureCatalogStarSkyOffsets(image_, pixels_.data(), wcs_, &star, 5, &dra, 1100, 0, 0, &ddec, &distance);
  ASSERT_EQ(dra.size(), 1u);
  const auto measured = WcsPixelToSky(wcs_, 41.25, 29.5);
  EXPECT_NEAR(dra[0], std::remainder(star.ra - measured[0], 360.0), 0.05 * kScale);
  EXPECT_NEAR(ddec[0], star.dec - measured[1], 0.05 * kScale);
  EXPECT_NEAR(distance[0], std::hypot(dra[0], ddec[0]), 1e-12);
  EXPECT_LT(distance[0], 2 * kScale);
  EXPECT_EQ(star.measuredDistance, distance[0]);

  REF_STAR_ENTRY empty = StarAt(wcs_, -20, 20);
  empty.measuredDistance = 1;
  MeasureCatalogStarSkyOffsets(image_, pixels_.data(), wcs_, &empty, 5, &dra, 1100, 0, 0, &ddec, &distance);
  EXPECT_EQ(empty.measuredDistance, kRefStarNotMeasured);
  EXPECT_EQ(dra.size(), 1u);
}

TEST_F(CatalogStarOffsetsTest, RefinedPositionOfACatalogueStar) {
  const REF_STAR_ENTRY star = StarAt(wcs_, 80, 70);
  double x = -1, y = -1;
  ASSERT_TRUE(RefineCatalogStarPosition(image_, &star, 5, pixels_.data(), &x, &y, 1100, wcs_));
  EXPECT_NEAR(x, 81.25, 0.05);
  EXPECT_NEAR(y, 69.5, 0.05);
  EXPECT_FALSE(RefineCatalogStarPosition(image_, nullptr, 5, pixels_.data(), &x, &y, 1100, wcs_));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

}  // namespace
