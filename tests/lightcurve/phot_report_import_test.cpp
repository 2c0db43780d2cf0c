// Photometry reports read back: a report written by hand becomes the ALCDEF file whose lines are
// written out below, the ALCDEF reader takes its placeholders, and bad reports are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lightcurve/alcdef_reader.h"
#include "lightcurve/phot_report_import.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Returns the lines without their CR, so callers can compare plain text while the CR LF ends are
// still checked on the way. The function returns a value, so it has to use EXPECT: gtest's ASSERT
// macros need a void function.
std::vector<std::string> PhotReportLines(const std::string& path) {
  std::vector<std::string> lines = testsupport::ReadFileLines(path);
  for (std::string& line : lines) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "CR LF line end: " << line;
    // EXPECT carries on after a failure, so the test is repeated here; pop_back on an empty string
    // is undefined.
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

// A report as the photometry window writes it (no "OBS CODE:" line), the contact label in lower
// case, a row among the column titles, a row with a tab, and the closing line.
constexpr const char* kReport =
    "OBSERVER:    J. Observer\r\n"
    "contact:     Jo Observer [jo@example.org]\r\n"
    "TELESCOPE:   0.35-m f/10 SCT + CCD\r\n"
    "EXPOSURE JD: Mid-exposure, not corrected for light time\r\n"
    "---------------------------------------------------------------\r\n"
    "      JD         mag     Flt   SNR    ZeroPt      Cat   Design.\r\n"
    "2458500.100000  14.000 V   R   9.0     21.000  Gaia2 (433)\r\n"
    "---------------------------------------------------------------\r\n"
    "2458500.500000  13.250 V   R   0.80     21.400  Gaia2 (433)\r\n"
    "2458500.600000\t13.300 V   R   50.00   21.400  Gaia2 (433)\r\n"
    "2458500.701060  -0.125 V   R   50.00    21.401  Gaia2 (433) extra\r\n"
    "----- end -----\r\n";

TEST(PhotReportImportTest, ReportBecomesOneAlcdefBlockWithThePlaceholders) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox box;
  const std::string report = appData.File("report.txt");
  testsupport::WriteBinaryFile(report, kReport);
  std::string output;
  ASSERT_TRUE(ImportPhotReport(report, &output));
  // The output name is fixed and lies in the application data folder; it does not follow the
  // report's name.
  EXPECT_EQ(output, appData.File("phot_report_converted_to_alcdef.txt"));
  EXPECT_EQ(box.Count(), 0u);
  // The last DATA field is 1 / SNR: 50.00 gives 0.020. An SNR of 0.80 gives 0.000, not 1.25.
  // SESSIONTIME drops the fraction, so 45.79 s stays 45. Counting the row among the titles would
  // move the mean to 2458500.400530 and change the session time.
  const std::vector<std::string> expected = {
      "STARTMETADATA", "REVISEDDATA=FALSE", "ALLOWSHARING=TRUE", "SUBMITPDS=TRUE", "OBJECTNUMBER=0",
      // the mean of the first and last rows: 2019-01-17 02:24:45.79
      "SESSIONDATE=2019-01-17", "SESSIONTIME=02:24:45", "CONTACTNAME=J. Observer",
      "CONTACTINFO=Jo Observer [jo@example.org]", "OBSERVERS=J. Observer", "COMMENT=Imported from PhotReport file",
      "FACILITY=unspecified", "MPCCODE=unspecified", "TELESCOPE=0.35-m f/10 SCT + CCD", "DETECTOR=CCD",
      "OBSLONGITUDE=unspecified", "OBSLATITUDE=unspecified", "EXPOSURE=60", "EXPJD=MID", "OBJECTRA=00:00.0",
      "OBJECTDEC=+00 00", "EPOCH=J2000.0", "FILTER=R", "MAGBAND=V", "CICORRECTION=FALSE", "CIBAND=NONE",
      "DIFFERMAGS=FALSE", "STANDARD=INTERNAL", "LTCAPP=NONE", "LTCTYPE=NONE", "REDUCEDMAGS=NONE", "DELIMITER=PIPE",
      "ENDMETADATA", "DATA=2458500.500000|+13.250|+0.000", "DATA=2458500.701060|-0.125|+0.020", "ENDDATA"};
  EXPECT_EQ(PhotReportLines(output), expected);

  // The file just written is read back, so writer and reader must agree on the placeholders:
  // "unspecified" coordinates come back as 0.0.
  AlcdefBlockList blocks;
  ASSERT_TRUE(ReadAlcdefFile(output, &blocks));
  // ASSERT stops the test here, because blocks[0] below needs a block to exist.
  ASSERT_EQ(blocks.size(), 1u);
  const ALCDEF_METADATA& meta = blocks[0]->meta;
  EXPECT_EQ(meta.obsLongitude, 0.0);
  EXPECT_EQ(meta.obsLatitude, 0.0);
  EXPECT_EQ(meta.exposure, 60);
  EXPECT_EQ(meta.expJd, ALCDEF_EXPJD_MID);
  EXPECT_STREQ(meta.contactInfo, "Jo Observer [jo@example.org]");
  ASSERT_EQ(blocks[0]->points.size(), 2u);
  EXPECT_DOUBLE_EQ(blocks[0]->points[1].magErr, 0.02);
}

