// The R.D.E. and U.K. satellite observation readers, on lines written by hand from their column
// tables.
#include <gtest/gtest.h>

#include <string>

#include "core/astro_math.h"
#include "reports/satellite_obs_files.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// Seconds are left out because each caller compares them with its own tolerance.
void ExpectCalendar(const OBS_FILE_LINE& r, int year, int month, int day, int hour, int minute) {
  EXPECT_EQ(r.year, year);
  EXPECT_EQ(r.month, month);
  EXPECT_EQ(r.day, day);
  EXPECT_EQ(r.hour, hour);
  EXPECT_EQ(r.minute, minute);
}

// Pieces count from 1 in letters without a zero digit, so 26 is Z and 27 is AA. For 731, 1 * 676 +
// 2 * 26 + 3 gives ABC. The result is padded to three characters, and zero or a negative number
// gives three blanks.
TEST(SatelliteObsFiles, PieceLetters) {
  const struct {
    int piece;
    const char* letters;
  } cases[] = {{1, "A  "}, {3, "C  "}, {26, "Z  "}, {27, "AA "}, {28, "AB "}, {52, "AZ "},
               {53, "BA "}, {702, "ZZ "}, {703, "AAA"}, {731, "ABC"}, {0, "   "}, {-4, "   "}};
  for (const auto& c : cases) EXPECT_EQ(PieceLetters(c.piece), c.letters) << c.piece;
}

// An R.D.E. observation line: designation 24 001 piece 03, time, position and magnitude columns.
std::string RdeLine(const char* time, const char* position, const char* mags) {
  // The fixed parts place the magnitudes at column 32, provided time has 9 characters and position
  // has 13.
  return std::string("2400103 ") + time + " " + position + mags;
}

TEST(SatelliteObsFiles, RdeFile) {
  testsupport::TempDir dir;
  const std::string path = (dir / "obs.rde").string();
  // The readers carry state from line to line: a two-digit line sets the day, a station line sets
  // station, year and month. The "15" comes before the first station line and still applies below
  // it, until "16" replaces it.
  const std::string file =
      "15\r\n" + RdeLine("210507.25", "123456-452530", " 345 4.1") + "\r\n"  // before any header: ignored
      "4171 2403           \r\n" +                                            // station 4171, 2024-03
      RdeLine("210507.25", "123456-452530", " 345 4.1") + "\r\n" +          // column 34 is not read
      RdeLine("210508.50", "010203+040506", "   5 4.1") + "\r\n" +          // first blank: the second
      RdeLine("210509.75", "010203+040506", "12 5    ") + "\n" +            // second blank: the first
      "16\r\n"
      "4172 2404          4\r\n" +  // B1950 positions
      RdeLine("010000.00", "123456-452530", "        ") + "\r\n"
      "4173 0004           \r\n" +  // year 00: lines ignored until the next header
      RdeLine("010000.00", "123456-452530", "        ") + "\r\n" +
      RdeLine("0100", "", "") + "\r\n";  // short line: no observation
  testsupport::WriteBinaryFile(path, file);
  ObsFileLineList list;
  ASSERT_TRUE(ReadRDEFile(path, list));
  // Three observations come from station 4171 and one from 4172; the early, year-00 and short
  // lines add none.
  ASSERT_EQ(list.size(), 4u);
  const OBS_FILE_LINE& a = *list[0];
  EXPECT_STREQ(a.provID, "24 001C  ");
  EXPECT_STREQ(a.stn, "4171");
  ExpectCalendar(a, 2024, 3, 15, 21, 5);
  EXPECT_DOUBLE_EQ(a.second, 7.25);
  EXPECT_NEAR(a.ra, (12 + 34 / 60.0 + 56 / 3600.0) * 15, 1e-9);
  // The sign belongs to the whole angle, so minutes and seconds are subtracted too: -45 25 30 is
  // -45.425.
  EXPECT_NEAR(a.dec, -(45 + 25 / 60.0 + 30 / 3600.0), 1e-9);
  // With both magnitudes present their mean is stored: 3.5 and 4.1 give 3.8.
  EXPECT_NEAR(a.mag, (3.5 + 4.1) / 2, 1e-9);
  EXPECT_EQ(a.unixTime, 0);
  EXPECT_NEAR(list[1]->mag, 4.1, 1e-9);
  EXPECT_NEAR(list[2]->mag, 12.5, 1e-9);
  EXPECT_NEAR(list[1]->ra, (1 + 2 / 60.0 + 3 / 3600.0) * 15, 1e-9);
  EXPECT_NEAR(list[1]->dec, 4 + 5 / 60.0 + 6 / 3600.0, 1e-9);

  const OBS_FILE_LINE& b = *list[3];
  EXPECT_STREQ(b.stn, "4172");
  ExpectCalendar(b, 2024, 4, 16, 1, 0);
  // This line has the same position digits as the first observation, so precessing that result
  // must give exactly the same numbers.
  double ra = a.ra, dec = a.dec;
  PrecessB1950ToJ2000(&ra, &dec);
  EXPECT_DOUBLE_EQ(b.ra, ra);
  EXPECT_DOUBLE_EQ(b.dec, dec);
  // Both magnitude fields blank leave 0.
  EXPECT_EQ(b.mag, 0);

  // A file that cannot be opened returns false and leaves the earlier entries in the list.
  EXPECT_FALSE(ReadRDEFile((dir / "missing.rde").string(), list));
  EXPECT_EQ(list.size(), 4u);
}

