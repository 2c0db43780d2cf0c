// Two-line element parsing: a real element set with mutated columns, catalogue numbers, implied
// exponents, the epoch rule and the one-line summary readers.
#include "satellites/tle_record.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "support/angles.h"
#include "support/calendar_jd.h"

namespace {

using testsupport::CalendarJD;
using testsupport::kDeg;

// Revolutions per day (squared, cubed) to radians per minute (squared, cubed).
constexpr double kRevPerDay = 2.0 * std::numbers::pi / 1440.0;

// A published ISS element set (2008 day 264) with valid checksums.
const std::string kIssLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kIssLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// Columns are counted from 1, as in the element set format, hence the column - 1. As many
// characters are overwritten as text holds, so later columns keep their places: Replace(kIssLine2,
// 9, "101.2345") changes columns 9-16. The checksum in column 69 is not adjusted, so a changed
// digit usually leaves a line whose checksum no longer fits.
std::string Replace(std::string line, int column, const std::string& text) {
  line.replace(column - 1, text.size(), text);
  return line;
}

TEST(TLERecordTest, ParsesEveryFieldOfARealElementSet) {
  TLE_RECORD r{};
  ASSERT_EQ(ParseTLE(kIssLine1, kIssLine2, &r), 0);
  // Day 1.0 of the epoch field is 1 January at 0h, so one day comes off before the field is added:
  // day 264 of the leap year 2008 is 20 September. The tolerance of 1e-8 day is about a
  // millisecond; a Julian date near 2.45 million held in a double cannot resolve much below 5e-10
  // day.
  EXPECT_NEAR(r.epoch, CalendarJD(2008, 1, 1) - 1.0 + 264.51782528, 1e-8);
  // kRevPerDay already divides by 1440 once; the second division turns the remaining "per day"
  // into "per minute". The printed number is taken as it stands, with no factor of 2.
  EXPECT_DOUBLE_EQ(r.mean_motion_dot, -0.00002182 * kRevPerDay / 1440.0);
  EXPECT_EQ(r.mean_motion_ddot, 0.0);
  EXPECT_NEAR(r.bstar, -0.11606e-4, 1e-18);
  EXPECT_NEAR(r.inclination, 51.6416 * kDeg, 1e-15);
  EXPECT_NEAR(r.node, 247.4627 * kDeg, 1e-15);
  EXPECT_NEAR(r.eccentricity, 0.0006703, 1e-16);
  EXPECT_NEAR(r.arg_perigee, 130.5360 * kDeg, 1e-15);
  EXPECT_NEAR(r.mean_anomaly, 325.0288 * kDeg, 1e-15);
  // The mean motion touches the revolution number: 15.72125391 and 56353.
  EXPECT_NEAR(r.mean_motion, 15.72125391 * kRevPerDay, 1e-15);
  EXPECT_EQ(r.revolution_number, 56353);
  EXPECT_EQ(r.catalogue_number, 25544);
  EXPECT_EQ(r.element_set_number, 292);
  EXPECT_EQ(r.classification, 'U');
  EXPECT_EQ(r.ephemeris_type, '0');
  // The designator keeps the full width of its eight columns, trailing blanks included. The
  // summary reader tested further down returns the same text without them.
  EXPECT_STREQ(r.international_designator, "98067A  ");
}

TEST(TLERecordTest, MutatedColumnsGiveTheirResultCodes) {
  struct Case {
    const char* what;
    std::string line1, line2;
    int expected;
  };
  const std::vector<Case> cases = {
      {"line 1 checksum", Replace(kIssLine1, 69, "8"), kIssLine2, 1},
      {"line 2 checksum", kIssLine1, Replace(kIssLine2, 69, "8"), 2},
      {"both checksums", Replace(kIssLine1, 69, "0"), Replace(kIssLine2, 69, "0"), 3},
      {"lines swapped", kIssLine2, kIssLine1, -104},
      {"line 1 numbered 2", Replace(kIssLine1, 1, "2"), kIssLine2, -104},
      {"line 1 column 2 not blank", Replace(kIssLine1, 2, "X"), kIssLine2, -101},
      {"line 2 column 2 not blank", kIssLine1, Replace(kIssLine2, 2, "5"), -1},
      {"tab in line 1 column 40", Replace(kIssLine1, 40, "\t"), kIssLine2, -102},
      {"'{' in line 2 column 20", kIssLine1, Replace(kIssLine2, 20, "{"), -2},
      {"line 1 cut to 60 columns", kIssLine1.substr(0, 60), kIssLine2, -102},
      {"line 2 cut to 67 columns", kIssLine1, kIssLine2.substr(0, 67), -2},
      {"visible column 70 of line 2", kIssLine1, kIssLine2 + "X", -3},
      {"visible column 70 of line 1", kIssLine1 + "1", kIssLine2, -103},
      {"blank column 70 and more text", kIssLine1 + "  0.0  1440.0", kIssLine2 + " ", 0},
      {"line ends in CR LF", kIssLine1 + "\r\n", kIssLine2 + "\r\n", 0},
      {"line 2 without its checksum column", kIssLine1, kIssLine2.substr(0, 68), 2},
  };
  for (const Case& c : cases) {
    TLE_RECORD r{};
    // No case yields -7, so finding it afterwards proves that ParseTLE wrote nothing to this
    // field.
    r.catalogue_number = -7;
    EXPECT_EQ(ParseTLE(c.line1, c.line2, &r), c.expected) << c.what;
    if (c.expected < 0) {
      EXPECT_EQ(r.catalogue_number, -7) << c.what << ": a refused pair leaves the record alone";
    } else {
      EXPECT_EQ(r.catalogue_number, 25544) << c.what;
      EXPECT_NEAR(r.inclination, 51.6416 * kDeg, 1e-15) << c.what;
    }
  }
}

// line with its checksum column set to fit its columns 1-68.
std::string WithChecksum(std::string line) {
  // The resize drops an old checksum in column 69 and pads a shorter line with blanks, so the sum
  // covers columns 1-68 exactly. For kIssLine1 the digits add up to 153 and the four minus signs
  // count 1 each, which gives 157 and the checksum '7'.
  line.resize(68, ' ');
  return line + static_cast<char>('0' + TLELineDigitSum(line) % 10);
}

// Elements a checksum fits but no orbit has are refused, the record left alone, and named.
TEST(TLERecordTest, ElementsThatAreNoNumbersOrOutsideTheirRangesAreRefusedWhenTheChecksumFits) {
  struct Case {
    const char* what;
    std::string line2;
    std::string problem;
  };
  // Each row expects the whole message. A value that reads as a number but lies outside its range
  // is printed bare; one that cannot be read stands in quotes. The 'l' in '15.7212539l' is the
  // last character of its field, so the field has to be read to its end: a reader content with a
  // leading number would accept it.
  const Case cases[] = {
      {"inclination 999.9999", Replace(kIssLine2, 9, "999.9999"),
       "line 2, columns 9-16: the inclination 999.9999 lies outside 0 to 180 degrees"},
      {"negative node", Replace(kIssLine2, 18, "-47.4627"),
       "line 2, columns 18-25: the right ascension of the node -47.4627 lies outside 0 to 360 degrees"},
      {"letters in the eccentricity", Replace(kIssLine2, 27, "OOO67O3"),
       "line 2, columns 27-33: the eccentricity 'OOO67O3' is not seven digits"},
      {"a blank in the eccentricity", Replace(kIssLine2, 27, "000 703"),
       "line 2, columns 27-33: the eccentricity '000 703' is not seven digits"},
      {"letters in the mean anomaly", Replace(kIssLine2, 44, "325.O288"),
       "line 2, columns 44-51: the mean anomaly '325.O288' is not a number"},
      {"letters in the mean motion", Replace(kIssLine2, 53, "15.7212539l"),
       "line 2, columns 53-63: the mean motion '15.7212539l' is not a number"},
      {"blank argument of perigee", Replace(kIssLine2, 35, "        "),
       "line 2, columns 35-42: the argument of perigee '' is not a number"},
  };
  for (const Case& c : cases) {
    const std::string line2 = WithChecksum(c.line2);
    // The checksum must fit before ParseTLE is tried. Otherwise the pair would also have a
    // checksum fault, and the result would not show that the element alone causes the refusal.
    ASSERT_EQ(CheckTLELine(line2), 0) << c.what;
    TLE_RECORD r{};
    r.catalogue_number = -7;
    EXPECT_EQ(ParseTLE(kIssLine1, line2, &r), kTLEBadElement) << c.what;
    EXPECT_EQ(r.catalogue_number, -7) << c.what;
    EXPECT_EQ(TLEValueProblem(kIssLine1, line2), c.problem) << c.what;
  }
  // The edges of the ranges are elements.
  for (const auto& [column, text] : std::vector<std::pair<int, std::string>>{
           {9, "180.0000"}, {9, "  0.0000"}, {18, "360.0000"}, {35, "  0.0000"}, {44, "359.9999"}}) {
    // The checksum is renewed here because the result must be exactly kTLEValid; with the old one
    // a changed digit would give a positive checksum code instead.
    TLE_RECORD r{};
    EXPECT_EQ(ParseTLE(kIssLine1, WithChecksum(Replace(kIssLine2, column, text)), &r), kTLEValid) << text;
  }
  EXPECT_EQ(TLEValueProblem(kIssLine1, kIssLine2), "");
}

// Line 1 fields a checksum fits but no element set has, and mean motions no Earth orbit has, are
// refused with the columns, the value and the range; the record is left alone.
TEST(TLERecordTest, Line1FieldsThatAreNoNumbersAndMeanMotionsOutsideTheirRangeAreRefused) {
  struct Case {
    const char* what;
    std::string line1, line2;
    std::string problem;
  };
  // The upper limit of the epoch day follows the year in columns 19-20: day 366 is allowed in 2008
  // but not in 2009, whose row replaces year and day together from column 19. The fixed-form
  // fields, the derivatives and the drag term, are quoted with their blanks, as in ' 0000O-0',
  // whereas the mean motion ' 0.00000000' is printed without its leading blank.
  const Case cases[] = {
      {"a letter in the epoch day", Replace(kIssLine1, 21, "2A4.51782528"), kIssLine2,
       "line 1, columns 21-32: the epoch day '2A4.51782528' is not a number"},
      {"a letter in the epoch year", Replace(kIssLine1, 19, "O8"), kIssLine2,
       "line 1, columns 19-20: the epoch year 'O8' is not two digits"},
      {"two points in the epoch day", Replace(kIssLine1, 21, "264.5178.528"), kIssLine2,
       "line 1, columns 21-32: the epoch day '264.5178.528' is not a number"},
      {"epoch day 400", Replace(kIssLine1, 21, "400.00000000"), kIssLine2,
       "line 1, columns 21-32: the epoch day 400.00000000 lies outside 1 to 366.99999999 of 2008"},
      {"epoch day 366 of a common year", Replace(kIssLine1, 19, "09366.50000000"), kIssLine2,
       "line 1, columns 21-32: the epoch day 366.50000000 lies outside 1 to 365.99999999 of 2009"},
      {"epoch day 0", Replace(kIssLine1, 21, "000.51782528"), kIssLine2,
       "line 1, columns 21-32: the epoch day 000.51782528 lies outside 1 to 366.99999999 of 2008"},
      {"a letter in the first derivative", Replace(kIssLine1, 34, "-.0000Z182"), kIssLine2,
       "line 1, columns 34-43: the first derivative of the mean motion '-.0000Z182' is not a sign and a "
       "decimal point with eight digits"},
      {"a letter for its sign", Replace(kIssLine1, 34, "X"), kIssLine2,
       "line 1, columns 34-43: the first derivative of the mean motion 'X.00002182' is not a sign and a "
       "decimal point with eight digits"},
      {"a letter in the drag term", Replace(kIssLine1, 54, "-1160E-4"), kIssLine2,
       "line 1, columns 54-61: the drag term '-1160E-4' is not a sign, five digits and a signed exponent digit"},
      {"a letter for the drag term's exponent", Replace(kIssLine1, 54, "-11606-x"), kIssLine2,
       "line 1, columns 54-61: the drag term '-11606-x' is not a sign, five digits and a signed exponent digit"},
      {"a letter in the second derivative", Replace(kIssLine1, 45, " 0000O-0"), kIssLine2,
       "line 1, columns 45-52: the second derivative of the mean motion ' 0000O-0' is not a sign, five digits "
       "and a signed exponent digit"},
      {"mean motion 0", kIssLine1, Replace(kIssLine2, 53, " 0.00000000"),
       "line 2, columns 53-63: the mean motion 0.00000000 lies outside 0 to 50 revolutions per day (0 excluded)"},
      {"mean motion -5", kIssLine1, Replace(kIssLine2, 53, "-5.00000000"),
       "line 2, columns 53-63: the mean motion -5.00000000 lies outside 0 to 50 revolutions per day (0 excluded)"},
      {"mean motion 99", kIssLine1, Replace(kIssLine2, 53, "99.00000000"),
       "line 2, columns 53-63: the mean motion 99.00000000 lies outside 0 to 50 revolutions per day (0 excluded)"},
  };
  for (const Case& c : cases) {
    const std::string line1 = WithChecksum(c.line1), line2 = WithChecksum(c.line2);
    ASSERT_EQ(CheckTLELine(line1), 0) << c.what;
    ASSERT_EQ(CheckTLELine(line2), 0) << c.what;
    TLE_RECORD r{};
    r.epoch = -7;
    EXPECT_EQ(ParseTLE(line1, line2, &r), kTLEBadElement) << c.what;
    EXPECT_EQ(r.epoch, -7) << c.what;
    EXPECT_EQ(TLEValueProblem(line1, line2), c.problem) << c.what;
  }
  // Forms and edges that are taken: a blank tens digit of the year, a leap year's last day, a blank
  // or '+' sign and the "0." a written set carries in the sign column, a drag term of blanks, and
  // the slow and fast ends of the mean motion.
  const std::pair<std::string, std::string> taken[] = {
      {Replace(kIssLine1, 19, " 8366.99999999"), kIssLine2},
      {Replace(kIssLine1, 21, "001.00000000"), kIssLine2},
      {Replace(kIssLine1, 34, " .00002182"), kIssLine2},
      {Replace(kIssLine1, 34, "+.00002182"), kIssLine2},
      {Replace(kIssLine1, 34, "0.00000087"), kIssLine2},
      {Replace(kIssLine1, 54, "        "), kIssLine2},
      {Replace(kIssLine1, 54, "+11606+4"), kIssLine2},
      {kIssLine1, Replace(kIssLine2, 53, " 0.00270000")},
      {kIssLine1, Replace(kIssLine2, 53, "50.00000000")},
  };
  // Both lines pass through WithChecksum, which leaves an unchanged line as it was. Among the
  // accepted forms, " 8366.99999999" is the last moment of 2008, a year whose tens digit is blank,
  // and 0.0027 revolutions per day is one revolution in about 370 days.
  for (const auto& [line1, line2] : taken) {
    TLE_RECORD r{};
    EXPECT_EQ(ParseTLE(WithChecksum(line1), WithChecksum(line2), &r), kTLEValid) << line1 << "\n" << line2;
  }
}

TEST(TLERecordTest, MutatedFieldsAreReadAsWritten) {
  struct Case {
    const char* what;
    std::string line1, line2;
    // A pointer to member names the field a row is about, so one loop can check different double
    // fields of the record through r.*c.field.
    double TLE_RECORD::*field;
    double expected;
  };
  const std::vector<Case> cases = {
      {"first derivative without sign", Replace(kIssLine1, 34, " "), kIssLine2,
       &TLE_RECORD::mean_motion_dot, 0.00002182 * kRevPerDay / 1440.0},
      {"second derivative", Replace(kIssLine1, 45, " 12345-5"), kIssLine2, &TLE_RECORD::mean_motion_ddot,
       0.12345e-5 * kRevPerDay / (1440.0 * 1440.0)},
      {"positive drag term", Replace(kIssLine1, 54, " 11606-4"), kIssLine2, &TLE_RECORD::bstar,
       0.11606e-4},
      {"eccentricity with leading digits", kIssLine1, Replace(kIssLine2, 27, "9950000"),
       &TLE_RECORD::eccentricity, 0.995},
      {"mean motion below ten", kIssLine1, Replace(kIssLine2, 52, "  1.00273791"),
       &TLE_RECORD::mean_motion, 1.00273791 * kRevPerDay},
      {"inclination of three digits", kIssLine1, Replace(kIssLine2, 9, "101.2345"),
       &TLE_RECORD::inclination, 101.2345 * kDeg},
  };
  for (const Case& c : cases) {
    TLE_RECORD r{};
    const int result = ParseTLE(c.line1, c.line2, &r);
    // The changed digits leave the old checksum in place, so a positive code is acceptable here.
    // What matters is that the pair is not refused and the record is filled.
    EXPECT_GE(result, 0) << c.what;
    // The tolerance is relative because the expected values run from about 1e-14 to above 1. It
    // would shrink to zero for an expected 0, which no row has.
    EXPECT_NEAR(r.*c.field, c.expected, std::fabs(c.expected) * 1e-14) << c.what;
  }
}

// Two-digit years 57 to 99 belong to the 1900s and 00 to 56 to the 2000s, so 57001 is 1 January
// 1957 and 56001 is 1 January 2056. A blank tens digit reads as 0: " 8264" is day 264 of 2008.
TEST(TLERecordTest, EpochYearsPivotAt57) {
  struct Case {
    const char* epoch;  // columns 19-32
    double expected;
  };
  const Case cases[] = {
      {"56001.00000000", CalendarJD(2056, 1, 1)},
      {"57001.00000000", CalendarJD(1957, 1, 1)},
      {"24001.50000000", CalendarJD(2024, 1, 1) + 0.5},
      {"00366.25000000", CalendarJD(2000, 12, 31) + 0.25},
      {"99365.75000000", CalendarJD(1999, 12, 31) + 0.75},
      {" 8264.51782528", CalendarJD(2008, 9, 20) + 0.51782528},
  };
  for (const Case& c : cases) {
    TLE_RECORD r{};
    ASSERT_GE(ParseTLE(Replace(kIssLine1, 19, c.epoch), kIssLine2, &r), 0) << c.epoch;
    EXPECT_NEAR(r.epoch, c.expected, 1e-8) << c.epoch;
  }
}

TEST(TLERecordTest, CatalogueNumbersOfFiveCharacters) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"    5", 5},        {"00005", 5},      {"25544", 25544},  {"99999", 99999},
      {"A0001", 100001},   {"H9999", 179999}, {"J0000", 180000}, {"N9999", 229999},
      {"P0000", 230000},   {"Z9999", 339999}, {"0000A", 340000}, {"I0001", 0},
      {"O0001", 0},        {"a0001", 0},      {"0001-", 0},      {"ZZZZZ", 32412063},
      {"000A0", 32412064},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAlpha5Number(c.text), c.expected) << c.text;
}

