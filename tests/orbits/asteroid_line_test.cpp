// Asteroid element lines: the accepted ranges, the fields and the orbit program's name layout.
#include "orbits/asteroid_line.h"

#include <gtest/gtest.h>

#include <string>

#include "element_fixtures.h"

using orbitstest::AsteroidLine;

namespace {

// A line that passes every test of the parser. Each call gives a fresh copy, so a case that
// changes one field is accepted or refused for that field alone.
AsteroidLine BaseLine() { return AsteroidLine(); }

}  // namespace

TEST(AsteroidLine, FieldsByColumn) {
  OBJ_KNOWN r;
  ASSERT_TRUE(ParseAsteroidLine(BaseLine().line, kElementsSourceCustom, &r));
  EXPECT_STREQ(r.designation, "K21A12B");
  EXPECT_FLOAT_EQ(r.H, 17.4f);
  EXPECT_FLOAT_EQ(r.G, 0.15f);
  // The packed epoch K245V reads as K = 20, 24, month 5 and day V = 31.
  EXPECT_EQ(r.epoch_year, 2024);
  EXPECT_EQ(r.epoch_month, 5);
  EXPECT_EQ(r.epoch_day, 31);
  EXPECT_DOUBLE_EQ(r.M, 12.34567);
  EXPECT_DOUBLE_EQ(r.w, 123.45678);
  EXPECT_DOUBLE_EQ(r.node, 23.45678);
  EXPECT_DOUBLE_EQ(r.i, 5.67891);
  EXPECT_DOUBLE_EQ(r.e, 0.1234567);
  EXPECT_DOUBLE_EQ(r.n, 0.12345678);
  EXPECT_DOUBLE_EQ(r.a, 2.3456789);
  EXPECT_STREQ(r.number, "  (4321)");              // as read, with its leading blanks
  EXPECT_STREQ(r.name, "Testname           ");     // columns 176-194 as read
  // The source comes from the caller's argument; the line itself does not carry it.
  EXPECT_EQ(r.source_key, kElementsSourceCustom);
  EXPECT_EQ(r.position_valid, 0);
  // Parsing fills the calendar epoch only and leaves the Julian date at 0.
  EXPECT_EQ(r.epoch_jd, 0.0);
}

TEST(AsteroidLine, AcceptedRanges) {
  struct Case {
    int column;
    const char* text;
    bool accepted;
  };
  // The pairs sit on either side of each limit: a mean anomaly above 0 and up to 360, an
  // eccentricity above 0 and up to 0.99995, a year from 1950 and a month from 1 to 12. In K24D1
  // the letter D stands for 13.
  const Case cases[] = {
      {27, "  0.00000", false},  // a mean anomaly of exactly 0
      {27, "  0.00001", true},
      {27, "360.00000", true},
      {27, "360.00001", false},
      {71, "0.9999600", false},
      {71, "0.9999500", true},
      {71, "0.0000000", false},
      {71, "0.0000100", true},
      {21, "J495V", false},  // 1949
      {21, "J505V", true},   // 1950
      {21, "K24D1", false},  // month 13
      {21, "K2401", false},  // month 0
      {21, "K24C0", true},   // the day is not tested
      {21, "     ", false},  // a header or blank line
  };
  for (const Case& c : cases) {
    OBJ_KNOWN r;
    EXPECT_EQ(ParseAsteroidLine(BaseLine().Put(c.column, c.text).line, kElementsSourceAsteroid, &r),
              c.accepted)
        << c.column << " '" << c.text << "'";
  }
  // Lines that end before the element columns must be refused as well.
  OBJ_KNOWN r;
  EXPECT_FALSE(ParseAsteroidLine("", kElementsSourceAsteroid, &r));
  EXPECT_FALSE(ParseAsteroidLine("MINOR PLANET CENTER ORBIT DATABASE (MPCORB)", kElementsSourceAsteroid, &r));
}

TEST(AsteroidLine, OrbitProgramNames) {
  struct Case {
    const char* columns167;
    const char* number;
    const char* name;
  };
  // With Find_Orb as the computer, the text from column 167 is one piece: a number in parentheses,
  // then the name, with a leading "= " dropped. A parenthesis left open gives FOInvalid1 and an
  // empty pair FOInvalid2, both without a number. Text without a parenthesis is all name.
  const Case cases[] = {
      {"(433) Eros", "(433)", "Eros"},
      {"   (433) Eros", "(433)", "Eros"},
      {"(99942) = Apophis", "(99942)", "Apophis"},
      {"(433 Eros", "", "FOInvalid1"},
      {"() Eros", "", "FOInvalid2"},
      {"  2021 AB12", "", "2021 AB12"},
  };
  for (const Case& c : cases) {
    OBJ_KNOWN r;
    // The 28 columns are blanked first because the base line's name would show behind a short
    // text: "(433) Eros" ends in column 176 and would be followed by "estname".
    const std::string line =
        BaseLine().Put(151, "Find_Orb  ").Put(167, std::string(28, ' ')).Put(167, c.columns167).line;
    ASSERT_TRUE(ParseAsteroidLine(line, kElementsSourceAsteroid, &r)) << c.columns167;
    EXPECT_STREQ(r.number, c.number) << c.columns167;
    EXPECT_STREQ(r.name, c.name) << c.columns167;
    EXPECT_FLOAT_EQ(r.H, 17.4f);
  }
  // A designation running into column 8 moves H to columns 13-18 and sets G to 0.15.
  OBJ_KNOWN r;
  // The eight characters fill columns 1-8, and 18.25 lands in columns 13-17. Read the ordinary
  // way, columns 9-13 would give an H of 1 and columns 15-19 would start with .25, so both
  // expected values tell the two layouts apart.
  const std::string longDesignation =
      BaseLine().Put(1, "SomeObjX").Put(9, "    18.25 ").Put(151, "Find_Orb").line;
  ASSERT_TRUE(ParseAsteroidLine(longDesignation, kElementsSourceAsteroid, &r));
  EXPECT_FLOAT_EQ(r.H, 18.25f);
  EXPECT_FLOAT_EQ(r.G, 0.15f);
  // Any other computer keeps columns 9-13 and 15-19.
  const std::string other = BaseLine().Put(1, "SomeObjX").line;
  ASSERT_TRUE(ParseAsteroidLine(other, kElementsSourceAsteroid, &r));
  EXPECT_FLOAT_EQ(r.H, 17.4f);
}
