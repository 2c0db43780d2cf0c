// Geometry of an image from its plate solution, checked against sky positions from wcslib and
// separations and position angles from ERFA.
#include <erfa.h>
#include <gtest/gtest.h>
#include <wcslib/wcs.h>
#include <wcslib/wcshdr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "image/img_data.h"
#include "support/angles.h"
#include "support/fits_bytes.h"

namespace {

using testsupport::kDeg;

constexpr int kGeoW = 1024, kGeoH = 768;

WCS_SOLUTION Linear(double crval1, double crval2, double scaleArcsec, double rotationDeg, bool flipped) {
  WCS_SOLUTION w;
  WcsClear(&w);
  w.kind = WCS_KIND_LINEAR;
  w.CRPIX1 = 512.5;
  w.CRPIX2 = 384.5;
  w.CRVAL1 = crval1;
  w.CRVAL2 = crval2;
  const double s = scaleArcsec / 3600.0, r = rotationDeg * kDeg, flip = flipped ? -1.0 : 1.0;
  w.CD1_1 = -s * std::cos(r) * flip;
  w.CD1_2 = s * std::sin(r);
  w.CD2_1 = s * std::sin(r) * flip;
  w.CD2_2 = s * std::cos(r);
  WcsInvertCD(&w);
  return w;
}

void SolveImage(CImgData* image, const WCS_SOLUTION& w) {
  image->SetSize(kGeoW, kGeoH);
  image->SetWCSValid(true);
  image->CopyWCS(w);
}

// Sky positions by wcslib for the same linear solution.
class Reference {
 public:
  explicit Reference(const WCS_SOLUTION& w) {
    std::string cards =
        testsupport::FitsCard("CTYPE1", "= 'RA---TAN'") + testsupport::FitsCard("CTYPE2", "= 'DEC--TAN'");
    const std::pair<const char*, double> values[] = {{"CRPIX1", w.CRPIX1}, {"CRPIX2", w.CRPIX2}, {"CRVAL1", w.CRVAL1},
                                                     {"CRVAL2", w.CRVAL2}, {"CD1_1", w.CD1_1},   {"CD1_2", w.CD1_2},
                                                     {"CD2_1", w.CD2_1},   {"CD2_2", w.CD2_2}};
    for (const auto& [keyword, value] : values) {
      char rest[80];
      std::snprintf(rest, sizeof rest, "= %.17g", value);
      cards += testsupport::FitsCard(keyword, rest);
    }
    int rejected = 0;
    wcspih(cards.data(), static_cast<int>(cards.size() / 80), WCSHDR_all, 0, &rejected, &count_, &wcs_);
    wcsset(wcs_);
  }
  ~Reference() { wcsvfree(&count_, &wcs_); }

  // RA (0 ... 360) and Dec in degrees of a pixel.
  std::pair<double, double> Sky(double x, double y) const {
    double pix[2] = {x, y}, img[2], world[2], phi, theta;
    int stat = 0;
    wcsp2s(wcs_, 1, 2, pix, img, &phi, &theta, world, &stat);
    return {std::fmod(world[0] + 720.0, 360.0), world[1]};
  }
  // Arcseconds between two pixels' sky positions.
  double Separation(double x1, double y1, double x2, double y2) const {
    const auto a = Sky(x1, y1), b = Sky(x2, y2);
    return eraSeps(a.first * kDeg, a.second * kDeg, b.first * kDeg, b.second * kDeg) / kDeg * 3600.0;
  }

