// The TAN+SIP conversions against wcslib (pixel to sky with the forward SIP terms, and sky to
// pixel of linear solutions) and against astropy.wcs (the inverse SIP terms AP/BP).
#include "image/wcs_solution.h"

#include <gtest/gtest.h>
#include <wcslib/wcs.h>
#include <wcslib/wcshdr.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

using nlohmann::json;

// Builds a linear solution from a pixel scale and a rotation. With 3 arcseconds and no rotation,
// CD1_1 is -3 / 3600 = -8.33e-4 degrees per pixel, so RA grows toward -x. Mirroring negates the
// first column, which reverses the x axis and turns the determinant from -s * s to s * s.
WCS_SOLUTION LinearSolution(double crval1, double crval2, double scaleArcsec, double rotationDeg, bool mirrored) {
  WCS_SOLUTION w;
  WcsClear(&w);
  w.kind = WCS_KIND_LINEAR;
  w.CRPIX1 = 512.5;
  w.CRPIX2 = 384.5;
  w.CRVAL1 = crval1;
  w.CRVAL2 = crval2;
  const double s = scaleArcsec / 3600.0, r = rotationDeg * M_PI / 180.0;
  const double flip = mirrored ? -1.0 : 1.0;
  w.CD1_1 = -s * std::cos(r) * flip;
  w.CD1_2 = s * std::sin(r);
  w.CD2_1 = s * std::sin(r) * flip;
  w.CD2_2 = s * std::cos(r);
  // Comes after the four CD elements are set, as the inverse is worked out from them. Changing the
  // matrix later would need this call again.
  WcsInvertCD(&w);
  return w;
}

// A third-order distortion of a few pixels at the field's edge, constant and linear terms too.
WCS_SOLUTION Sip3() {
  // Only the forward terms A and B are filled in. A test that needs the inverse terms AP and BP
  // has to set them itself.
  WCS_SOLUTION w = LinearSolution(83.8, -5.4, 1.8, 12.0, false);
  w.kind = WCS_KIND_SIP3;
  // The order of the values must match kSipTermNames, since HeaderCards writes element k under
  // name k.
  const double a[kSipTermCount] = {0.31, -2e-4, 1.5e-4, 3e-6, 2e-9, -4e-6, 1.1e-9, 5e-6, -3e-9, 4e-9};
  const double b[kSipTermCount] = {-0.22, 1.2e-4, -2e-4, -2e-6, -1e-9, 6e-6, 2e-9, -3e-6, 1.5e-9, -2e-9};
  for (int k = 0; k < kSipTermCount; ++k) {
    w.A[k] = a[k];
    w.B[k] = b[k];
  }
  return w;
}

// Seventeen significant digits bring a double back exactly, so rounding in the header text adds
// nothing to the differences measured against wcslib.
std::string ValueCard(const char* keyword, double value) {
  char rest[80];
  std::snprintf(rest, sizeof rest, "= %.17g", value);
  return testsupport::FitsCard(keyword, rest);
}

// The solution as FITS cards, with the forward SIP terms when it has any.
std::string HeaderCards(const WCS_SOLUTION& w) {
  // Relies on the SIP kinds having higher values than the linear one.
  const bool sip = w.kind >= WCS_KIND_SIP2;
  std::string h = testsupport::FitsCard("CTYPE1", sip ? "= 'RA---TAN-SIP'" : "= 'RA---TAN'");
  h += testsupport::FitsCard("CTYPE2", sip ? "= 'DEC--TAN-SIP'" : "= 'DEC--TAN'");
  h += ValueCard("CRPIX1", w.CRPIX1) + ValueCard("CRPIX2", w.CRPIX2);
  h += ValueCard("CRVAL1", w.CRVAL1) + ValueCard("CRVAL2", w.CRVAL2);
  h += ValueCard("CD1_1", w.CD1_1) + ValueCard("CD1_2", w.CD1_2);
  h += ValueCard("CD2_1", w.CD2_1) + ValueCard("CD2_2", w.CD2_2);
  if (sip) {
    h += ValueCard("A_ORDER", 3) + ValueCard("B_ORDER", 3);
    for (int k = 0; k < kSipTermCount; ++k) {
      h += ValueCard(("A_" + std::string(kSipTermNames[k])).c_str(), w.A[k]);
      h += ValueCard(("B_" + std::string(kSipTermNames[k])).c_str(), w.B[k]);
    }
  }
  return h;
}

