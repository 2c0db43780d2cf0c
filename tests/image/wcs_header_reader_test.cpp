// Plate solutions read from hand-made headers in each standard TAN form, against astropy.wcs; and
// the headers whose solution the record cannot carry, which are refused.
#include "image/wcs_header_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "image/fits_header.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

using nlohmann::json;

// A card as keyword and FITS value text: a quoted string or a number.
using Card = std::pair<std::string, std::string>;

// The image size goes into the NAXIS cards and also sets the corner pixels at which solutions are
// compared.
constexpr int kWidth = 200, kHeight = 100;

// Returns the cards shared by most headers here, followed by the given ones. The reference pixel
// (80.5, 40.25) lies away from the image centre (100.5, 50.5), so a reader that assumed the centre
// would be caught. The projection is joined to the axis names, so "TAN-SIP" gives RA---TAN-SIP and
// DEC--TAN-SIP.
std::vector<Card> Base(std::vector<Card> more, const char* projection = "TAN") {
  std::vector<Card> cards = {{"NAXIS", "2"},
                             {"NAXIS1", std::to_string(kWidth)},
                             {"NAXIS2", std::to_string(kHeight)},
                             {"CTYPE1", std::string("'RA---") + projection + "'"},
                             {"CTYPE2", std::string("'DEC--") + projection + "'"},
                             {"CRPIX1", "80.5"},
                             {"CRPIX2", "40.25"},
                             {"CRVAL1", "201.25"},
                             {"CRVAL2", "-35.5"}};
  cards.insert(cards.end(), more.begin(), more.end());
  return cards;
}

// Builds real header bytes and parses them, so the reader sees what it would get from a file. A
// parse failure is recorded with EXPECT, since the ASSERT macros return without a value and cannot
// be used in a function returning bool.
bool ReadCards(const std::vector<Card>& cards, WCS_SOLUTION* w) {
  std::vector<std::string> text;
  for (const auto& [key, value] : cards) text.push_back(testsupport::FitsValueCard(key, value));
  const std::string bytes = testsupport::FitsHeaderBytes(text);
  CFITSHeader header;
  EXPECT_TRUE(header.ParseFromMemory(bytes.data(), bytes.size()));
  return ReadWcsFromHeader(header, w);
}

// Turns the same cards into JSON for the Python script. A value starting with a quote loses its
// first and last character, so 'RA---TAN' becomes the text RA---TAN; other values are sent as
// numbers.
json CasesJson(const std::vector<Card>& cards, const std::vector<std::array<double, 2>>& pixels) {
  json c = {{"cards", json::array()}, {"pixels", pixels}};
  for (const auto& [key, value] : cards) {
    if (value.front() == '\'') {
      c["cards"].push_back({key, value.substr(1, value.size() - 2)});
    } else {
      c["cards"].push_back({key, std::stod(value)});
    }
  }
  return c;
}