 private:
  struct wcsprm* wcs_ = nullptr;
  int count_ = 0;
};

TEST(ImgDataGeometry, ScaleRotationAndParity) {
  // Mirrored means a CD matrix of negative determinant, which the usual sky view (east to the
  // left of north) has; the flipped construction has a positive one.
  const struct {
    WCS_SOLUTION w;
    double nominalScale;
    bool mirrored, northern;
  } cases[] = {
      {Linear(150.2, 2.3, 1.2, 30.0, false), 1.2, true, true},
      {Linear(10.0, -45.0, 2.5, -120.0, true), 2.5, false, false},
      {Linear(359.9, 80.0, 0.6, 200.0, false), 0.6, true, true},
  };
  for (const auto& c : cases) {
    CImgData image;
    SolveImage(&image, c.w);
    const Reference ref(c.w);
    const double cx = kGeoW / 2, cy = kGeoH / 2;
    EXPECT_NEAR(image.GetPixelScale(), ref.Separation(cx, cy, cx + 100, cy + 100) / 141.4213562373095, 1e-9);
    EXPECT_NEAR(image.GetPixelScale(), c.nominalScale, 1e-3 * c.nominalScale);
    const auto a = ref.Sky(cx, cy), b = ref.Sky(cx, cy + 100);
    const double pa =
        std::fmod(eraPas(a.first * kDeg, a.second * kDeg, b.first * kDeg, b.second * kDeg) / kDeg + 360, 360);
    EXPECT_NEAR(std::remainder(image.GetRotation() - pa, 360.0), 0, 1e-6);
    EXPECT_EQ(image.IsMirrored(), c.mirrored);
    EXPECT_EQ(image.IsNorthern(), c.northern);
  }
}

TEST(ImgDataGeometry, CentreCornersFieldSizeAndFarthestPoint) {
  const WCS_SOLUTION w = Linear(0.05, -30.0, 3.0, 25.0, false);
  CImgData image;
  SolveImage(&image, w);
  const Reference ref(w);

  double ra = 0, dec = 0;
  // The reference takes the plate solution's 1-based pixels: the centre of n pixels is (n + 1) / 2,
  // and the pixels 10 inside the corners (indices 10 and n - 11) are 11 and n - 10.
  ASSERT_TRUE(image.GetCenterRaDec(&ra, &dec));
  EXPECT_NEAR(ra, ref.Sky((kGeoW + 1) / 2.0, (kGeoH + 1) / 2.0).first, 1e-9);
  EXPECT_NEAR(dec, ref.Sky((kGeoW + 1) / 2.0, (kGeoH + 1) / 2.0).second, 1e-9);

  double cornerRa[4], cornerDec[4];
  ASSERT_TRUE(image.GetCornerRaDec(cornerRa, cornerDec));
  const double corners[4][2] = {{11, 11}, {kGeoW - 10, 11}, {kGeoW - 10, kGeoH - 10}, {11, kGeoH - 10}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(cornerRa[i], ref.Sky(corners[i][0], corners[i][1]).first, 1e-9) << i;
    EXPECT_NEAR(cornerDec[i], ref.Sky(corners[i][0], corners[i][1]).second, 1e-9) << i;
    EXPECT_GE(cornerRa[i], 0) << i;
    EXPECT_LT(cornerRa[i], 360) << i;
  }

  double width = 0, height = 0, diagonal = 0;
  ASSERT_TRUE(image.ComputeFieldSize(&width, &height, &diagonal));
  EXPECT_NEAR(width, ref.Separation(0, 0, kGeoW, 0) / 60, 1e-9);
  EXPECT_NEAR(height, ref.Separation(0, 0, 0, kGeoH) / 60, 1e-9);
  EXPECT_NEAR(diagonal, ref.Separation(0, 0, kGeoW, kGeoH) / 60, 1e-9);

  // For a linear field the farthest points from the centre are the corners of the grid.
  const auto centre = ref.Sky(kGeoW / 2, kGeoH / 2);
  double farthest = 0;
  for (const auto& p : {std::pair{0.0, 0.0}, std::pair{15.0 * (kGeoW / 16), 0.0}, std::pair{0.0, 15.0 * (kGeoH / 16)},
                        std::pair{15.0 * (kGeoW / 16), 15.0 * (kGeoH / 16)}, std::pair{kGeoW - 1.0, kGeoH - 1.0}}) {
    const auto s = ref.Sky(p.first, p.second);
    farthest =
        std::max(farthest, eraSeps(centre.first * kDeg, centre.second * kDeg, s.first * kDeg, s.second * kDeg));
  }
  EXPECT_NEAR(image.ComputeMaxDistanceFrom(centre.first, centre.second), farthest / kDeg * 3600, 1e-6);
}

TEST(ImgDataGeometry, RaDecBoundsAcrossAndAwayFromRaZero) {
  for (const double crval1 : {0.05, 359.95, 120.0}) {
    const WCS_SOLUTION w = Linear(crval1, 20.0, 3.0, 10.0, false);
    CImgData image;
    SolveImage(&image, w);
    const Reference ref(w);
    double lowMax = -1, highMin = 361, lowMin = 361, highMax = -1, decMin = 91, decMax = -91;
    for (int k = 0; k <= 32; ++k) {
      for (int m = 0; m <= 32; ++m) {
        const auto s = ref.Sky(k * (kGeoW / 32), m * (kGeoH / 32));
        double& smallest = s.first < 180 ? lowMin : highMin;
        double& largest = s.first < 180 ? lowMax : highMax;
        smallest = std::min(smallest, s.first);
        largest = std::max(largest, s.first);
        decMin = std::min(decMin, s.second);
        decMax = std::max(decMax, s.second);
      }
    }
    double raFrom, raTo, decFrom, decTo;
    image.ComputeRaDecBounds(&raFrom, &raTo, &decFrom, &decTo);
    EXPECT_NEAR(decFrom, decMin, 1e-9) << crval1;
    EXPECT_NEAR(decTo, decMax, 1e-9) << crval1;
    if (crval1 == 120.0) {
      EXPECT_NEAR(raFrom, lowMin, 1e-9);
      EXPECT_NEAR(raTo, lowMax, 1e-9);
    } else {
      // Across RA 0 the range runs from the smallest RA above 180 to the largest below it.
      EXPECT_NEAR(raFrom, highMin, 1e-9) << crval1;
      EXPECT_NEAR(raTo, lowMax, 1e-9) << crval1;
      EXPECT_GT(raFrom, raTo) << crval1;
    }
  }
}

// The plate solution counts the first pixel's centre as 1: a position belongs to the pixel whose
// centre is nearest, so 0.49 pixel either side of a centre stays in it and 0.51 lands in the
// neighbour, and the image spans 0.5 ... size + 0.5 in plate coordinates.
TEST(ImgDataGeometry, SkyToPixelInImage) {
  const WCS_SOLUTION w = Linear(150.2, 2.3, 1.2, 30.0, false);
  CImgData image;
  SolveImage(&image, w);
  const Reference ref(w);
  const struct {
    double x, y;  // plate coordinates whose sky position (by wcslib) is asked for
    bool inside;
    int ix, iy;
  } cases[] = {
      // pixel centres
      {1, 1, true, 0, 0},
      {13, 9, true, 12, 8},
      {kGeoW, kGeoH, true, kGeoW - 1, kGeoH - 1},
      // just inside and just beyond half a pixel from a centre
      {13.49, 9, true, 12, 8},
      {12.51, 9, true, 12, 8},
      {13, 9.49, true, 12, 8},
      {13, 8.51, true, 12, 8},
      {13.51, 9, true, 13, 8},
      {12.49, 9, true, 11, 8},
      {13, 9.51, true, 12, 9},
      {13, 8.49, true, 12, 7},
      {13.51, 8.49, true, 13, 7},
      {12.7, 8.2, true, 12, 7},
      // the edges of the image
      {0.51, 0.51, true, 0, 0},
      {kGeoW + 0.49, kGeoH + 0.49, true, kGeoW - 1, kGeoH - 1},
      {kGeoW - 0.4, kGeoH - 0.4, true, kGeoW - 1, kGeoH - 1},
      {100, kGeoH + 0.25, true, 99, kGeoH - 1},
      {0.49, 100, false, -1, -1},
      {100, 0.49, false, -1, -1},
      {0.2, 0.3, false, -1, -1},
      {kGeoW + 0.51, 100, false, -1, -1},
      {100, kGeoH + 0.51, false, -1, -1},
      {-0.5, 100, false, -1, -1},
  };
  for (const auto& c : cases) {
    const auto sky = ref.Sky(c.x, c.y);
    int x = 7, y = 7;
    EXPECT_EQ(image.SkyToPixelInImage(sky.first, sky.second, &x, &y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(x, c.ix) << c.x << "," << c.y;
    EXPECT_EQ(y, c.iy) << c.x << "," << c.y;
  }
  int x = 7, y = 7;
  EXPECT_FALSE(image.SkyToPixelInImage(170.0, 2.3, &x, &y));  // 20 degrees away
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

TEST(ImgDataGeometry, FlipTestComparesRotationsAcrossNorth) {
  const struct {
    double first, second;
    bool flipped;
  } cases[] = {{-10, 10, false}, {0, 180, true}, {0, 91, true}, {0, 89, false}, {170, -170, false}};
  for (const auto& c : cases) {
    CImgData a, b;
    SolveImage(&a, Linear(150, 2, 1.2, c.first, false));
    SolveImage(&b, Linear(150, 2, 1.2, c.second, false));
    EXPECT_EQ(a.IsFlippedRelativeTo(b), c.flipped) << c.first << " " << c.second;
    EXPECT_EQ(b.IsFlippedRelativeTo(a), c.flipped) << c.first << " " << c.second;
  }
}

TEST(ImgDataGeometry, NothingWithoutAPlateSolution) {
  CImgData image;
  image.SetSize(kGeoW, kGeoH);
  image.CopyWCS(Linear(150.2, 2.3, 1.2, 30.0, false));  // a record, but not marked valid
  double ra = 1, dec = 1, width = 1, height = 1, diagonal = 1;
  EXPECT_FALSE(image.PixelToSky(10, 10, &ra, &dec));
  EXPECT_FALSE(image.GetCenterRaDec(&ra, &dec));
  EXPECT_EQ(ra, 0);
  EXPECT_FALSE(image.ComputeFieldSize(&width, &height, &diagonal));
  EXPECT_EQ(diagonal, 0);
  EXPECT_EQ(image.ComputePixelScale(), 0);
  EXPECT_EQ(image.GetPixelScale(), 0);
  int x = 7, y = 7;
  EXPECT_FALSE(image.SkyToPixelInImage(150.2, 2.3, &x, &y));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

}  // namespace
