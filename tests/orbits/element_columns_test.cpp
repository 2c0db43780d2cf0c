// Column cutting, the packed epoch and the cut before a parenthesis.
#include "orbits/element_columns.h"

#include <gtest/gtest.h>

#include <string>

TEST(ElementColumns, UnpackEpoch) {
  struct Case {
    const char* packed;
    int year, month, day;
  };
  const Case cases[] = {
      {"K205V", 2020, 5, 31},  // month 5, day V = 31
      {"K1972", 2019, 7, 2},
      {"J981C", 1998, 1, 12},  // day C = 12
      {"k24ca", 2024, 12, 10},  // lower case counts as upper case
      {"I9931", 1899, 3, 1},
      {"K20#1", 2020, 0, 1},   // a character that is neither digit nor letter counts as 0
  };
  for (const Case& c : cases) {
    int y = -1, m = -1, d = -1;
    UnpackEpoch(c.packed, &y, &m, &d);
    EXPECT_EQ(y, c.year) << c.packed;
    EXPECT_EQ(m, c.month) << c.packed;
    EXPECT_EQ(d, c.day) << c.packed;
  }
}

TEST(ElementColumns, CutAtParenthesis) {
  struct Case {
    const char* text;
    const char* cut;
  };
  const Case cases[] = {
      {"C/2020 F3 (NEOWISE)", "C/2020 F3"},
      {"P/2013 R3-A (Catalina-PANSTARRS)   ", "P/2013 R3-A"},
      {"Name(no blank) ", "Name(no blank)"},  // a "(" not preceded by a blank stays
      {"Halley   ", "Halley"},
      {"   ", ""},
      {" (x)", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    CutAtParenthesis(&text);
    EXPECT_EQ(text, c.cut) << c.text;
  }
}

TEST(ElementColumns, ColumnsOfShortLinesAndNumbers) {
  EXPECT_EQ(CopyColumns("abcdefgh", 3, 5), "cde");
  EXPECT_EQ(CopyColumns("abcdefgh", 5, 4), "");
  EXPECT_EQ(CopyColumns("abcdefgh", 7, 12), "gh");  // the line ends early
  EXPECT_EQ(CopyColumns("abc", 9, 12), "");
  EXPECT_DOUBLE_EQ(ColumnNumber("xx   3.25yy", 3, 11), 3.25);
  EXPECT_DOUBLE_EQ(ColumnNumber("   -0.12", 1, 8), -0.12);
  EXPECT_EQ(ColumnNumber("      ", 1, 6), 0.0);
  EXPECT_EQ(ColumnNumber("  1.5e", 1, 1), 0.0);  // only column 1: a blank
  char field[6];
  CopyToField(field, sizeof field, "Ceres long");
  EXPECT_STREQ(field, "Ceres");
}
