// The IOD line codec: which lines are accepted, the angle formats, times, magnitudes, the
// rewriting of columns and the building of whole lines.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "core/astro_math.h"
#include "satellites/iod_line.h"
#include "satellites/settings_report_iod.h"
#include "support/scoped_env.h"

namespace {

// A real observation line (angle format 2, epoch J2000, no magnitude).
const std::string kLine = "23908 96 029C   4171 E 20200316192205771 17 25 1216076+260652 37 S";

// kLine with the text replaced from a 1-based column on.
std::string WithColumns(std::string line, int column, const std::string& text) {
  // The padding comes first because std::string::replace throws when its start lies past the end
  // of the string. kLine has 66 characters, so "+05.0" at column 67 needs 66 + 5 = 71: five blanks
  // are added and then overwritten. The line is taken by value, so kLine itself stays as it is.
  if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
  line.replace(column - 1, text.size(), text);
  return line;
}

// What ParseIODLine reports of one line: time in UNIX seconds (UTC), ra and dec in degrees for
// J2000 even when the line is given in B1950, and mag as 0 when no magnitude can be read.
struct ParsedLine {
  bool accepted;
  char code;
  std::string station;
  double time, ra, dec, mag;
};

ParsedLine Parse(const std::string& line) {
  // The braces zero the members, so a field the parser left alone would read 0 here. Tests that
  // must show the parser itself clearing its outputs call it directly with non-zero start values.
  ParsedLine p{};
  p.accepted = ParseIODLine(line, &p.code, &p.station, &p.time, &p.ra, &p.dec, &p.mag);
  return p;
}

TEST(IODLineTest, RefusedLines) {
  // The "#" replaces the first character, so the length and the other columns remain those of the
  // accepted kLine and the mark alone decides. The year and format cases likewise change one field
  // each.
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"59 characters", kLine.substr(0, 59)},
      {"comment", "#" + kLine.substr(1)},
      {"a point anywhere", WithColumns(kLine, 67, "+05.0")},
      {"year 1799", WithColumns(kLine, 24, "1799")},
      {"year 3001", WithColumns(kLine, 24, "3001")},
      {"angle format 4", WithColumns(kLine, 45, "4")},
      {"angle format 5", WithColumns(kLine, 45, "5")},
      {"angle format 6", WithColumns(kLine, 45, "6")},
      {"a TLE line", "1 25544U 98067A   20312.50000000  .00001264  00000-0  31067-4 0  9990"},
      {"a station line", "4171 CB   52.8344    6.3785     10    Cees Bassa     observer of satellites"},
  };
  for (const auto& c : cases) {
    const ParsedLine p = Parse(c.line);
    EXPECT_FALSE(p.accepted) << c.what;
    EXPECT_EQ(p.time, 0) << c.what;
    EXPECT_TRUE(p.station.empty()) << c.what;
  }
  // Sixty characters are enough: the magnitude columns are then missing and read as blank.
  const ParsedLine sixty = Parse(kLine.substr(0, 60));
  // The cut at 60 also drops column 61, the last digit of the declination, and the line is still
  // taken. The 59-character case above stands on the other side of the limit.
  EXPECT_TRUE(sixty.accepted);
  EXPECT_EQ(sixty.mag, 0);
}

