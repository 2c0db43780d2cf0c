// The FoCAS-style results file: a golden file written by hand, the four growth-table layouts, the
// name line, the Afrho row of a failed measurement and the file on disk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculators/compute_afrho.h"
#include "comets/focas_report.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Builds the report that the formatting tests share, with values chosen so that rounding and field
// order show in the printed text. GoldenFile compares the whole output with a text written by
// hand; the layout and name tests change a few fields of a fresh copy and compare only the end or
// the start. The last two tests check the Afrho row against ComputeAfrho and write the results
// file twice.
FocasReport SyntheticReport() {
  FocasReport r;
  r.cometName = "C/2020 F3";
  r.longName = "NEOWISE";
  r.cometMidTime = 1594423800;  // 10/07/2020 23:30:00 UTC
  r.icqLine = "LINE\r\n";
  r.observatoryCode = "J70";
  r.catalogName = "Gaia DR2";
  r.bandText = "G";
  r.sunMag = -27.09;
  // Each pair is a value and its error for one square, 10x10 up to 60x60: the values fill the
  // comet's first row and the errors the second, starred one.
  r.squares = {{{9.12, 0.01}, {8.45, 0.02}, {8.01, 0.02}, {7.76, 0.03}, {7.60, 0.04}, {7.51, 0.05}}};
  // Printed twice with different precision: 85.3 in the RSR column of the squares table and 85 in
  // the Afrho table.
  r.snr4 = 85.26;
  r.skyBrightness = 19.87;
  r.imageCount = 12;
  r.fwhmArcsec = 3.46;
  r.deltaAU = 0.69;
  r.rAU = 0.31;
  // In column order: aperture, magnitude, Afrho, its error and log Afrho. 1234.4 and 56.6 print as
  // 1234 and 57, rounded to whole centimetres, while the logarithm keeps three decimals.
  r.afrho = {43.56, 7.83, 1234.4, 56.6, 3.0914};
  r.includeMagErr = true;
  r.includeFluxValue = true;
  // The fourth value, 1234.0, has no column in the growth table: after the radius of 1234.57 km
  // the row goes on with 1500.25, the fifth value.
  r.growth = {{3.0, 0.0635, 1234.567, 1234.0, 1500.254, 12.344, 185.5, 1.5, 9.876, 0.0234, 12345.67}};
  return r;
}

TEST(FocasReportTest, GoldenFile) {
  const std::string expected =
      "C/2020 F3 (NEOWISE)\r\n"
      "ICQ line:\r\n"
      "IIIYYYYMnL YYYY MM DD.DD eM/mm.m:r AAA.ATF/xxxx /dd.ddnDC /t.ttmANG ICQ XX*OBSxxf InT APERTURcamchip SFW C ## u.uu xx.x PIXELSIZE\r\n"
      "LINE\r\n"
      "\r\n"
      "COD J70\r\n"
      "OBS\r\n"
      "CATALOG: Gaia DR2 - BAND: G (Sun Mag=-27.09)\r\n"
      "\r\n"
      "                                   10x10  20x20  30x30  40x40  50x50  60x60   RSR   FC   COD\r\n"
      "COMET         UTC                    +/-    +/-    +/-    +/-    +/-    +/-     N  FWHM  CAT\r\n"
      "------------  -------------------  -----  -----  -----  -----  -----  -----  ----  ----  ---\r\n"
      "C/2020 F3     10/07/2020 23:30:00   9.12   8.45   8.01   7.76   7.60   7.51  85.3  19.9  J70\r\n"
      "C/2020 F3     10/07/2020 23:30:00*  0.01   0.02   0.02   0.03   0.04   0.05    12   3.5  Gai\r\n"
      "\r\n"
      "                                                                     AFRHO         LOG\r\n"
      "COMET         UTC                   DELTA    r     AP \"   MAG   RSR    CM    +/-  AFRHO  OBS\r\n"
      "------------  -------------------   -----  -----  -----  -----  ---  -----  ----  -----  ---\r\n"
      "C/2020 F3     10/07/2020 23:30:00    0.69   0.31  43.56   7.83   85   1234    57  3.091  J70\r\n"
      "\r\n"
      "Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag   Mag_Err Flux\r\n"
      "----------+----------------+-----------+-----------+--------+------------+--------+------+-------+--------\r\n"
      "      3.00             0.06     1234.57     1500.25    12.34       185.50     1.50   9.88   0.023  12345.7\r\n";
  EXPECT_EQ(FormatFocasReport(SyntheticReport()), expected);
}

