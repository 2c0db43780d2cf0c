// Comparison stars of a measurement: the counts the automatic choice needs, the stars collected
// round a position, and the choice itself.
#include "photometry/comp_star_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "image/img_data.h"
#include "support/recording_status_sink.h"
#include "photometry/synthetic_sky_field.h"

namespace {

using phototest::SyntheticSkyField;

// The default comparison-star aperture with the field's camera gain.
COMP_STAR_APERTURE DefaultCompAperture() {
  COMP_STAR_APERTURE a;
  InitApertureSettings(&a.aperture);
  InitObservatoryInfo(a.observatory);
  // Set after InitObservatoryInfo, so that nothing the initialiser writes can replace the gain.
  a.observatory.camera_gain = 1.5;
  InitSkyBkgndSettings(&a.sky);
  return a;
}

// Each row runs CompStarCounts on fresh settings and checks both outputs, because the minimum
// decides whether a choice is allowed at all and the second number is a separate, lower bound.
TEST(CompStarCounts, MinimumAndRequiredBySettings) {
  struct Case {
    int off;
    int count;
    int minimum;
    int required;
  };
  // With the check off both numbers are 1, whatever the count. Otherwise a count of 0 acts as 5
  // and 400 is cut to 151. The required number fits the minimum less 2, held between 1 and 7: 4
  // gives 2, 6 gives 4, 20 would give 18 and so gives 7, and 2 would give 0 and so gives 1.
  const Case cases[] = {
      {1, 0, 1, 1}, {1, 20, 1, 1}, {0, 0, 5, 3}, {0, 1, 1, 1},    {0, 2, 2, 1},
      {0, 3, 3, 1}, {0, 4, 4, 2},  {0, 6, 6, 4}, {0, 20, 20, 7}, {0, 400, 151, 7},
  };
  for (const Case& c : cases) {
    SETTINGS_STARCATALOG s = phototest::FieldCatalogSettings();
    s.minCountCheckOff = c.off;
    s.minPhotometricStars = c.count;
    int minimum = 0, required = 0;
    CompStarCounts(s, &minimum, &required);
    EXPECT_EQ(minimum, c.minimum) << c.off << " " << c.count;
    EXPECT_EQ(required, c.required) << c.off << " " << c.count;
  }
}

// One catalogue star on a rendered star, seen from positions at given separations.
TEST(CollectCatalogStarsNear, TheTargetItselfIsNeverAComparisonStar) {
  SyntheticSkyField field;
  const CatalogStarRefs& stars = field.catalog().GetPhotometricStars();
  ASSERT_FALSE(stars.empty());
  const CATALOG_STAR* star = stars.front();
  const STAR_REGION region{0, 0, 300, 300};
  // Offsets are arcseconds. 0.49 is dropped and 0.5 is kept, so the limit itself counts as far
  // enough, and rounding in the separation must not push a star at 0.5 below it.
  for (const auto& [offset, kept] : {std::pair{0.0, false}, {0.4, false}, {0.49, false}, {0.5, true}, {0.6, true}}) {
    const CatalogStarRefs one = {const_cast<CATALOG_STAR*>(star)};
    CompStarList out;
    // Only the declination is shifted, so the separation equals the offset with no cosine factor
    // to allow for.
    const int n = CollectCatalogStarsNear(field.image().GetPixels(), field.image(), region, star->ra,
                                          star->dec + offset / 3600, 60, one, &out);
    EXPECT_EQ(n, kept ? 1 : 0) << offset;
    // Stops the test on a mismatch, since out[0] is read below and must exist.
    ASSERT_EQ(out.size(), static_cast<size_t>(n));
    if (kept) {
      EXPECT_NEAR(out[0].separation, offset, 1e-4);
    }
  }
}

TEST(CollectCatalogStarsNear, NearestFirstCentredAndBounded) {
  SyntheticSkyField field;
  double ra = 0, dec = 0;
  field.TrueSky(field.targetX(), field.targetY(), &ra, &dec);
  CompStarList out;
  const int n = CollectCatalogStarsNear(field.image().GetPixels(), field.image(), {0, 0, 300, 300}, ra, dec, 3600,
                                        field.catalog().GetFieldStars(), &out);
  // Guards the loops below, which would pass without checking anything on an empty list.
  ASSERT_GT(n, 20);
  // Equal separations are allowed; only a step back towards the position breaks the order.
  for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i - 1].separation, out[i].separation);
  // Every centroid lies on its rendered star.
  for (const COMP_STAR& s : out) {
    // Distance in pixels from the centroid to the nearest rendered star, so cx, cy and the
    // rendered positions have to share one coordinate convention.
    double best = 1e9;
    for (const auto& r : field.stars()) best = std::min(best, std::hypot(r.x - s.cx, r.y - s.cy));
    EXPECT_LT(best, 0.1);
  }
  // A region that leaves out the left half keeps only stars right of it.
  CompStarList right;
  CollectCatalogStarsNear(field.image().GetPixels(), field.image(), {150, 0, 300, 300}, ra, dec, 3600,
                          field.catalog().GetFieldStars(), &right);
  ASSERT_FALSE(right.empty());
  for (const COMP_STAR& s : right) EXPECT_GE(s.cx, 150);
  // Strictly fewer stars shows that the region really excluded some, and that the full list was
  // not already confined to the right half.
  EXPECT_LT(right.size(), out.size());
}