// A line of the form of an observation whose angles cannot be true is refused with the reason;
// a line that is no observation at all is refused without one.
TEST(IODLineTest, AnglesOutsideTheirRangesOrWithLettersAreRefusedWithTheReason) {
  // The two ranges end differently: 24 h itself is refused, while +90 deg is accepted further
  // down. The -90.5 case also switches column 45 to format 3, where 905000 means 90.5000 deg; in
  // format 2 the same digits would be 90 deg 50.00 min.
  const struct {
    const char* what;
    std::string line;
    const char* problem;
  } cases[] = {
      {"25 h", WithColumns(kLine, 48, "2500000"), "the right ascension 25.0000 h lies outside 0 to 24 h"},
      {"24 h", WithColumns(kLine, 48, "2400000"), "the right ascension 24.0000 h lies outside 0 to 24 h"},
      {"+99 deg", WithColumns(kLine, 55, "+990000"), "the declination +99.0000 deg lies outside -90 to +90 deg"},
      {"-90.5 deg", WithColumns(WithColumns(kLine, 45, "3"), 55, "-905000"),
       "the declination -90.5000 deg lies outside -90 to +90 deg"},
      {"a letter in the hours", WithColumns(kLine, 49, "x"), "column 49 of the angles holds 'x', not a digit"},
      {"a letter in the declination", WithColumns(kLine, 61, "O"), "column 61 of the angles holds 'O', not a digit"},
      {"no sign", WithColumns(kLine, 55, "*"), "column 55 holds '*', not the sign of the declination"},
      {"a TLE line", "1 25544U 98067A   20312.50000000  .00001264  00000-0  31067-4 0  9990", ""},
      {"angle format 5", WithColumns(kLine, 45, "5"), ""},
  };
  for (const auto& c : cases) {
    // Every output starts with a value the parser must replace, so the zeros and texts expected
    // below can only come from the refusing call.
    char code = 'x';
    std::string station = "x", problem = "x";
    double time = 1, ra = 1, dec = 1, mag = 1;
    EXPECT_FALSE(ParseIODLine(c.line, &code, &station, &time, &ra, &dec, &mag, &problem)) << c.what;
    EXPECT_EQ(problem, c.problem) << c.what;
    // The cleared code is required only of refusals that carry a reason; for a line that is no
    // observation at all nothing is asserted about it.
    if (*c.problem) EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(ra, 0) << c.what;
  }
  // The edges and blanks as unused digits are taken.
  for (const std::string& line : {WithColumns(kLine, 48, "2359599"), WithColumns(kLine, 55, "+900000"),
                                  WithColumns(kLine, 52, "  "), WithColumns(kLine, 55, "-895959")}) {
    // Starts non-empty to show that an accepted line clears the reason left from an earlier call.
    std::string problem = "x";
    EXPECT_TRUE(Parse(line).accepted) << line;
    char code = 0;
    std::string station;
    double time = 0, ra = 0, dec = 0, mag = 0;
    EXPECT_TRUE(ParseIODLine(line, &code, &station, &time, &ra, &dec, &mag, &problem));
    EXPECT_EQ(problem, "") << line;
  }
}

