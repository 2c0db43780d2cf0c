// Index lines of the light-curve archive and the object paths built from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lightcurve/alcdef_asteroid.h"

namespace {

// Feeds single index lines to the parser and numbered or unnumbered objects to the path builder. A
// line must have exactly sixteen fields, though they may be empty, and the span is derived from
// the last two: 2458499.5 - 2458495.5 = 4.
TEST(AlcdefAsteroidTest, SixteenFieldLinesOnlyWithLongTextsCut) {
  ALCDEF_ASTEROID a;
  ASSERT_TRUE(ParseAlcdefIndexLine("433,Eros,A898 PA,x, 16.84,10.4,0.46,1,2,0.25,5.27,3,1.5,9,2458495.5,2458499.5\r\n", &a));
  EXPECT_EQ(a.number, 433);
  EXPECT_STREQ(a.name, "Eros");
  EXPECT_DOUBLE_EQ(a.diameter, 16.84);
  EXPECT_DOUBLE_EQ(a.amplitude, 1.5);
  EXPECT_EQ(a.lightCurves, 9);
  EXPECT_DOUBLE_EQ(a.span, 4.0);
  // An empty line and lines of 15 and 17 fields sit on both sides of the accepted count.
  for (const char* line : {"", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"}) {
    EXPECT_FALSE(ParseAlcdefIndexLine(line, &a)) << line;
  }
  const std::string longName(300, 'n');
  ASSERT_TRUE(ParseAlcdefIndexLine(("1," + longName + ",,,,,,,,,,,,,,").c_str(), &a));
  // A name of 300 characters is cut to 99 rather than making the line fail.
  EXPECT_EQ(std::string(a.name), std::string(99, 'n'));
  EXPECT_EQ(a.designation[0], '\0');
}

TEST(AlcdefAsteroidTest, ObjectPathIsOneEncodedSegment) {
  struct PathCase {
    int number;
    const char* name;
    const char* desig;
    const char* path;
  };
  // The name is preferred and the designation is used when it is empty; an object without a number
  // starts with the text itself. A slash inside a name is encoded as %2F, so it can't add a path
  // segment. An empty path means that the object was refused, as for names with control
  // characters.
  const PathCase cases[] = {
      {433, "Eros", "A898 PA", "/alcdef_files/ALCDEF_433%20Eros.txt"},
      {1000, "", "1923 NA", "/alcdef_files/ALCDEF_1000%201923%20NA.txt"},
      {kAlcdefNoNumber, "", "2019 AB", "/alcdef_files/ALCDEF_2019%20AB.txt"},
      {100, "a/b?c#d%e", "", "/alcdef_files/ALCDEF_100%20a%2Fb%3Fc%23d%25e.txt"},
      {kAlcdefNoNumber, "", "../../etc", ""},
      {5, "bad\nname", "", ""},
      {5, "tab\tname", "", ""},
  };
  for (const PathCase& c : cases) {
    ALCDEF_ASTEROID a;
    a.number = c.number;
    std::strcpy(a.name, c.name);
    std::strcpy(a.designation, c.desig);
    EXPECT_EQ(AlcdefObjectPath(a), c.path) << c.name << c.desig;
  }
}

}  // namespace