// Each header is read twice, by astropy through a script and by ReadWcsFromHeader, and the
// resulting sky positions are compared. The pixels found by going back are then compared with the
// starting ones.
TEST(WcsHeaderReader, EveryTanFormMapsAsAstropyDoes) {
  const std::vector<Card> sip2 = {{"CD1_1", "-2.1e-4"}, {"CD1_2", "3.0e-5"},  {"CD2_1", "2.8e-5"},
                                  {"CD2_2", "2.05e-4"}, {"A_ORDER", "2"},    {"A_2_0", "3.5e-6"},
                                  {"A_1_1", "-2e-6"},   {"A_0_2", "1.5e-6"}, {"B_ORDER", "2"},
                                  {"B_2_0", "-1e-6"},   {"B_1_1", "2.5e-6"}, {"B_0_2", "4e-6"}};
  std::vector<Card> sip3 = sip2;
  for (const Card& c : std::vector<Card>{{"A_3_0", "2e-8"}, {"A_1_2", "-1e-8"}, {"B_0_3", "3e-8"}, {"B_2_1", "1e-8"}}) {
    sip3.push_back(c);
  }
  // The copied cards still declare order 2. Without raising both orders to 3, the third-order
  // terms just added would not count.
  for (Card& c : sip3) {
    if (c.first == "A_ORDER" || c.first == "B_ORDER") c.second = "3";
  }
  // The kind is the form in which the record holds the solution, not the form of the header: the
  // TPV polynomial is expected as third-order SIP, and SIP terms are read even when the axis type
  // is plain TAN.
  const struct {
    const char* what;
    std::vector<Card> cards;
    int kind;
  } cases[] = {
      {"CD matrix", Base({{"CD1_1", "-2.1e-4"}, {"CD1_2", "3.0e-5"}, {"CD2_1", "2.8e-5"}, {"CD2_2", "2.05e-4"}}),
       WCS_KIND_LINEAR},
      {"PC and CDELT",
       Base({{"CDELT1", "-2.5e-4"}, {"CDELT2", "2.4e-4"}, {"PC1_1", "0.96"}, {"PC1_2", "-0.28"}, {"PC2_1", "0.29"},
             {"PC2_2", "0.955"}}),
       WCS_KIND_LINEAR},
      {"CDELT and CROTA2", Base({{"CDELT1", "-3.5e-4"}, {"CDELT2", "3.4e-4"}, {"CROTA2", "30.5"}}), WCS_KIND_LINEAR},
      {"CDELT alone, mirrored", Base({{"CDELT1", "3.5e-4"}, {"CDELT2", "3.5e-4"}}), WCS_KIND_LINEAR},
      {"SIP of order 2 without its inverse", Base(sip2, "TAN-SIP"), WCS_KIND_SIP2},
      {"SIP of order 3 under a plain TAN type", Base(sip3), WCS_KIND_SIP3},
      {"TPV terms of order 3",
       Base({{"CD1_1", "-3.07e-4"}, {"CD1_2", "1.2e-5"}, {"CD2_1", "1.2e-5"}, {"CD2_2", "3.07e-4"},
             {"PV1_0", "-2.6e-5"}, {"PV1_1", "1.0002"}, {"PV1_2", "-5e-5"}, {"PV1_4", "4e-4"}, {"PV1_5", "3.9e-4"},
             {"PV1_6", "2.8e-4"}, {"PV1_7", "-5.5e-3"}, {"PV1_8", "-1.3e-4"}, {"PV1_9", "-1.8e-3"},
             {"PV1_10", "-2e-4"}, {"PV2_0", "-2.8e-5"}, {"PV2_1", "1.0002"}, {"PV2_2", "1.6e-4"}, {"PV2_4", "8.1e-4"},
             {"PV2_5", "4.1e-4"}, {"PV2_6", "4.7e-4"}, {"PV2_7", "-7.5e-3"}, {"PV2_8", "-8.3e-4"},
             {"PV2_9", "-3.4e-3"}, {"PV2_10", "-3.6e-3"}},
            "TPV"),
       WCS_KIND_SIP3},
  };
  // The four corners, the image centre, the reference pixel and one point outside the image, where
  // errors in the distortion terms grow.
  const std::vector<std::array<double, 2>> pixels = {{1, 1},         {kWidth, 1},   {1, kHeight}, {kWidth, kHeight},
                                                     {100.5, 50.5}, {80.5, 40.25}, {-30, 130}};
  testsupport::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string casePath = (dir / "case.json").string();
    testsupport::WriteBinaryFile(casePath, CasesJson(c.cards, pixels).dump());
    const platform::ChildResult r = testsupport::RunPythonScript(
        testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", {"sky", casePath});
    // The output is parsed as JSON next, so a failed script has to end the test here, with its
    // error text.
    ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
    const json sky = json::parse(r.out);
    ASSERT_EQ(sky.size(), pixels.size()) << r.out;
    WCS_SOLUTION w;
    ASSERT_TRUE(ReadCards(c.cards, &w));
    EXPECT_EQ(w.kind, c.kind);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const auto own = WcsPixelToSky(w, pixels[i][0], pixels[i][1]);
      const double ra = sky[i][0], dec = sky[i][1];
      // The RA difference is multiplied by cos(dec) to make it a distance on the sky, and both are
      // turned into arcseconds. No wrap at 360 degrees is needed, as the field lies near RA 201.
      EXPECT_NEAR((own[0] - ra) * std::cos(dec * M_PI / 180) * 3600, 0, 1e-4) << i;
      EXPECT_NEAR((own[1] - dec) * 3600, 0, 1e-4) << i;
      // Back to the pixel through the record's inverse (fitted where the header had none).
      const auto back = WcsSkyToPixel(w, ra, dec);
      // The tolerance is looser than for the sky because a fitted inverse is an approximation. At
      // 2.1e-4 degrees per pixel, 0.01 pixel is about 0.008 arcseconds.
      EXPECT_NEAR(back[0], pixels[i][0], 0.01) << i;
      EXPECT_NEAR(back[1], pixels[i][1], 0.01) << i;
    }
  }
}