// Time fields the calendar conversion would carry into the next field are refused with the
// columns, the value and the range; the last valid value of each field is taken.
TEST(IODLineTest, TimeFieldsOutsideTheirRangesAreRefusedWithTheReason) {
  // Each text overwrites kLine, dated 2020-03-16 19:22:05.771, so fields not named keep those
  // values: "0431" at column 28 gives 2020-04-31. The day limit follows the year and month of the
  // line, hence 29 for February 2020 but 28 for 2100, a century year not divisible by 400.
  const struct {
    const char* what;
    int column;
    const char* text;
    const char* problem;
  } cases[] = {
      {"month 13", 28, "13", "columns 28-29: the month 13 lies outside 1 to 12"},
      {"month 0", 28, "00", "columns 28-29: the month 0 lies outside 1 to 12"},
      {"day 40", 30, "40", "columns 30-31: the day 40 lies outside 1 to 31 in 2020-03"},
      {"day 0", 30, "00", "columns 30-31: the day 0 lies outside 1 to 31 in 2020-03"},
      {"30 February of a leap year", 28, "0230", "columns 30-31: the day 30 lies outside 1 to 29 in 2020-02"},
      {"29 February 2100", 24, "21000229", "columns 30-31: the day 29 lies outside 1 to 28 in 2100-02"},
      {"31 April", 28, "0431", "columns 30-31: the day 31 lies outside 1 to 30 in 2020-04"},
      {"hour 99", 32, "99", "columns 32-33: the hour 99 lies outside 0 to 23"},
      {"hour 24", 32, "24", "columns 32-33: the hour 24 lies outside 0 to 23"},
      {"minute 75", 34, "75", "columns 34-35: the minute 75 lies outside 0 to 59"},
      {"second 60 inside the day", 36, "60", "columns 36-37: the second 60 lies outside 0 to 59"},
      {"a letter in the month", 29, "O", "column 29 of the time holds 'O', not a digit"},
      {"a sign in the hour", 32, "-1", "column 32 of the time holds '-', not a digit"},
      {"a letter in the milliseconds", 40, "x", "column 40 of the time holds 'x', not a digit"},
  };
  for (const auto& c : cases) {
    char code = 'x';
    std::string station = "x", problem = "x";
    double time = 1, ra = 1, dec = 1, mag = 1;
    EXPECT_FALSE(ParseIODLine(WithColumns(kLine, c.column, c.text), &code, &station, &time, &ra, &dec, &mag,
                              &problem))
        << c.what;
    EXPECT_EQ(problem, c.problem) << c.what;
    // A refused time must leave no partly read date behind: the time is 0 and the station is
    // cleared, although the station columns themselves are valid.
    EXPECT_EQ(time, 0) << c.what;
    EXPECT_TRUE(station.empty()) << c.what;
  }
  // The edges: 29 February of a leap year, 23:59:59.999, a leap second at 23:59:60, and 2000-02-29.
  // Expected UNIX times from Python's calendar.timegm.
  const struct {
    // The leap second maps to the same UNIX time as the following midnight, 2017-01-01 00:00:00,
    // while second 60 at 19:22 is refused above. The last entry leaves the milliseconds blank,
    // which counts as .000.
    const char* text;
    double unix;
  } taken[] = {
      {"20200229235959999", 1583020799.999},
      {"20161231235960000", 1483228800},
      {"20000229000000000", 951782400},
      {"20200101000000   ", 1577836800},
  };
  for (const auto& t : taken) {
    const ParsedLine p = Parse(WithColumns(kLine, 24, t.text));
    EXPECT_TRUE(p.accepted) << t.text;
    // A double near 1.5e9 advances in steps of about 2.4e-7, so milliseconds cannot be held
    // exactly and a microsecond is a fitting tolerance.
    EXPECT_NEAR(p.time, t.unix, 1e-6) << t.text;
  }
}

TEST(IODLineTest, AngleFormats) {
  // Expected values worked by hand from the digit groups of each format.
  const struct {
    // The same digits change meaning with the code. 1234567 is 12 h 34.567 min in formats 2 and 3
    // but 12 h 34 min 56.7 s in 1 and 7; 452530 is 45 deg 25.30 min in 2, 45 deg 25 min 30 s in 1,
    // and 45.2530 deg in 3 and 7.
    const char* digits;  // columns 45-61 from the format code on
    double ra, dec;
  } cases[] = {
      {"25 1234567+452530", (12 + 34.567 / 60) * 15, 45 + 25.30 / 60},  // 188.64175, 45.4216667
      {"15 1234567+452530", (12 + 34.0 / 60 + 56.7 / 3600) * 15, 45 + 25.0 / 60 + 30.0 / 3600},
      {"35 1234567-452530", (12 + 34.567 / 60) * 15, -45.2530},
      {"75 0000005+000001", 0.5 / 3600 * 15, 0.0001},
      {"25 2359999-895999", (23 + 59.999 / 60) * 15, -(89 + 59.99 / 60)},
  };
  for (const auto& c : cases) {
    const ParsedLine p = Parse(WithColumns(kLine, 45, c.digits));
    ASSERT_TRUE(p.accepted) << c.digits;
    EXPECT_EQ(p.code, c.digits[0]);
    EXPECT_NEAR(p.ra, c.ra, 1e-9) << c.digits;
    EXPECT_NEAR(p.dec, c.dec, 1e-9) << c.digits;
  }
  // The first case again, now against plain decimals, so that a slip in the table's formulas would
  // not pass unnoticed.
  const ParsedLine p = Parse(WithColumns(kLine, 45, "25 1234567+452530"));
  EXPECT_NEAR(p.ra, 188.64175, 1e-9);
  EXPECT_NEAR(p.dec, 45.4216667, 1e-7);
}

