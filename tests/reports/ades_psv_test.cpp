// ADES PSV files: the header's column map, data lines, and the choice between the two file forms.
#include "reports/ades_psv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "reports/obs_file_reader.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

using testsupport::WriteBinaryFile;

// The data lines in these tests rely on this order of fifteen columns; moving a name here means
// moving the values in each of them.
const char kHeader[] =
    "permID|provID|trkSub|stn|obsTime|ra|dec|mag|band|notes|remarks|logSNR|pos1|pos2|pos3";

ADESColumns Columns() {
  ADESColumns columns;
  // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal form.
  EXPECT_TRUE(ParseADESHeader(kHeader, columns));
  return columns;
}

}  // namespace

// A column's code is 6000 plus its position counted from 0, and 0 means the column is absent.
// Names match without regard to case or surrounding blanks, and an unknown name such as foo is
// accepted while still taking up a position.
TEST(ADESPSV, HeaderNamesGiveColumnCodes) {
  ADESColumns columns;
  ASSERT_TRUE(ParseADESHeader("permID |provID  |trkSub|stn |obsTime|ra|dec|foo\r\n", columns));
  EXPECT_EQ(columns.permID, 6000);
  EXPECT_EQ(columns.provID, 6001);
  EXPECT_EQ(columns.trkSub, 6002);
  EXPECT_EQ(columns.stn, 6003);
  EXPECT_EQ(columns.obsTime, 6004);
  EXPECT_EQ(columns.dec, 6006);
  EXPECT_EQ(columns.mag, 0);
  EXPECT_EQ(columns.band, 0);

  // Reuses the filled object on purpose: permID has to fall back to 0 instead of keeping its code
  // from the first header.
  ASSERT_TRUE(ParseADESHeader("  TRKSUB | ObsTime ", columns));
  EXPECT_EQ(columns.trkSub, 6000);
  EXPECT_EQ(columns.obsTime, 6001);
  EXPECT_EQ(columns.permID, 0);

  // The first header has no obsTime, the second none of the three designation columns, and the
  // last two name no column at all.
  for (const char* invalid : {"trkSub|stn|ra|dec", "obsTime|ra|dec|stn", "", "# version=2022"}) {
    EXPECT_FALSE(ParseADESHeader(invalid, columns)) << invalid;
  }
}

TEST(ADESPSV, DataLineFillsTheRecord) {
  OBS_FILE_LINE r;
  ASSERT_TRUE(ParseADESLine(
      " |2021 AB12 | |J95 |2021-07-14T12:17:46.176Z|78.19029 |+12.58242|18.37|Vmag|KX|a remark|0.95|||",
      Columns(), r));
  EXPECT_TRUE(r.fromADES);
  EXPECT_STREQ(r.permID, "");
  EXPECT_STREQ(r.provID, "2021 AB12");
  // Twelve characters: five blanks where a number would go, then the packed form, in which 2021
  // becomes K21 and AB12 becomes A12B.
  EXPECT_STREQ(r.designationField, "     K21A12B");
  EXPECT_STREQ(r.stn, "J95");
  EXPECT_EQ(r.year, 2021);
  EXPECT_EQ(r.day, 14);
  EXPECT_EQ(r.hour, 12);
  EXPECT_EQ(r.minute, 17);
  // The digits are cut, not rounded: 46.176 would round to 46.2.
  EXPECT_DOUBLE_EQ(r.second, 46.1);  // one decimal of the seconds is kept
  EXPECT_TRUE(r.preciseTime);
  EXPECT_EQ(r.unixTime, 1626265066);  // astropy: 2021-07-14T12:17:46 UTC
  EXPECT_DOUBLE_EQ(r.ra, 78.19029);
  EXPECT_DOUBLE_EQ(r.dec, 12.58242);
  EXPECT_TRUE(r.precisePosition);
  EXPECT_DOUBLE_EQ(r.mag, 18.37);
  EXPECT_TRUE(r.preciseMag);
  // One letter of "Vmag" is kept.
  EXPECT_STREQ(r.band, "V");
  EXPECT_STREQ(r.notes, "KX");
  EXPECT_STREQ(r.remarks, "a remark");
  EXPECT_STREQ(r.logSNR, "0.95");
  EXPECT_STREQ(r.discoveryMark, " ");
  // The first letter of the notes field "KX".
  EXPECT_STREQ(r.note1, "K");
  EXPECT_STREQ(r.note2, "C");
  EXPECT_STREQ(r.line, "");
  EXPECT_FALSE(r.roving);
}