// wcslib's parse of a header, freed with the object.
class WcslibSolution {
 public:
  // Hands the solution to wcslib as header text, so wcslib reads the keywords itself and shares
  // none of the tested arithmetic.
  explicit WcslibSolution(const WCS_SOLUTION& w) {
    const std::string cards = HeaderCards(w);
    int rejected = 0;
    // wcspih takes the number of 80-character cards, not of bytes, and a non-const pointer, hence
    // the cast. It allocates the array that the destructor releases.
    const int status = wcspih(const_cast<char*>(cards.c_str()), static_cast<int>(cards.size() / 80), WCSHDR_all, 0,
                              &rejected, &count_, &wcs_);
    // The order matters: wcsset runs only after the parse has succeeded with exactly one solution
    // and no rejected card, so wcs_ then points to a valid entry.
    ok_ = status == 0 && count_ == 1 && rejected == 0 && wcsset(wcs_) == 0;
  }
  ~WcslibSolution() { wcsvfree(&count_, &wcs_); }
  bool ok() const { return ok_; }

  // Converts one position of two coordinates. On failure it returns false before the outputs are
  // written, so the caller's values stay as they were.
  bool PixelToSky(double x, double y, double* ra, double* dec) const {
    double pix[2] = {x, y}, img[2], world[2], phi, theta;
    int stat = 0;
    if (wcsp2s(wcs_, 1, 2, pix, img, &phi, &theta, world, &stat) != 0) return false;
    *ra = world[0];
    *dec = world[1];
    return true;
  }
  bool SkyToPixel(double ra, double dec, double* x, double* y) const {
    double world[2] = {ra, dec}, img[2], pix[2], phi, theta;
    int stat = 0;
    if (wcss2p(wcs_, 1, 2, world, &phi, &theta, img, pix, &stat) != 0) return false;
    *x = pix[0];
    *y = pix[1];
    return true;
  }

 private:
  // Null and zero until the parse fills them in; the destructor passes both to wcsvfree.
  struct wcsprm* wcs_ = nullptr;
  int count_ = 0;
  bool ok_ = false;
};

// Folds the difference into -180 to 180 degrees, so values on either side of RA 0 compare as
// neighbours: 0.1 - 359.9 = -359.8 becomes 0.2.
double RaDifference(double a, double b) { return std::remainder(a - b, 360.0); }

struct SolutionCase {
  const char* name;
  WCS_SOLUTION w;
};

// The fields are chosen for where the formulas can go wrong: rotation, mirroring, the wrap at RA
// 0, a negative reference RA, the pole and distortion.
std::vector<SolutionCase> Solutions() {
  return {
      {"rotated", LinearSolution(150.2, 2.3, 1.2, 30.0, false)},
      {"mirrored", LinearSolution(10.0, -45.0, 2.5, -120.0, true)},
      {"across RA 0", LinearSolution(359.9, 0.0, 3.0, 0.0, false)},
      {"negative CRVAL1", LinearSolution(-20.0, 12.0, 3.0, 75.0, false)},
      // The field spans declinations on both sides of the acos branch (|sin dec| = 0.99).
      {"near the pole", LinearSolution(40.0, 82.0, 15.0, 10.0, false)},
      {"SIP order 3", Sip3()},
  };
}