TEST(IODLineTest, TimesAreUtcAndIndependentOfTheTimeZone) {
  const std::string midnight = WithColumns(kLine, 24, "20240101000000000");
  const std::string half = WithColumns(kLine, 24, "20240101000000500");
  EXPECT_EQ(ParseIODTime(midnight), 1704067200.0);  // 2024-01-01T00:00:00Z
  // Exact comparison works here because half a second has an exact binary form.
  EXPECT_EQ(ParseIODTime(half), 1704067200.5);
  // 1800 is read, but a time before 1970 is no accepted observation.
  const std::string early = WithColumns(kLine, 24, "18000101000000000");
  EXPECT_EQ(ParseIODTime(early), -5364662400.0);
  EXPECT_FALSE(Parse(early).accepted);
  // ParseIODTime signals a year outside its range with 0, the same number as 1970-01-01 00:00:00,
  // whereas 1800 above yields a true negative time.
  EXPECT_EQ(ParseIODTime(WithColumns(kLine, 24, "1799")), 0);
  testsupport::ScopedEnv tz("TZ", "America/New_York");
  // Makes the C library reread TZ. A conversion through local time would now be off by five hours,
  // 18000 s, for a January date in New York.
  tzset();
  EXPECT_EQ(ParseIODTime(midnight), 1704067200.0);
  std::string line = kLine;
  // Still under the New York zone: writing kLine's own time back must reproduce the line, so the
  // writer is independent of the zone as well.
  SetIODTime(line, 1584386525.771);
  EXPECT_EQ(line, kLine);
}

TEST(IODLineTest, Magnitudes) {
  // The field is a sign and three digits in tenths: "+125" is 12.5. A blank last digit counts as
  // zero, but without a sign nothing is read, as " 050" shows.
  const struct {
    const char* columns;  // columns 67-70
    bool read;
    double mag;
  } cases[] = {{"+050", true, 5.0}, {"+125", true, 12.5}, {"-015", true, -1.5},
               {"+05 ", true, 5.0}, {"    ", false, 0.0}, {" 050", false, 0.0}};
  for (const auto& c : cases) {
    const std::string line = WithColumns(kLine, 67, c.columns);
    // Starts at 99 so that the 0 expected for an unread field must have been written by the call.
    double mag = 99;
    EXPECT_EQ(ParseIODMagnitude(line, &mag), c.read) << c.columns;
    EXPECT_DOUBLE_EQ(mag, c.mag) << c.columns;
    // A magnitude that cannot be read does not cost the observation; the line is accepted without
    // it.
    EXPECT_TRUE(Parse(line).accepted) << c.columns;
  }
}

TEST(IODLineTest, EpochB1950IsCarriedToJ2000AndRewrittenAsJ2000) {
  // Column 46 holds the epoch: 4 stands for B1950 and 5 for J2000. The parser converts on reading,
  // so the expected angles are the raw ones passed through PrecessB1950ToJ2000.
  const std::string b1950 = WithColumns(kLine, 45, "24 1234567+452530");
  const ParsedLine p = Parse(b1950);
  ASSERT_TRUE(p.accepted);
  double ra = 188.64175, dec = 45.42166666666667;
  PrecessB1950ToJ2000(&ra, &dec);
  EXPECT_NEAR(p.ra, ra, 1e-12);
  EXPECT_NEAR(p.dec, dec, 1e-12);
  EXPECT_GT(std::fabs(p.ra - 188.64175), 0.1);  // fifty years of precession
  std::string rewritten = b1950;
  SetIODAngles(rewritten, '2', p.ra, p.dec);
  // The writer must change the epoch digit along with the angles. Left at 4, the J2000 values
  // would be precessed a second time when the line is read back.
  EXPECT_EQ(rewritten[45], '5');
  const ParsedLine back = Parse(rewritten);
  // The tolerances are one unit of the last written digit in format 2: 0.001 min of time is
  // 0.00025 deg, and 0.01 arc minute is about 0.00017 deg.
  EXPECT_NEAR(back.ra, p.ra, 0.001 / 60 * 15);
  EXPECT_NEAR(back.dec, p.dec, 0.01 / 60);
}

