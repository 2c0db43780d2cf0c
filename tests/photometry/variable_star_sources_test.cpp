// The sources of a field's variable stars: the offline Gaia file (written by
// tests/data/variable_stars/make_gaia_field.py with struct.pack), a VizieR ASU-TSV answer written
// by hand, and the CSV export. Pixels are astropy.wcs's for the same TAN frame (origin 1).
#include "photometry/variable_star_sources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// Runs one fixed frame of 1024 x 768 pixels through the Gaia scan and the VizieR parser, then
// checks the stars, the CSV text and the query body. Both sources append to the list they are
// given, so the order of the calls sets the order of the stars, and a list has to be cleared
// before it is used again. Each input also holds records or lines that must be dropped: the counts
// test the filters, the values test the projection.
VARIABLE_STAR_FIELD TestField() {
  VARIABLE_STAR_FIELD field;
  WcsClear(&field.wcs);
  field.wcs.kind = WCS_KIND_LINEAR;
  // The reference pixel lies in the last column, so stars near RA 150 fall at the right edge.
  // CD1_1 is negative: RA 150.01 lands to the left of it, near column 1002.6.
  field.wcs.CRPIX1 = 1024.0;
  field.wcs.CRPIX2 = 384.5;
  field.wcs.CRVAL1 = 150.0;
  field.wcs.CRVAL2 = 20.0;
  field.wcs.CD1_1 = -4.1666666666666665e-4;
  field.wcs.CD1_2 = 1.0e-5;
  field.wcs.CD2_1 = 1.2e-5;
  field.wcs.CD2_2 = 4.1666666666666665e-4;
  WcsInvertCD(&field.wcs);
  field.width = 1024;
  field.height = 768;
  field.centerRa = 150.22679286;
  field.centerDec = 19.99371778;
  // 1024 columns of 1.5 arcseconds make 25.6 arcminutes.
  field.fieldArcmin = 1024 * 1.5 / 60;
  return field;
}

TEST(VariableStarSourcesTest, GaiaFileRecordsOnTheImage) {
  const std::vector<uint8_t> bytes = testsupport::ReadBytes(testsupport::FixtureDir() / "variable_stars/gaia_field.dat");
  // Six whole records and 10 bytes of a seventh, which the scan has to leave out.
  ASSERT_EQ(bytes.size(), 6 * kGaiaVariableRecordSize + 10);
  VARIABLE_STAR_FIELD field = TestField();
  std::vector<VARIABLE_STAR> stars;
  ScanGaiaVariableStars(bytes, field, &stars);
  ASSERT_EQ(stars.size(), 4u);
  const struct {
    double ra, dec, x, y, amplitude, magnitude;
    const char* type;
  } expected[] = {
      {150.01, 20.02, 1002.617038, 433.116505, 0.456, 12.345, "ACV"},
      {150.1, 20.05, 801.580571, 510.973163, 0.2, 15.0, "Galaxy"},
      {150.00008, 20.0, 1023.819704, 384.505193, 0.1, 14.0, ""},  // code 26; rounds to column = width
      {150.05, 20.01, 911.897914, 411.745375, 0.3, 19.5, "DSCT"},
  };
  for (size_t i = 0; i < stars.size(); ++i) {
    EXPECT_NEAR(stars[i].ra, expected[i].ra, 1e-9) << i;
    EXPECT_NEAR(stars[i].dec, expected[i].dec, 1e-9) << i;
    EXPECT_NEAR(stars[i].x, expected[i].x, 0.01) << i;
    EXPECT_NEAR(stars[i].y, expected[i].y, 0.01) << i;
    // A Gaia record has an amplitude where the VSX answer has a maximum, so max holds the
    // amplitude and min the magnitude.
    EXPECT_NEAR(stars[i].max, expected[i].amplitude, 1e-12) << i;
    EXPECT_NEAR(stars[i].min, expected[i].magnitude, 1e-12) << i;
    EXPECT_STREQ(stars[i].type, expected[i].type) << i;
    EXPECT_STREQ(stars[i].name, "Gaia");
    EXPECT_EQ(stars[i].period, 0);
  }
  // 0.456 is below six and counts as an amplitude, so the bright end is 12.345 - 0.456 = 11.889.
  const VariableStarMagnitudes m = SplitVariableStarMagnitudes(stars[0].max, stars[0].min);
  EXPECT_NEAR(m.magMax, 12.345 - 0.456, 1e-12);

  field.useLimitMag = true;
  stars.clear();
  ScanGaiaVariableStars(bytes, field, &stars);
  EXPECT_EQ(stars.size(), 3u) << "the 19.5 mag star is fainter than 18";
}