TEST(TLERecordTest, CatalogueNumbersMapTheAlphabetOneToOne) {
  // Every text of the 34 symbols (digits and letters without I and O) has its own number from
  // 0 to 34^5 - 1.
  const std::string symbols = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  constexpr int32_t kCount = 34 * 34 * 34 * 34 * 34;
  // One bit for each of the 34^5 = 45435424 possible numbers, under 6 MB in total.
  std::vector<bool> seen(kCount, false);
  std::string text(5, '0');
  int32_t distinct = 0;
  for (int32_t n = 0; n < kCount; ++n) {
    int32_t rest = n;
    // Writes n in base 34 with the lowest place last, so n = 35 becomes "00011". Counting n from 0
    // to kCount - 1 therefore visits each text once.
    for (int i = 4; i >= 0; --i, rest /= 34) text[i] = symbols[rest % 34];
    const int32_t number = DecodeAlpha5Number(text);
    // These two checks must stop the test on failure, because number is the index into seen on the
    // lines below.
    ASSERT_GE(number, 0) << text;
    ASSERT_LT(number, kCount) << text;
    if (!seen[number]) ++distinct;
    seen[number] = true;
  }
  // As the numbers lie in 0 to kCount - 1, kCount distinct ones mean that none is left out and no
  // two texts share one.
  EXPECT_EQ(distinct, kCount);
}