TEST(IODLineTest, WritingAngles) {
  // Right ascension is brought into 0 to 360 deg first: -15 becomes 345 deg, which is 23 h.
  // 359.99999 deg is 23 h 59 min 59.9976 s and stays at 59.9 instead of turning into 24 h. The
  // sign of a negative declination survives even when its digits are all zero.
  const struct {
    char code;
    double ra, dec;
    const char* columns;  // columns 48-61
  } cases[] = {
      {'2', -15.0, 10.0, "2300000+100000"},
      {'1', 359.99999, 0.0, "2359599+000000"},
      {'3', 0.0, -0.00001, "0000000-000000"},
      {'2', 188.64175, 45.42166666666667, "1234567+452530"},
      {'1', 188.73625, -45.425, "1234567-452530"},
      {'7', 188.73625, 45.2530, "1234567+452530"},
      {'1', 0.0, 45.0 + 58.6 / 3600, "0000000+450059"},  // 58.6" rounds up to 59
      {'1', 0.0, 45.0 + 59.7 / 3600, "0000000+450059"},  // never 60
  };
  for (const auto& c : cases) {
    std::string line = kLine;
    SetIODAngles(line, c.code, c.ra, c.dec);
    EXPECT_EQ(line.substr(47, 14), c.columns) << c.code << " " << c.ra << " " << c.dec;
    // Column 45 lies in this unchanged part, so SetIODAngles does not store the format code it is
    // given, even for codes 1, 3 and 7. The caller has to set that column.
    EXPECT_EQ(line.substr(0, 47), kLine.substr(0, 47));
    EXPECT_EQ(line.substr(61), kLine.substr(61));
  }
  // For these formats the digits stay as they were and only the sign of the declination, column
  // 55, is written.
  for (const char code : {'4', '5', '6'}) {
    std::string line = kLine;
    SetIODAngles(line, code, 10.0, -5.0);
    std::string expected = kLine;
    expected[54] = '-';
    EXPECT_EQ(line, expected) << code;
  }
}

TEST(IODLineTest, DecimalDegreeFormatsReturnTheDeclination) {
  for (const char code : {'3', '7'}) {
    for (const double dec : {-89.99995, -12.34567, -0.00004, 0.0, 0.12345, 45.67891, 89.99994}) {
      std::string line = kLine;
      SetIODAngles(line, code, 123.456, dec);
      // Set by hand because SetIODAngles leaves the 2 of kLine in place; the decimal degrees would
      // then be read as degrees and minutes.
      line[44] = code;
      const ParsedLine p = Parse(line);
      ASSERT_TRUE(p.accepted);
      EXPECT_NEAR(p.dec, dec, 1e-4) << code << " " << dec;
    }
  }
}