// Stars half a pixel inside and outside the 15-pixel border on each side.
TEST(CollectCatalogStarsNear, FifteenPixelBorder) {
  SyntheticSkyField field;
  const int w = 300;
  struct Case {
    double x, y;  // 0-based pixel centres
    bool kept;
  };
  // On the far sides the border lies at 300 - 15 = 285, so a centre at 284.5 is kept and one at
  // 285.5 is dropped; on the near sides 15.5 is kept and 14.5 dropped.
  const Case cases[] = {
      {14.5, 150, false}, {15.5, 150, true}, {w - 15.5, 150, true}, {w - 14.5, 150, false},
      {150, 14.5, false}, {150, 15.5, true}, {150, w - 15.5, true}, {150, w - 14.5, false},
  };
  for (const Case& c : cases) {
    testsupport::StarFieldOptions o;
    o.width = o.height = w;
    // The cases lie only half a pixel from the border, so noise that shifts the centroid could
    // change the outcome.
    o.noise = 0;
    // The added 0.5 turns a 0-based pixel centre into the field's coordinates, where pixel 14 has
    // its centre at 14.5. TrueSky below gets the same shifted position, so that the catalogue star
    // falls on the rendered one.
    const std::vector<uint16_t> pixels = testsupport::RenderStarField(o, {{c.x + 0.5, c.y + 0.5, 20000, 1.2}});
    CATALOG_STAR star{};
    field.TrueSky(c.x + 0.5, c.y + 0.5, &star.ra, &star.dec);
    double ra = 0, dec = 0;
    // The search position is the middle of the frame, at least 134 pixels from each case's star,
    // so the exclusion of the target itself plays no part here.
    field.TrueSky(150, 150, &ra, &dec);
    CompStarList out;
    const int n = CollectCatalogStarsNear(pixels.data(), field.image(), {0, 0, w, w}, ra, dec, 3600, {&star}, &out);
    EXPECT_EQ(n, c.kept ? 1 : 0) << c.x << ", " << c.y;
  }
}

TEST(PerformCompStarAutoSelect, CountsDecideSuccess) {
  // Has to exist before the calls below, because the log checks at the end read the lines it
  // gathered.
  testsupport::RecordingStatusSink status;
  SyntheticSkyField field;
  double ra = 0, dec = 0;
  field.TrueSky(field.targetX(), field.targetY(), &ra, &dec);
  const COMP_STAR_APERTURE a = DefaultCompAperture();
  APERTURE_RESULT target{};
  target.flux = 5000;
  const CatalogStarRefs all = field.catalog().GetPhotometricStars();
  struct Case {
    int off, count;
    size_t stars;  // catalogue stars offered
    bool ok;
    size_t found;
  };
  // The minimum, not the required number, refuses a choice: 5 stars are refused at a count of 6,
  // though only 4 are required. On success more than the required number can come back: 6 offered
  // give 6, while 20 offered give 7. A count of 0 stands for 5, so 4 stars fail.
  const Case cases[] = {
      {1, 0, 1, true, 1},  {0, 3, 1, false, 0}, {0, 3, 3, true, 3},  {0, 6, 5, false, 0},
      {0, 6, 6, true, 6},  {0, 20, 19, false, 0}, {0, 20, 20, true, 7}, {0, 0, 4, false, 0},
  };
  for (const Case& c : cases) {
    SETTINGS_STARCATALOG s = phototest::FieldCatalogSettings();
    s.minCountCheckOff = c.off;
    s.minPhotometricStars = c.count;
    // Takes a prefix of the catalogue list, which must hold at least 20 stars for the largest
    // case.
    const CatalogStarRefs offered(all.begin(), all.begin() + static_cast<long>(c.stars));
    CompStarList out;
    EXPECT_EQ(PerformCompStarAutoSelect(field.image().GetPixels(), field.image(), {0, 0, 300, 300}, ra, dec, offered,
                                        s, a, target, &out),
              c.ok)
        << c.count << " with " << c.stars;
    // A refused choice must leave the list empty, not partly filled.
    EXPECT_EQ(out.size(), c.found) << c.count << " with " << c.stars;
  }
  bool logged = false;
  for (const testsupport::RecordingStatusSink::Line& line : status.Lines()) {
    // Comes from the row that offers 5 stars at a count of 6. Other refused rows may log as well,
    // so one match anywhere is enough.
    logged = logged || line.text.find("PerformCompStarAutoSelect: Error: NumStars=[5]; Minimum=[6]") != std::string::npos;
  }
  EXPECT_TRUE(logged);
  for (const testsupport::RecordingStatusSink::Line& line : status.Lines()) {
    if (line.text.find("PerformCompStarAutoSelect") != std::string::npos) {
      EXPECT_TRUE(line.wantTimestamp);
    }
  }
}