// Comment, header, unit and dash lines, then the data.
const char kVsxAnswer[] =
    "#\n# VizieR Astronomical Server\n#RESOURCE=yCat_2027\n"
    "_r\t_RAJ2000\t_DEJ2000\tmax\tmin\tPeriod\tType\tName\n"
    "arcmin\tdeg\tdeg\tmag\tmag\td\t\t\n"
    "------\t----------\t----------\t------\t------\t-------------\t------------------------------\t-----\n"
    "1.234\t150.005000\t+19.995000\t11.200\t11.900\t0.5000000\t EA/SD \tV0001 Leo\n"
    "2.5\t150.2\t+19.99\t13.000\t0.450\t0\tRRAB\tASASSN-V J100048, b\n"
    "1.0\t150.0\t+20.0\t\t12.0\t0\tRR\tX Leo\n"   // empty max: the fields move forward
    "1.0\t150.05\t+20.01\t12.0\t12.5\t0\tRR\tX\n"  // one-character name
    "0.0005\t150.05\t+20.01\t12.0\t12.5\t0\tRR\tNear Leo\n"
    "2500\t150.05\t+20.01\t12.0\t12.5\t0\tRR\tFar Leo\n"
    "0.9\t150.00008\t+20.0\t12.0\t12.5\t0\tRR\tEdge Leo\n"  // rounds to column = width
    "0.9\t150.05\t+20.01\t12.0\t12.5\t0\tRR\tLong Leo\textra\n";

TEST(VariableStarSourcesTest, VizierAnswerLinesOnTheImage) {
  std::vector<VARIABLE_STAR> stars;
  ParseVizierVariableStars(kVsxAnswer, TestField(), &stars);
  // Two of the eight data lines pass. The others fall out for a lost field, a one-character name,
  // a distance too small or too large, a column equal to the width, and a ninth field. The Gaia
  // scan keeps a star at that same edge position.
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_STREQ(stars[0].name, "V0001 Leo");
  EXPECT_STREQ(stars[0].type, "EA/SD");
  EXPECT_NEAR(stars[0].x, 1012.443322, 0.01);
  EXPECT_NEAR(stars[0].y, 372.833001, 0.01);
  EXPECT_EQ(stars[0].period, 0.5);
  EXPECT_STREQ(stars[1].name, "ASASSN-V J100048, b");
  EXPECT_NEAR(stars[1].x, 572.659804, 0.01);
  EXPECT_NEAR(stars[1].y, 373.767737, 0.01);
  EXPECT_STREQ(stars[1].type, "RRAB");
  EXPECT_EQ(stars[1].period, 0);

  // Gaia stars first, then the answer's, in order.
  std::vector<VARIABLE_STAR> both;
  ScanGaiaVariableStars(testsupport::ReadBytes(testsupport::FixtureDir() / "variable_stars/gaia_field.dat"), TestField(),
                        &both);
  ParseVizierVariableStars(kVsxAnswer, TestField(), &both);
  ASSERT_EQ(both.size(), 6u);
  EXPECT_STREQ(both[3].name, "Gaia");
  EXPECT_STREQ(both[4].name, "V0001 Leo");
}

TEST(VariableStarSourcesTest, CsvQuotesOnlyTextsThatNeedIt) {
  const VARIABLE_STAR first{150.005, 19.995, 0, 0, 11.2, 11.9, 0.5, "EA", "V0001 Leo"};
  const VARIABLE_STAR second{150.2, 19.99, 0, 0, 13.0, 0.45, 0, "RRAB", "ASASSN-V \"J1\", b"};
  const std::vector<VARIABLE_STAR> stars{first, second};
  // Rows count from 1. The second star's 0.45 is an amplitude, so its faint end is written as 13.0
  // + 0.45 = 13.45. Its name holds a comma and quotes, so it is wrapped in quotes and the inner
  // ones are doubled.
  EXPECT_EQ(VariableStarsCsv(stars),
            "Num,RA,Dec,MagMax,MagMin,Amp,PeriodDays,PeriodHours,Type,Name\r\n"
            "1,150.005000,19.995000,11.200000,11.900000,0.700000,0.500000,12.000000,EA,V0001 Leo\r\n"
            "2,150.200000,19.990000,13.000000,13.450000,0.450000,0.000000,0.000000,RRAB,\"ASASSN-V \"\"J1\"\", b\"\r\n");
}

TEST(VariableStarSourcesTest, QueryBody) {
  EXPECT_EQ(VsxQueryBody(37, 150.226793, 19.993718),
            "-source=B/vsx/vsx/\n-out=_r _RAJ2000 _DEJ2000 max min Period Type Name\n-c.u=arcmin\n-c.r=37\n"
            "-c.geom=b\n-c.eq=J2000\n-out.max=unlimited\n-c=150.226793 19.993718\n");
}

}  // namespace