TEST(TLERecordTest, ImpliedExponentFields) {
  struct Case {
    const char* field;
    double expected;
  };
  // The five digits follow an implied "0." and the last two characters are a power of ten: "
  // 12345+2" is 0.12345 * 100 = 12.345. This reader is lenient where ParseTLE refuses: an
  // unreadable or missing exponent counts as 0, and a blank in place of the first digit gives 0.0.
  // Rows that expect 0.0 have a tolerance of 0 and must match exactly.
  const Case cases[] = {
      {" 12345-3", 0.00012345}, {"-12345-3", -0.00012345}, {"+12345-3", 0.00012345},
      {" 00000-0", 0.0},        {" 00000+0", 0.0},         {"  2345-3", 0.0},
      {" 12345+2", 12.345},     {" 12345-0", 0.12345},     {" 50000-9", 0.5e-9},
      {" 12345-X", 0.12345},    {" 12345", 0.12345},       {"", 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ReadImpliedExponent(c.field), c.expected, std::fabs(c.expected) * 1e-14)
        << "'" << c.field << "'";
  }
}

TEST(TLERecordTest, TokensEndAtABlank) {
  EXPECT_DOUBLE_EQ(ReadTLEToken("  51.6416 247.4627"), 51.6416);
  // The reader knows no columns. Mean motion and revolution number written without a gap come back
  // as one number, so a caller has to cut the field out first.
  EXPECT_DOUBLE_EQ(ReadTLEToken("15.72125391563537"), 15.72125391563537);
  EXPECT_EQ(ReadTLEToken("   "), 0.0);
  EXPECT_EQ(ReadTLEToken("abc"), 0.0);
  EXPECT_EQ(ReadTLEToken("nan"), 0.0) << "only decimal numbers are read";
  EXPECT_DOUBLE_EQ(ReadTLEToken("-1.5e2x"), -150.0);
  // Uncut, the 300 ones would read as about 1.1e299; cut to 263 characters they give about
  // 1.1e262, so the limit shows clearly in the value.
  EXPECT_DOUBLE_EQ(ReadTLEToken(std::string(300, '1') + ".0"), std::stod(std::string(263, '1')))
      << "a token holds at most 263 characters";
}