// A star whose aperture sits on missing pixels measures as flux 1: never chosen, even beside a
// target of flux 1.
TEST(PerformCompStarAutoSelect, FluxOfOneIsNeverChosen) {
  SyntheticSkyField field;
  const CatalogStarRefs all = field.catalog().GetPhotometricStars();
  // A copy, so that the hole made below leaves the field's own image intact.
  std::vector<uint16_t> pixels(field.image().GetPixels(), field.image().GetPixels() + 300 * 300);
  double x = 0, y = 0;
  field.image().SkyToPixel(all[0]->ra, all[0]->dec, &x, &y);
  const int cx = static_cast<int>(x - 0.5), cy = static_cast<int>(y - 0.5);
  for (int j = cy - 5; j <= cy + 5; ++j) {
    for (int i = cx - 5; i <= cx + 5; ++i) {
      // Blanks an 11 by 11 block except its middle 3 by 3, 112 pixels in all. The core stays so
      // that the star can still be centred, while its aperture meets missing pixels.
      if (std::abs(i - cx) > 1 || std::abs(j - cy) > 1) pixels[static_cast<size_t>(j * 300 + i)] = 0;
    }
  }
  const COMP_STAR_APERTURE a = DefaultCompAperture();
  double ra = 0, dec = 0;
  field.TrueSky(field.targetX(), field.targetY(), &ra, &dec);
  SETTINGS_STARCATALOG s = phototest::FieldCatalogSettings();
  // With the check off one star is enough, so losing the spoiled one cannot make the whole choice
  // fail.
  s.minCountCheckOff = 1;
  const CatalogStarRefs offered(all.begin(), all.begin() + 3);
  CompStarList candidates;
  // Shows that the spoiled star passes the collecting step; its absence from the final choice is
  // then due to its measured flux.
  ASSERT_EQ(CollectCatalogStarsNear(pixels.data(), field.image(), {0, 0, 300, 300}, ra, dec, 3600, offered,
                                    &candidates),
            3);
  APERTURE_RESULT target{};
  // The same flux as the spoiled star measures, which would make it the closest match if
  // brightness alone decided.
  target.flux = 1;
  CompStarList out;
  ASSERT_TRUE(PerformCompStarAutoSelect(pixels.data(), field.image(), {0, 0, 300, 300}, ra, dec, offered, s, a,
                                        target, &out));
  ASSERT_EQ(out.size(), 2u);
  for (const COMP_STAR& c : out) {
    EXPECT_GT(c.flux, 1.0001);
    EXPECT_NE(c.star.ra, all[0]->ra);
  }
}

TEST(MeasureActiveCompStars, OutsideStarsLeftOutMeasuredOnesKept) {
  SyntheticSkyField field;
  const COMP_STAR_APERTURE a = DefaultCompAperture();
  const CatalogStarRefs all = field.catalog().GetPhotometricStars();
  CompStarList active(3);
  active[0].star = *all[0];
  active[1].star = *all[1];
  field.TrueSky(-40, 100, &active[1].star.ra, &active[1].star.dec);  // left of the image
  active[2].star = *all[2];
  // The flag marks this star as already measured, so its flux of 1234 must come through unchanged
  // instead of being measured again.
  active[2].star.flags |= CATALOG_STAR_MEASURED_HERE;
  active[2].flux = 1234;
  CompStarList out;
  MeasureActiveCompStars(field.image().GetPixels(), field.image(), a, active, &out);
  // The outside star is dropped without leaving a gap: active[2] moves up to out[1], and the input
  // order is kept.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].star.ra, all[0]->ra);
  // The test never set this flux, so a value above 1000 must come from measuring the pixels.
  EXPECT_GT(out[0].flux, 1000);
  EXPECT_EQ(out[1].flux, 1234);
}

}  // namespace