TEST(IODLineTest, TimesRoundToTheMillisecondWithTheCarry) {
  const double base = 1704067200.0;  // 2024-01-01 00:00:00
  // Rounding goes to the nearest millisecond: cutting off would turn 0.7709999 into 770. Because
  // the whole time is rounded, not the seconds field alone, 59.9996 gives 00:01:00.000, not second
  // 60, and -0.0006 lands in the last millisecond of 2023.
  const struct {
    double offset;
    const char* columns;  // columns 24-40
  } cases[] = {
      {0.7709999, "20240101000000771"},
      {0.7714, "20240101000000771"},
      {59.9996, "20240101000100000"},
      {-0.0004, "20240101000000000"},
      {-0.0006, "20231231235959999"},
  };
  for (const auto& c : cases) {
    std::string line = kLine;
    SetIODTime(line, base + c.offset);
    EXPECT_EQ(line.substr(23, 17), c.columns) << c.offset;
    EXPECT_EQ(line.substr(40), kLine.substr(40));
  }
}

TEST(IODLineTest, BuildsWholeLines) {
  SETTINGS_REPORT_IOD settings = DefaultReportIODSettings();
  const std::string line =
      FormatIODLine(settings, "4171", "23908", "96 029C", 5.771, 184.019, 26.108666666666668, 5.0, 2020, 3, 16, 19, 22);
  // The angles arrive in degrees and are written in format 2, J2000: 184.019 / 15 is 12 h 16.076
  // min. The default indexes supply G, 56, 17 and S.
  EXPECT_EQ(line, "23908 96 029C   4171 G 20200316192205771 56 25 1216076+260652 17 S+050 10");
  EXPECT_EQ(line.size(), 73u);

  // The settings hold table indexes, not codes: these four become E, V, 15 and 99 in the line
  // below.
  settings.statusIndex = 0;
  settings.opticalIndex = 13;
  settings.timeUncIndex = 0;
  settings.posUncIndex = 9;
  // Texts longer than their fields are cut so that column 21 onward keeps its place; the second
  // 59.9996 carries into the next year.
  const std::string cut = FormatIODLine(settings, "K91Q-X", "ABCDEFGH", "2024-001ABCD", 59.9996, 0.0, -1.25, -1.5,
                                        2023, 12, 31, 23, 59);
  EXPECT_EQ(cut, "ABCDE 2024-001A K91Q E 20240101000000000 15 25 0000000-011500 99 V-015 10");
  const std::string zero = FormatIODLine(settings, "1", "", "", 0, 0, 0, 0.0, 2000, 1, 1, 0, 0);
  // A magnitude of zero is written as "+000", not left blank, and a short station is padded on the
  // right.
  EXPECT_EQ(zero.substr(66, 4), "+000");
  EXPECT_EQ(zero.substr(16, 5), "1    ");

  const ParsedLine p = Parse(line);
  ASSERT_TRUE(p.accepted);
  EXPECT_EQ(p.station, "4171");
  EXPECT_NEAR(p.time, 1584386525.771, 1e-6);
  EXPECT_DOUBLE_EQ(p.mag, 5.0);
}

TEST(IODLineTest, CodeTables) {
  const struct {
    int index;
    char status, optical;
    const char *timeUnc, *posUnc;
  } cases[] = {{0, 'E', 'E', "15", "34"}, {1, 'G', 'F', "56", "56"}, {7, 'O', 'H', "19", "19"},
               {8, '?', 'P', "29", "29"}, {9, '?', 'A', "99", "99"}, {13, '?', 'V', "??", "??"},
               {14, '?', '?', "??", "??"},  {-1, '?', '?', "??", "??"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetIODStatusCode(c.index), c.status) << c.index;
    EXPECT_EQ(GetIODOpticalCode(c.index), c.optical) << c.index;
    EXPECT_STREQ(GetIODTimeUncCode(c.index), c.timeUnc) << c.index;
    EXPECT_STREQ(GetIODPosUncCode(c.index), c.posUnc) << c.index;
  }
  // The texts share the indexes of the codes, so both tables must keep the same order; status 7 is
  // O in each.
  EXPECT_STREQ(GetIODStatusText(7), "O = Observer Unavailable");
  EXPECT_STREQ(GetIODTimeUncText(2), "17 = 0.1 sec");
  EXPECT_STREQ(GetIODPosUncText(0), "34 = 0.0003");
}

}  // namespace