TEST(TLERecordTest, SummaryOfLineOne) {
  int launchYear = -1;
  std::string designator = "x";
  double epochTime = -1;
  ReadTLELine1Info(kIssLine1 + "\r\n", &launchYear, &designator, &epochTime);
  EXPECT_EQ(launchYear, 1998);
  EXPECT_EQ(designator, "98067A");
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 8 is September. timegm reads the fields
  // as UTC, which keeps the expected seconds independent of the machine's time zone.
  tm.tm_year = 2008 - 1900;
  tm.tm_mon = 8;
  tm.tm_mday = 20;
  tm.tm_hour = 12;
  tm.tm_min = 25;
  tm.tm_sec = 40;  // .51782528 day is 12:25:40.104; the fraction of the second is dropped
  EXPECT_EQ(epochTime, static_cast<double>(timegm(&tm)));

  // A line of 39 characters is too short and one of 69 + 240 = 309 too long. The variables still
  // hold the results of the good line above, so the zeros and the empty text show that the reader
  // resets its outputs instead of leaving them.
  for (const std::string& bad : {kIssLine1.substr(0, 39), kIssLine1 + std::string(240, ' ')}) {
    ReadTLELine1Info(bad, &launchYear, &designator, &epochTime);
    EXPECT_EQ(launchYear, 0);
    EXPECT_EQ(designator, "");
    EXPECT_EQ(epochTime, 0.0);
  }
}