// The grid of 9 by 9 positions reaches beyond the field on every side. The tolerance of 1e-9
// degrees is a few millionths of an arcsecond.
TEST(WcsSolution, PixelToSkyMatchesWcslib) {
  for (const SolutionCase& c : Solutions()) {
    WcslibSolution reference(c.w);
    ASSERT_TRUE(reference.ok()) << c.name;
    for (double x = -200; x <= 1200; x += 175) {
      for (double y = -150; y <= 950; y += 137.5) {
        double ra = 0, dec = 0;
        ASSERT_TRUE(reference.PixelToSky(x, y, &ra, &dec));
        const auto sky = WcsPixelToSky(c.w, x, y);
        EXPECT_NEAR(RaDifference(sky[0], ra) * std::cos(dec * M_PI / 180), 0, 1e-9) << c.name << " " << x << "," << y;
        EXPECT_NEAR(sky[1], dec, 1e-9) << c.name << " " << x << "," << y;
        // The returned RA follows the sign of CRVAL1: 0 to 360 for a reference of zero or more,
        // -360 to 0 for a negative one. The comparison above folds whole turns away, so the range
        // needs checks of its own.
        if (c.w.CRVAL1 >= 0) {
          EXPECT_GE(sky[0], 0) << c.name;
          EXPECT_LE(sky[0], 360) << c.name;
        } else {
          EXPECT_LE(sky[0], 0) << c.name;
          EXPECT_GE(sky[0], -360) << c.name;
        }
      }
    }
  }
}

TEST(WcsSolution, SkyToPixelOfLinearSolutionsMatchesWcslib) {
  for (const SolutionCase& c : Solutions()) {
    // The header text carries only the forward SIP terms, which wcslib would have to invert, while
    // the record goes from sky to pixel with its own AP and BP. The distorted case is therefore
    // left out here.
    if (c.w.kind != WCS_KIND_LINEAR) continue;
    WcslibSolution reference(c.w);
    ASSERT_TRUE(reference.ok()) << c.name;
    for (double x = -200; x <= 1200; x += 233) {
      for (double y = -150; y <= 950; y += 181) {
        double ra = 0, dec = 0, refX = 0, refY = 0;
        // The sky position comes from wcslib too, so an error in WcsPixelToSky cannot hide one in
        // WcsSkyToPixel.
        ASSERT_TRUE(reference.PixelToSky(x, y, &ra, &dec));
        ASSERT_TRUE(reference.SkyToPixel(ra, dec, &refX, &refY));
        const auto pixel = WcsSkyToPixel(c.w, ra, dec);
        EXPECT_NEAR(pixel[0], refX, 1e-6) << c.name << " " << x << "," << y;
        EXPECT_NEAR(pixel[1], refY, 1e-6) << c.name << " " << x << "," << y;
      }
    }
  }
}

TEST(WcsSolution, PositionEastOfReferenceAcrossRaZero) {
  const WCS_SOLUTION w = LinearSolution(359.9, 0.0, 3.0, 0.0, false);
  // RA grows toward -x: 0.3 degrees east is 360 pixels of 3" to the left of the reference pixel.
  const auto sky = WcsPixelToSky(w, w.CRPIX1 - 360, w.CRPIX2);
  // The RA is 359.9 + 0.3 = 360.2, wrapped to 0.2. The tolerance leaves room for the tangent
  // plane, on which 0.3 degrees from the centre is an angle about 3e-6 degrees smaller.
  EXPECT_NEAR(sky[0], 0.2, 1e-4);
  EXPECT_NEAR(sky[1], 0.0, 1e-12);
}

TEST(WcsSolution, ReferencePixelRoundTrip) {
  // The case is taken by value because its constant terms are cleared. The remaining SIP terms
  // multiply an offset from the reference pixel, which is zero there, so they add nothing.
  for (SolutionCase c : Solutions()) {
    // Without constant SIP terms the reference pixel is the reference point, both ways.
    c.w.A[0] = c.w.B[0] = c.w.AP[0] = c.w.BP[0] = 0;
    const auto sky = WcsPixelToSky(c.w, c.w.CRPIX1, c.w.CRPIX2);
    EXPECT_NEAR(RaDifference(sky[0], c.w.CRVAL1), 0, 1e-9) << c.name;
    EXPECT_NEAR(sky[1], c.w.CRVAL2, 1e-9) << c.name;
    const auto pixel = WcsSkyToPixel(c.w, c.w.CRVAL1, c.w.CRVAL2);
    EXPECT_NEAR(pixel[0], c.w.CRPIX1, 1e-9) << c.name;
    EXPECT_NEAR(pixel[1], c.w.CRPIX2, 1e-9) << c.name;
    // The reference point lies at theta = 90 degrees of the native sphere.
    EXPECT_NEAR(WcsCelestialToNative(c.w, c.w.CRVAL1, c.w.CRVAL2)[1], 90.0, 1e-9) << c.name;
  }
}