// Most cases add or change one thing in a header that would otherwise be readable, so that the
// refusal can be put down to that one thing.
TEST(WcsHeaderReader, SolutionsTheRecordCannotCarryAreRefused) {
  const std::vector<Card> cd = {{"CD1_1", "-2e-4"}, {"CD1_2", "0"}, {"CD2_1", "0"}, {"CD2_2", "2e-4"}};
  // The singular matrix has no CD1_2 and CD2_2. They count as zero, so the determinant is 1e-4 * 0
  // - 0 * 2e-4 = 0 and the matrix has no inverse.
  std::vector<Card> order4 = cd, radial = cd, lonpole = cd, singular = {{"CD1_1", "1e-4"}, {"CD2_1", "2e-4"}};
  // No A_ORDER is declared here, and the term is still expected to cause a refusal. This differs
  // from the header further down, where a declared order of 2 makes the same term irrelevant.
  order4.push_back({"A_4_0", "1e-10"});
  radial.push_back({"PV1_3", "1e-3"});
  // For a TAN projection with a reference declination below 90 degrees the default LONPOLE is 180,
  // so 0 means a sky turned by half a circle.
  lonpole.push_back({"LONPOLE", "0"});
  const struct {
    const char* what;
    std::vector<Card> cards;
  } cases[] = {
      {"another projection", Base(cd, "SIN")},
      {"SIP terms above order 3", Base(order4, "TAN-SIP")},
      {"a radial TPV term", Base(radial, "TPV")},
      {"a native pole other than the default", Base(lonpole)},
      {"a singular matrix", Base(singular)},
      {"no linear part", Base({})},
      {"no reference pixel", {{"CTYPE1", "'RA---TAN'"}, {"CTYPE2", "'DEC--TAN'"}, {"CRVAL1", "1"}, {"CRVAL2", "2"},
                              {"CDELT1", "1e-4"}, {"CDELT2", "1e-4"}}},
      {"galactic axes", {{"CTYPE1", "'GLON-TAN'"}, {"CTYPE2", "'GLAT-TAN'"}, {"CRPIX1", "1"}, {"CRPIX2", "1"},
                         {"CRVAL1", "1"}, {"CRVAL2", "2"}, {"CDELT1", "1e-4"}, {"CDELT2", "1e-4"}}},
  };
  for (const auto& c : cases) {
    WCS_SOLUTION w;
    EXPECT_FALSE(ReadCards(c.cards, &w)) << c.what;
    // A refusal has to show in the record as well as in the return value, so code that looks at
    // the kind alone does not take it for a solution.
    EXPECT_EQ(w.kind, WCS_KIND_NONE) << c.what;
  }
  // Terms above the declared order do not count; zero terms above order 3 are harmless.
  std::vector<Card> undeclared = cd;
  // With order 2 declared, A_2_0 counts, while A_3_0 and A_4_0 are passed over. The kind is
  // therefore SIP2 and the slot of A_3_0 stays zero.
  undeclared.push_back({"A_ORDER", "2"});
  undeclared.push_back({"A_2_0", "1e-6"});
  undeclared.push_back({"A_3_0", "1e-8"});
  undeclared.push_back({"A_4_0", "1e-10"});
  WCS_SOLUTION second;
  ASSERT_TRUE(ReadCards(Base(undeclared, "TAN-SIP"), &second));
  EXPECT_EQ(second.kind, WCS_KIND_SIP2);
  EXPECT_EQ(second.A[9], 0.0);  // A_3_0
  std::vector<Card> zero4 = cd;
  // The kind is expected to be SIP3 although the one term given is zero, so here it follows from
  // the declared order, held to 3, and not from the values of the terms.
  zero4.push_back({"A_ORDER", "4"});
  zero4.push_back({"A_4_0", "0"});
  WCS_SOLUTION w;
  EXPECT_TRUE(ReadCards(Base(zero4, "TAN-SIP"), &w));
  EXPECT_EQ(w.kind, WCS_KIND_SIP3);
}

// A header with both matrices (against the standard, yet written by some programs) is read by its
// CD matrix, whose missing elements are zero.
TEST(WcsHeaderReader, CdMatrixWinsOverPc) {
  WCS_SOLUTION w;
  // Had PC and CDELT been used, the first element would be 0.5 * 7 = 3.5 degrees per pixel, far
  // from the -2e-4 of the CD matrix.
  ASSERT_TRUE(ReadCards(Base({{"CD1_1", "-2e-4"}, {"CD2_2", "2e-4"}, {"PC1_1", "0.5"}, {"CDELT1", "7"}}), &w));
  EXPECT_EQ(std::vector<double>({w.CD1_1, w.CD1_2, w.CD2_1, w.CD2_2}), std::vector<double>({-2e-4, 0, 0, 2e-4}));
}

}  // namespace