// A U.K. line: designation 24 001 with a piece number, station 4171, 2024-03-15 21:05:07 with a
// fraction field, then the position from column 34 on.
std::string UkLine(const char* piece, const char* fraction, const std::string& fromColumn34) {
  // The lengths must add up to 33 before the position: 5 + 2 + 4 + 12 + 4 + 6, so piece has to be
  // two characters and fraction four.
  return std::string("24001") + piece + "4171" + "240315210507" + fraction + "      " + fromColumn34;
}

TEST(SatelliteObsFiles, UkFile) {
  testsupport::TempDir dir;
  const std::string path = (dir / "obs.uk").string();
  // The first digit of the position selects its format. In format 3 the right ascension is hours
  // and decimal minutes, 12 34.5000, and the declination is decimal degrees, +45.50000. Fifty
  // characters are the shortest line that is read.
  const std::string format3 = UkLine("27", "99 9", "312345000+4550000");  // 50 characters, nothing after
  ASSERT_EQ(format3.size(), 50u);
  // Format 1 is hours, minutes and seconds to hundredths, then degrees, minutes and seconds to
  // tenths. The 4 in column 55 marks B1950, and the last six columns hold two magnitudes in
  // tenths, 5.2 and 6.0.
  const std::string format1 = UkLine("03", "1234", "112345612-4525301") + "    4" + std::string(13, ' ') + " 52 60";
  ASSERT_EQ(format1.size(), 74u);
  // Format 2 has decimal minutes in both coordinates: 01 02.5000 and +04 25.500. The x in column
  // 55 is not the B1950 mark, so the position stays as read, and only the second magnitude is
  // filled.
  const std::string format2 = UkLine("01", "5000", "201025000+0425500") + "    x" + std::string(13, ' ') + "    75";
  ASSERT_EQ(format2.size(), 74u);
  const std::string format4 = UkLine("01", "0000", "412345000+4550000");
  const std::string clamped = UkLine("01", "9985", "312345000+4550000");
  testsupport::WriteBinaryFile(path, format3 + "\n" + format1 + "\r\n" + format2 + "\r\n" + format4 + "\r\n" + clamped + "\r\n" +
                                         format3.substr(0, 49) + "\r\n");
  ObsFileLineList list;
  ASSERT_TRUE(ReadUKFile(path, list));
  // Six lines go in: format 4 is not read, and the line cut to 49 characters is too short.
  ASSERT_EQ(list.size(), 4u);
  // A fraction above the limit is replaced by 0.999, which keeps the second at 7 instead of
  // rounding up.
  EXPECT_NEAR(list[3]->second, 7.999, 1e-12);  // 0.9985 is above 0.998

  const OBS_FILE_LINE& a = *list[0];
  EXPECT_STREQ(a.provID, "24 001AA ");
  EXPECT_STREQ(a.stn, "4171");
  ExpectCalendar(a, 2024, 3, 15, 21, 5);
  // The blank reads as 0: 0.9909, below the clamp at 0.998.
  EXPECT_NEAR(a.second, 7.9909, 1e-12);
  EXPECT_NEAR(a.ra, (12 + 34.5 / 60) * 15, 1e-9);
  EXPECT_NEAR(a.dec, 45.5, 1e-9);  // 0.5 degrees: 30 arcminutes, 0 arcseconds
  EXPECT_EQ(a.mag, 0);

  const OBS_FILE_LINE& b = *list[1];
  EXPECT_STREQ(b.provID, "24 001C  ");
  EXPECT_NEAR(b.second, 7.1234, 1e-12);
  double ra = (12 + 34 / 60.0 + 56.12 / 3600) * 15, dec = -(45 + 25 / 60.0 + 30.1 / 3600);
  PrecessB1950ToJ2000(&ra, &dec);
  EXPECT_NEAR(b.ra, ra, 1e-9);
  EXPECT_NEAR(b.dec, dec, 1e-9);
  EXPECT_NEAR(b.mag, (5.2 + 6.0) / 2, 1e-9);

  const OBS_FILE_LINE& c = *list[2];
  EXPECT_NEAR(c.ra, (1 + 2.5 / 60) * 15, 1e-9);
  EXPECT_NEAR(c.dec, 4 + 25.5 / 60, 1e-9);
  EXPECT_NEAR(c.mag, 7.5, 1e-9);
}

}  // namespace