// This reader returns degrees and revolutions per day as printed, not the radians and minutes of
// TLE_RECORD. The mean motion ends at column 63, so the adjoining revolution number stays out of
// it.
TEST(TLERecordTest, SummaryOfLineTwo) {
  double inclination = -1, eccentricity = -1, meanMotion = -1, node = -1;
  int catalogue = -1;
  ReadTLELine2Info(kIssLine2, &inclination, &eccentricity, &meanMotion, &catalogue, &node);
  EXPECT_DOUBLE_EQ(inclination, 51.6416);
  EXPECT_DOUBLE_EQ(eccentricity, 0.0006703);
  EXPECT_DOUBLE_EQ(meanMotion, 15.72125391);
  EXPECT_EQ(catalogue, 25544);
  EXPECT_DOUBLE_EQ(node, 247.4627);

  ReadTLELine2Info(Replace(kIssLine2, 3, "A0001"), &inclination, &eccentricity, &meanMotion,
                   &catalogue, &node);
  // DecodeAlpha5Number gives 100001 for the same five characters, so the two readers are not
  // interchangeable for numbers above 99999.
  EXPECT_EQ(catalogue, 0) << "a letter ends the plain decimal number";

  // The first 63 columns still hold the complete mean motion, yet the line counts as too short and
  // the outputs checked here go to 0 rather than being filled in part.
  ReadTLELine2Info(kIssLine2.substr(0, 63), &inclination, &eccentricity, &meanMotion, &catalogue,
                   &node);
  EXPECT_EQ(inclination, 0.0);
  EXPECT_EQ(meanMotion, 0.0);
  EXPECT_EQ(catalogue, 0);
}

}  // namespace