// The flags depend on how many decimals the text has, not on the value. Any fraction of a second
// makes the time precise; a position needs exactly five decimals, so four and six both fail; a
// magnitude needs exactly two, so 18.30 passes and 18.3 does not.
TEST(ADESPSV, PrecisionAndValidityOfValues) {
  struct Case {
    const char* obsTime;
    const char* ra;
    const char* mag;
    bool observation;
    double second;
    bool preciseTime, precisePosition, preciseMag;
  };
  const Case cases[] = {
      {"2021-07-14T12:17:03.456Z", "123.45678", "18.3", true, 3.4, true, true, false},
      {"2021-07-14T12:17:03Z", "123.4567", "18.30", true, 3.0, false, false, true},
      {"2021-07-14T12:17:03.9Z", "123.456789", "", true, 3.9, true, false, false},
      {"1972-06-30T23:59:60.01Z", "1.00000", "18", true, 60.0, true, true, false},
      {"1799-12-31T23:59:59Z", "1", "1", false, 0, false, false, false},
      {"2021-13-01T00:00:00Z", "1", "1", false, 0, false, false, false},
      {"", "1", "1", false, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obsTime);
    // The designations are empty and the line ends after mag, which also shows that missing
    // trailing columns are accepted. Declination is "0" throughout, so the position flag follows
    // the right ascension.
    const std::string line = std::string("|||F51|") + c.obsTime + "|" + c.ra + "|0|" + c.mag + "|";
    OBS_FILE_LINE r;
    ASSERT_EQ(ParseADESLine(line.c_str(), Columns(), r), c.observation);
    // A rejected line makes no promise about the record, so its values are not compared.
    if (!c.observation) continue;
    EXPECT_DOUBLE_EQ(r.second, c.second);
    EXPECT_EQ(r.preciseTime, c.preciseTime);
    EXPECT_EQ(r.precisePosition, c.precisePosition);
    EXPECT_EQ(r.preciseMag, c.preciseMag);
  }
  // A leap second counts as the first second of the next minute.
  OBS_FILE_LINE leap;
  ASSERT_TRUE(ParseADESLine("|||F51|1972-06-30T23:59:60.01Z|1|0||", Columns(), leap));
  // 1972-07-01 00:00:00 UTC: 912 days of 86,400 seconds after the epoch.
  EXPECT_EQ(leap.unixTime, 78796800);
}

// Covers a line with the three position columns filled, and a remark longer than its buffer.
TEST(ADESPSV, RovingObserverAndLongValues) {
  const std::string remark(600, 'r');
  const std::string line = "433||TR0001|247|2021-07-14T12:17:46Z|1|2||||" + remark + "||350.5|-33.5|617";
  OBS_FILE_LINE r;
  ASSERT_TRUE(ParseADESLine(line.c_str(), Columns(), r));
  EXPECT_TRUE(r.roving);
  EXPECT_STREQ(r.note2, "V");
  EXPECT_STREQ(r.note1, " ");
  EXPECT_DOUBLE_EQ(r.longitude, 350.5);
  EXPECT_DOUBLE_EQ(r.latitude, -33.5);
  EXPECT_DOUBLE_EQ(r.altitude, 617.0);
  // With both a number and a tracklet name present the number wins, padded with zeros to five
  // digits.
  EXPECT_STREQ(r.designationField, "00433       ");
  // The remark is cut to leave room for the terminating NUL.
  EXPECT_EQ(std::string(r.remarks), remark.substr(0, sizeof r.remarks - 1));
}

TEST(ADESPSV, FilesAreRecognisedByTheirHeader) {
  testsupport::TempDir dir;
  // Mixes line endings, padded columns and a comment between data lines; none of these may disturb
  // recognition or reading.
  WriteBinaryFile(dir / "a.psv",
            "# version=2022\n! mpcCode J95\n# observatory\r\n"
            "trkSub |stn |obsTime             |ra     |dec\r\n"
            "A00001 |J95 |2021-07-14T12:17:46Z|78.1   |12.5\r\n"
            "# a comment between the lines\n"
            "A00001 |J95 |2021-07-14T12:27:46Z|78.2   |12.6\n");
  // Column names behind a "!" are still a header comment, so this file has no column line.
  WriteBinaryFile(dir / "comments.psv", "# version=2022\n! trkSub|obsTime\n");
  const std::string psv = (dir / "a.psv").string();
  EXPECT_TRUE(IsADESPSVFile(psv));
  EXPECT_FALSE(IsADESPSVFile((dir / "comments.psv").string()));

  ObsFileLineList list;
  ASSERT_TRUE(ReadObservationFile(psv, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[1]->trkSub, "A00001");
  EXPECT_STREQ(list[1]->designationField, "     A00001 ");
  // The lines are ten minutes apart, 12:17:46 and 12:27:46.
  EXPECT_EQ(list[1]->unixTime - list[0]->unixTime, 600);
  EXPECT_FALSE(ReadADESPSVFile((dir / "comments.psv").string(), list));
  EXPECT_FALSE(ReadObservationFile((dir / "comments.psv").string(), list));
  EXPECT_FALSE(ReadObservationFile((dir / "missing.psv").string(), list));
  // The failed reads above leave the list as it was. Successful reads append, which is why the
  // next file's record lands at index 2.
  EXPECT_EQ(list.size(), 2u);

  // The fixed-column form goes through the same reading function. Its COD line adds no record, so
  // the count grows by one.
  WriteBinaryFile(dir / "mpc.txt",
            "COD J95\n04179         C2021 07 14.51234 05 12 45.67 +12 34 56.7          18.3 V      J95\n");
  ASSERT_TRUE(ReadObservationFile((dir / "mpc.txt").string(), list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_FALSE(list[2]->fromADES);
  EXPECT_STREQ(list[2]->permID, "04179");
}