TEST(PhotReportImportTest, ObservatoryCodeAndLongFieldsAreCutToTheirWidths) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox box;
  const std::string longName(300, 'N');
  const std::string longDesig(50, 'D');
  const std::string report = appData.File("report.txt");
  // The row's fields are parted by single spaces, not set in the columns of kReport, and four of
  // them are longer than their members hold.
  testsupport::WriteBinaryFile(report, "OBS CODE: V38\r\nOBSERVER: " + longName + "\r\n" + std::string(34, '-') +
                                           "\r\n" + std::string(34, '-') + "\r\n2458500.5 12.0 VVVVV RRRRR 10 20 " +
                                           std::string(30, 'C') + " " + longDesig + "\r\n");
  PHOT_REPORT parsed{};
  ASSERT_TRUE(ReadPhotReport(report, &parsed));
  EXPECT_STREQ(parsed.obsCode, "V38");
  EXPECT_EQ(std::string(parsed.observer), std::string(255, 'N'));
  // The report has no contact line, so the placeholder is filled in.
  EXPECT_STREQ(parsed.contact, "unspecified");
  ASSERT_EQ(parsed.rows.size(), 1u);
  // Each text keeps its leading characters and a terminating NUL: 3 for band and filter, 19 for
  // the catalog, 35 for the designation, 255 for the observer.
  EXPECT_STREQ(parsed.rows[0].magBand, "VVV");
  EXPECT_STREQ(parsed.rows[0].filter, "RRR");
  EXPECT_EQ(std::string(parsed.rows[0].catalog), std::string(19, 'C'));
  EXPECT_EQ(std::string(parsed.rows[0].designation), std::string(35, 'D'));
  // The SNR follows two overlong fields, so 10 shows that their cut-off characters do not spill
  // into the next value.
  EXPECT_DOUBLE_EQ(parsed.rows[0].snr, 10.0);
}

TEST(PhotReportImportTest, ReportsWithoutRowsOrFileAreRefused) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox box;
  const std::string report = appData.File("report.txt");
  std::string output;
  // Rows without the two hyphen lines are never data.
  testsupport::WriteBinaryFile(report, "OBSERVER: A\r\n2458500.5 12.0 V R 10 20 Gaia2 (433)\r\n");
  EXPECT_FALSE(ImportPhotReport(report, &output));
  // Checked before the next import, whose alert replaces this one as the last.
  EXPECT_EQ(box.LastAlert(), "Error: No observations found in the specified file.");
  EXPECT_FALSE(ImportPhotReport(appData.File("missing.txt"), &output));
  EXPECT_EQ(box.LastAlert(), "Error: Unable to open input file for reading.");
  // Two refusals, two messages: each failed import alerts exactly once.
  EXPECT_EQ(box.Count(), 2u);
}

}  // namespace