// Gets the expected pixels from astropy through a script, for the inverse direction that the
// wcslib comparison leaves out.
class WcsSolutionAstropy : public ::testing::Test {
 protected:
  // astropy's pixel positions of the world positions under w's TAN projection and AP/BP terms.
  static std::vector<std::array<double, 2>> AstropyPixels(const WCS_SOLUTION& w,
                                                          const std::vector<std::array<double, 2>>& world) {
    json cards = json::array({{"CTYPE1", "RA---TAN-SIP"}, {"CTYPE2", "DEC--TAN-SIP"}, {"CRPIX1", w.CRPIX1},
                              {"CRPIX2", w.CRPIX2},       {"CRVAL1", w.CRVAL1},       {"CRVAL2", w.CRVAL2},
                              {"CD1_1", w.CD1_1},         {"CD1_2", w.CD1_2},         {"CD2_1", w.CD2_1},
                              {"CD2_2", w.CD2_2},         {"A_ORDER", 3},             {"B_ORDER", 3},
                              {"AP_ORDER", 3},            {"BP_ORDER", 3}});
    for (int k = 0; k < kSipTermCount; ++k) {
      cards.push_back({"AP_" + std::string(kSipTermNames[k]), w.AP[k]});
      cards.push_back({"BP_" + std::string(kSipTermNames[k]), w.BP[k]});
    }
    testsupport::TempDir dir;
    testsupport::WriteBinaryFile(dir / "case.json", json({{"cards", cards}, {"world", world}}).dump());
    const platform::ChildResult r = testsupport::RunPythonScript(
        testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", {"inverse", (dir / "case.json").string()});
    // An EXPECT, since a function with a return value cannot use ASSERT. After a failure the list
    // comes back empty, and the caller's size check then stops the test.
    EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
    std::vector<std::array<double, 2>> pixels;
    if (!r.Succeeded()) return pixels;
    const json reply = json::parse(r.out);
    for (const auto& p : reply["pixels"]) pixels.push_back({p[0].get<double>(), p[1].get<double>()});
    return pixels;
  }
};

// The inverse terms are deliberately no true inverse of A and B: A[0] = 0.31 and AP[0] = 0.25 even
// have the same sign. A conversion that inverted the forward terms instead of applying AP and BP
// would miss the expected pixels.
TEST_F(WcsSolutionAstropy, SkyToPixelAppliesInverseSipDirectly) {
  WCS_SOLUTION w = Sip3();
  const double ap[kSipTermCount] = {0.25, 1e-4, -1e-4, -3e-6, -2e-9, 4e-6, -1e-9, -5e-6, 3e-9, -4e-9};
  const double bp[kSipTermCount] = {-0.125, -1e-4, 2e-4, 2e-6, 1e-9, -6e-6, -2e-9, 3e-6, -1.5e-9, 2e-9};
  for (int k = 0; k < kSipTermCount; ++k) {
    w.AP[k] = ap[k];
    w.BP[k] = bp[k];
  }
  std::vector<std::array<double, 2>> world = {{w.CRVAL1, w.CRVAL2}};
  for (double x = -100; x <= 1100; x += 300) {
    // These positions only spread 25 points over the field. Both sides receive the same ones, so
    // their own accuracy does not affect the comparison.
    for (double y = -100; y <= 900; y += 250) world.push_back(WcsPixelToSky(w, x, y));
  }
  const auto expected = AstropyPixels(w, world);
  ASSERT_EQ(expected.size(), world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    const auto pixel = WcsSkyToPixel(w, world[i][0], world[i][1]);
    EXPECT_NEAR(pixel[0], expected[i][0], 1e-7) << i;
    EXPECT_NEAR(pixel[1], expected[i][1], 1e-7) << i;
  }
  // The reference point lands on the reference pixel moved by the constant terms.
  const auto reference = WcsSkyToPixel(w, w.CRVAL1, w.CRVAL2);
  // That is 512.5 + 0.25 = 512.75 in x and 384.5 - 0.125 = 384.375 in y.
  EXPECT_NEAR(reference[0], w.CRPIX1 + 0.25, 1e-9);
  EXPECT_NEAR(reference[1], w.CRPIX2 - 0.125, 1e-9);
}

}  // namespace
