// Copying a plate solution from one header to another: the copy maps pixels to the sky as the
// source does, whichever linear form the source header uses.
#include "image/wcs_keywords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "image/fits_header.h"
#include "image/wcs_header_reader.h"
#include "image/wcs_solution.h"
#include "support/fits_bytes.h"

namespace {

using Card = std::pair<std::string, std::string>;

// Returns nothing so that ASSERT_TRUE can be used. A failed assertion leaves this helper, not the
// test that called it.
void ParseCards(const std::vector<Card>& cards, CFITSHeader* header) {
  std::vector<std::string> text;
  for (const auto& [key, value] : cards) text.push_back(testsupport::FitsValueCard(key, value));
  const std::string bytes = testsupport::FitsHeaderBytes(text);
  ASSERT_TRUE(header->ParseFromMemory(bytes.data(), bytes.size()));
}

std::vector<Card> Frame(std::vector<Card> more) {
  std::vector<Card> cards = {{"NAXIS", "2"}, {"NAXIS1", "300"}, {"NAXIS2", "200"}};
  cards.insert(cards.end(), more.begin(), more.end());
  return cards;
}

// Source and copy go through the same reader, so this checks that the copy is complete, not that
// the reader is right.
TEST(WcsKeywords, CopyCarriesEveryLinearForm) {
  const std::vector<Card> tan = {{"CTYPE1", "'RA---TAN'"}, {"CTYPE2", "'DEC--TAN'"}, {"CRPIX1", "150.5"},
                                 {"CRPIX2", "100.5"},      {"CRVAL1", "45.25"},       {"CRVAL2", "12.5"}};
  const struct {
    const char* what;
    std::vector<Card> linear;
  } cases[] = {
      {"CD matrix", {{"CD1_1", "-2.1e-4"}, {"CD1_2", "3.0e-5"}, {"CD2_1", "2.8e-5"}, {"CD2_2", "2.05e-4"}}},
      {"PC and CDELT",
       {{"CDELT1", "-2.5e-4"}, {"CDELT2", "2.4e-4"}, {"PC1_1", "0.96"}, {"PC1_2", "-0.28"}, {"PC2_1", "0.29"},
        {"PC2_2", "0.955"}}},
      {"CDELT and CROTA2", {{"CDELT1", "-3.5e-4"}, {"CDELT2", "3.4e-4"}, {"CROTA2", "30.5"}}},
      {"CDELT alone", {{"CDELT1", "3.5e-4"}, {"CDELT2", "3.5e-4"}}},
  };
  // The cards shared by the cases are copied anew each time, so the linear form of one case does
  // not leak into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Card> cards = tan;
    cards.insert(cards.end(), c.linear.begin(), c.linear.end());
    CFITSHeader source, dest;
    ParseCards(Frame(cards), &source);
    // The destination held an older solution of another form; it is removed first, as callers do.
    ParseCards(Frame({{"CTYPE1", "'RA---TAN'"}, {"CTYPE2", "'DEC--TAN'"}, {"CRPIX1", "1"}, {"CRPIX2", "1"},
                      {"CRVAL1", "0"}, {"CRVAL2", "0"}, {"CD1_1", "1e-3"}, {"CD2_2", "1e-3"}}),
               &dest);
    // Removal must come before copying. The reader prefers a CD matrix, so the old CD1_1 = 1e-3
    // left beside copied CDELT cards would decide the scale, and the three forms without a CD
    // matrix would map wrongly.
    RemoveWcsKeywords(&dest);
    CopyWcsKeywords(&dest, source);
    WCS_SOLUTION want, got;
    ASSERT_TRUE(ReadWcsFromHeader(source, &want));
    ASSERT_TRUE(ReadWcsFromHeader(dest, &got));
    // The four corners of the 300 x 200 image, far from the reference pixel, where a lost rotation
    // or scale shows most.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1, 1}, {300, 1}, {1, 200}, {300, 200}}) {
      const auto a = WcsPixelToSky(want, x, y), b = WcsPixelToSky(got, x, y);
      // In arcseconds on the sky. The field near RA 45 does not cross 0, so the plain difference
      // is enough.
      EXPECT_NEAR((a[0] - b[0]) * std::cos(a[1] * M_PI / 180) * 3600, 0, 1e-6) << x << "," << y;
      EXPECT_NEAR((a[1] - b[1]) * 3600, 0, 1e-6) << x << "," << y;
    }
  }
}

}  // namespace