TEST(FocasReportTest, GrowthTableLayouts) {
  struct Case {
    // The flags add their columns independently, but the gap before the flux depends on the error
    // column: one blank after 9.88 without it, two after 0.023 with it.
    bool magErr, flux;
    const char* header;
    const char* row;
  } const cases[] = {
      {false, false, "Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag  \r\n"
                     "----------+----------------+-----------+-----------+--------+------------+--------+------\r\n",
       "      3.00             0.06     1234.57     1500.25    12.34       185.50     1.50   9.88\r\n"},
      {true, false, "Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag   Mag_Err\r\n"
                    "----------+----------------+-----------+-----------+--------+------------+--------+------+-------\r\n",
       "      3.00             0.06     1234.57     1500.25    12.34       185.50     1.50   9.88   0.023\r\n"},
      {false, true, "Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag   Flux\r\n"
                    "----------+----------------+-----------+-----------+--------+------------+--------+------+--------\r\n",
       "      3.00             0.06     1234.57     1500.25    12.34       185.50     1.50   9.88 12345.7\r\n"},
      {true, true, "Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag   Mag_Err Flux\r\n"
                   "----------+----------------+-----------+-----------+--------+------------+--------+------+-------+--------\r\n",
       "      3.00             0.06     1234.57     1500.25    12.34       185.50     1.50   9.88   0.023  12345.7\r\n"},
  };
  for (const Case& c : cases) {
    FocasReport report = SyntheticReport();
    report.includeMagErr = c.magErr;
    report.includeFluxValue = c.flux;
    EXPECT_TRUE(FormatFocasReport(report).ends_with(std::string(c.header) + c.row)) << c.magErr << c.flux;
    // Without any measured radius the header and rule still end the file.
    report.growth.clear();
    EXPECT_TRUE(FormatFocasReport(report).ends_with(c.header)) << c.magErr << c.flux;
  }
}

TEST(FocasReportTest, NameLine) {
  FocasReport report = SyntheticReport();
  report.longName.clear();
  EXPECT_TRUE(FormatFocasReport(report).starts_with("C/2020 F3\r\nICQ line:\r\n"));
  report.cometName.clear();
  // The steps share one report, so the long name cleared above has to be set again; alone it
  // stands without parentheses.
  report.longName = "NEOWISE";
  EXPECT_TRUE(FormatFocasReport(report).starts_with("NEOWISE\r\nICQ"));
  report.longName.clear();
  EXPECT_TRUE(FormatFocasReport(report).starts_with("Unspecified comet name.\r\n"));
}

TEST(FocasReportTest, AfrhoRowAtTenThousandKm) {
  // 1.27"/px at 0.633 AU: 10,000 km is 21.78" of radius.
  EXPECT_NEAR(AfrhoApertureOf10000Km(1.27, 0.633), 43.5638, 1e-3);
  // Takes the comet's distance from the Earth, 0.633, before that from the Sun, 1.377, while
  // ComputeAfrho below takes them the other way round; both are plain numbers, so a swap would
  // compile.
  const FocasAfrhoRow row = MakeFocasAfrhoRow(1.27, 0.633, 1.377, -27.09, true, {12.0, 0.05});
  const AfrhoResult at = ComputeAfrho(row.apertureArcsec, 1.377, 0.633, -27.09, 12.0, 1.27);
  EXPECT_NEAR(at.rhoKm, 10000.0, 1e-6);
  // At this aperture the radius is 10,000 km, so Afrho and the value scaled to 10,000 km have to
  // agree.
  EXPECT_NEAR(row.afrho, at.afrho10k, 1e-9 * at.afrho10k);
  const double brighter = ComputeAfrho(row.apertureArcsec, 1.377, 0.633, -27.09, 11.95, 1.27).afrho;
  const double fainter = ComputeAfrho(row.apertureArcsec, 1.377, 0.633, -27.09, 12.05, 1.27).afrho;
  // The error is the full difference between the values at 11.95 and 12.05, not half of it. As
  // Afrho goes with 10^(-0.4 m), that is 1.047 - 0.955, about 9.2% of the value.
  EXPECT_NEAR(row.afrhoError, brighter - fainter, 1e-9 * row.afrho);
  EXPECT_NEAR(row.logAfrho, std::log10(row.afrho), 1e-12);

  // A failed measurement: no Afrho from magnitude 0.
  const FocasAfrhoRow failed = MakeFocasAfrhoRow(1.27, 0.633, 1.377, -27.09, false, {});
  EXPECT_EQ(failed.magnitude, 0.0);
  EXPECT_EQ(failed.afrho, 0.0);
  EXPECT_EQ(failed.afrhoError, 0.0);
  // The logarithm of 0 would be minus infinity, so the row carries 0.001 instead.
  EXPECT_EQ(failed.logAfrho, 0.001);
  EXPECT_NEAR(failed.apertureArcsec, row.apertureArcsec, 1e-12);
}

TEST(FocasReportTest, FileIsReplacedInTheAppDataFolder) {
  testsupport::ScopedAppData appData;
  EXPECT_EQ(GetFocasResultsPath(), appData.File("comet_photometry_results_focas_format.txt"));
  std::string error;
  ASSERT_TRUE(WriteFocasReportFile("first\r\n", &error)) << error;
  ASSERT_TRUE(WriteFocasReportFile("second\r\n", &error)) << error;
  // Appending would leave both texts here; the binary read also shows that the CRLF reaches the
  // disk unchanged.
  EXPECT_EQ(testsupport::ReadBinaryFile(GetFocasResultsPath()), "second\r\n");
}

}  // namespace
