// Sexagesimal texts: the formatter's forms and carries, field splitting and coordinate parsing.
#include "core/sexagesimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Returns a std::string so that the checks compare texts and not pointers into a local buffer.
std::string Format(bool isRA, bool high, bool minutesOnly, bool compact, double value) {
  char out[kRADecTextSize];
  FormatRADec(out, isRA, high, minutesOnly, compact, value);
  return out;
}

}  // namespace

TEST(Sexagesimal, FormsAndCarries) {
  struct Case {
    bool isRA, high, minutesOnly, compact;
    double value;
    const char* expected;
  };
  // Right ascension is degrees divided by 15: 187.5 gives 12.5 h, printed as 12 30. Rounding comes
  // before the split into fields: 359.999 is 23 h 59.996 min, which at one decimal becomes 60.0,
  // carries to 24 h and wraps to 00:00.0. Declinations carry in the same way but do not wrap, so
  // -12.99999 becomes -13 00.0.
  const Case cases[] = {
      // Right ascension, standard form: rounding wraps 24 h to 00.
      {true, false, false, false, 0.0, "00 00 00.00"},
      {true, false, false, false, 359.999999, "00 00 00.00"},
      {true, false, false, false, -15.0, "23 00 00.00"},
      {true, false, false, false, 187.5, "12 30 00.00"},
      {true, false, false, false, 14.99999999, "01 00 00.00"},  // 59.99999 s carries into 01 h
      {true, true, false, false, 128.151179, "08 32 36.283"},
      {true, true, false, false, 29.9999999, "02 00 00.000"},
      {true, false, true, false, 187.5, "12:30.0"},
      {true, false, true, false, 359.999, "00:00.0"},
      {true, false, false, true, 187.5, "1230000"},
      {true, false, false, true, 14.999999, "0100000"},
      // Declination: sign first, "+" for zero and negative zero.
      {false, false, false, false, -0.5, "-00 30 00.0"},
      {false, false, false, false, 0.0, "+00 00 00.0"},
      {false, false, false, false, -0.0, "+00 00 00.0"},
      {false, false, false, false, 10.999999, "+11 00 00.0"},
      {false, false, false, false, -89.99999, "-90 00 00.0"},
      {false, true, false, false, 17.17665, "+17 10 35.94"},
      {false, true, false, false, -5.9999999, "-06 00 00.00"},
      {false, false, true, false, 90.0, "+90 00.0"},
      {false, false, true, false, -12.99999, "-13 00.0"},
      {false, false, false, true, 10.999999, "+110000"},  // the carry runs into the degrees
      {false, false, false, true, -45.25, "-451500"},
      // Not a number prints as zero.
      {true, false, false, false, std::numeric_limits<double>::quiet_NaN(), "00 00 00.00"},
      {false, false, false, false, std::numeric_limits<double>::infinity(), "+00 00 00.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.isRA, c.high, c.minutesOnly, c.compact, c.value), c.expected)
        << (c.isRA ? "RA " : "Dec ") << c.value << " high " << c.high << " minutes "
        << c.minutesOnly << " compact " << c.compact;
  }
  // An absurd declination never writes past the 16-byte buffer.
  char out[kRADecTextSize + 8];
  // The eight bytes behind the formatter's 16 serve as a guard; the first of them has to keep its
  // '#'.
  std::memset(out, '#', sizeof out);
  FormatRADec(out, false, true, false, false, -1.0e300);
  EXPECT_EQ(out[kRADecTextSize], '#');
  EXPECT_LT(std::strlen(out), static_cast<size_t>(kRADecTextSize));
}

TEST(Sexagesimal, SplitTextIntoFields) {
  struct Case {
    const char* text;
    const char *a, *b, *c;
  };
  // A blank run or a colon with blanks around it is one separator, yet a leading colon leaves the
  // first field empty while leading blanks do not. Text behind a line break is ignored. Letters do
  // not separate here, unlike in ParseCoordinatePair.
  const Case cases[] = {
      {"12 30 45", "12", "30", "45"},
      {"12:30:45.5\r\n99", "12", "30", "45.5"},
      {"-00 30 00", "-00", "30", "00"},
      {"12  30 45", "12", "30", "45"},    // a run of blanks is one separator
      {" \t12 30 45 ", "12", "30", "45"}, // leading and trailing blanks are padding
      {"12 : 30 : 45", "12", "30", "45"},
      {"12::45", "12", "", "45"},         // two colons keep an empty field
      {":30:45", "", "30", "45"},
      {"1 2 3 4", "1", "2", "4"},         // a field that ends the text replaces the third
      {"1 2 3 4 ", "1", "2", "3"},
      {"12h30m", "12h30m", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    // The buffers start as "x", so an expected empty field proves that the splitter wrote it.
    char a[kRADecTextSize] = "x", b[kRADecTextSize] = "x", cc[kRADecTextSize] = "x";
    SplitSexagesimalText(c.text, a, b, cc);
    EXPECT_STREQ(a, c.a) << "[" << c.text << "]";
    EXPECT_STREQ(b, c.b) << "[" << c.text << "]";
    EXPECT_STREQ(cc, c.c) << "[" << c.text << "]";
  }
  // A long field is cut to the buffer.
  char a[4], b[4], c[4];
  // A size of 4 leaves three characters and the NUL; the cut does not shift the fields that
  // follow.
  SplitSexagesimalText("123456789 2 3", a, b, c, 4);
  EXPECT_STREQ(a, "123");
  EXPECT_STREQ(b, "2");
}

TEST(Sexagesimal, PartsAndTextsToDegrees) {
  double ra = 0, dec = 0;
  // The number -0 compares equal to 0, so the sign of "-00 30 00" has to come from the text;
  // otherwise the result would be +0.5.
  ParseRADecText(&ra, &dec, "12:30:00", "-00 30 00");
  EXPECT_DOUBLE_EQ(ra, 187.5);
  EXPECT_DOUBLE_EQ(dec, -0.5);
  ParseRADecText(&ra, &dec, "08 32 36.283", " -17 10 35.94");
  EXPECT_NEAR(ra, 128.1511792, 1e-7);
  EXPECT_NEAR(dec, -17.1766500, 1e-7);
  // "23 59 60" adds up to 24 h. The fields missing from "+05" count as zero.
  ParseRADecText(&ra, &dec, "23 59 60", "+05");
  EXPECT_NEAR(ra, 0.0, 1e-12);  // 24 h reduces to 0
  EXPECT_DOUBLE_EQ(dec, 5.0);

  // The flag alone decides the sign of the declination: true turns 10 15 36 into -10.26, while
  // false below turns -10 into 10. The sign of the hours covers their minutes, so -1 and 30 are
  // -1.5 h, or -22.5 degrees, brought into the circle as 337.5.
  SexagesimalToDegrees(&ra, &dec, true, -1, 30, 0, 10, 15, 36);
  EXPECT_DOUBLE_EQ(ra, 337.5);  // -1.5 h
  EXPECT_DOUBLE_EQ(dec, -10.26);
  // -1500 degrees needs five full turns: -1500 + 1800 = 300.
  SexagesimalToDegrees(&ra, &dec, false, -100, 0, 0, -10, 0, 0);
  EXPECT_NEAR(ra, 300.0, 1e-9);  // -1500 degrees
  EXPECT_DOUBLE_EQ(dec, 10.0);
}

TEST(Sexagesimal, NumbersOfTheStandardForm) {
  char h[kRADecTextSize], m[kRADecTextSize], s[kRADecTextSize];
  char d[kRADecTextSize], am[kRADecTextSize], as[kRADecTextSize];
  // 187.5041667 / 15 is 12.5002778 h, which is 12 h 30 min 1.00 s. As texts, the parts keep the
  // minus of "-00" that the numbers below lose.
  FormatRADecParts(h, m, s, d, am, as, 187.5041667, -0.5);
  EXPECT_STREQ(h, "12");
  EXPECT_STREQ(m, "30");
  EXPECT_STREQ(s, "01.00");
  EXPECT_STREQ(d, "-00");
  EXPECT_STREQ(am, "30");
  EXPECT_STREQ(as, "00.0");

  double a = 0, b = 0, c = 0;
  SplitSexagesimal(&a, &b, &c, false, -0.5);
  EXPECT_EQ(a, 0.0);  // -0: the sign of a declination above -1 is not in the numbers
  EXPECT_EQ(b, 30.0);
  EXPECT_EQ(c, 0.0);
  SplitSexagesimal(&a, &b, &c, true, 128.151179);
  EXPECT_EQ(a, 8.0);
  EXPECT_EQ(b, 32.0);
  // The seconds are those of the standard form, rounded to two decimals; the high form of the same
  // value prints 36.283.
  EXPECT_DOUBLE_EQ(c, 36.28);

  // Here all three numbers carry the sign, so they add up directly: -10 - 30/60 - 36/3600 =
  // -10.51.
  SplitDegreesMinutesSeconds(&a, &b, &c, -10.51);
  EXPECT_EQ(a, -10.0);
  EXPECT_NEAR(b, -30.0, 1e-9);
  EXPECT_NEAR(c, -36.0, 1e-6);
}

TEST(Sexagesimal, CoordinatePairsOfTwoFourAndSixNumbers) {
  struct Case {
    const char* text;
    bool ok;
    double ra, dec;
  };
  // Two numbers are whole coordinates, four are hours and minutes with degrees and minutes, six
  // add seconds; three or seven are refused. The right ascension is not brought into 0 to 360:
  // -1.5 h stays -22.5. In the dash case the literal is split because a hex escape would otherwise
  // take in the digits 00 behind it.
  const Case cases[] = {
      {"12 30 00 -00 30 00", true, 187.5, -0.5},
      {"12h30m00s +45d15m00s", true, 187.5, 45.25},
      {"12:30:36.0, -10:15:36", true, 187.65, -10.26},
      {"187.5 45.25", true, 187.5, 45.25},   // 24 or more: degrees
      {"12.5 45", true, 187.5, 45.0},        // below 24: hours
      {"-1.5 -20", true, -22.5, -20.0},
      {"12 30 -10 30", true, 187.5, -10.5},
      {"00 30 -00 30", true, 7.5, -0.5},     // a minus before zero counts
      {"12 30 \x96" "00 30", true, 187.5, -0.5},  // the Windows-1252 dash is a minus
      {".5 45", true, 75.0, 45.0},           // ".5" reads as 5 (hours)
      {"12 30 45", false, 0, 0},
      {"", false, 0, 0},
      {"1 2 3 4 5 6 7", false, 0, 0},
  };
  for (const Case& c : cases) {
    // -999 is no expected result, so it shows whether a refused text left the outputs alone.
    double ra = -999, dec = -999;
    EXPECT_EQ(ParseCoordinatePair(c.text, &ra, &dec), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(ra, c.ra, 1e-9) << c.text;
      EXPECT_NEAR(dec, c.dec, 1e-9) << c.text;
    } else {
      EXPECT_EQ(ra, -999);  // outputs left alone
      EXPECT_EQ(dec, -999);
    }
  }
}

TEST(Sexagesimal, TextsReadBackToTheValueWithinTheirLastDigit) {
  for (double v = -89.9; v < 89.9; v += 0.7654321) {
    // Shifted to stay positive and doubled below, the value covers nearly the whole circle of
    // right ascension.
    const double raIn = v + 90.0;  // 0.1 ... 180
    char ra[kRADecTextSize], dec[kRADecTextSize];
    FormatRADec(ra, true, true, false, false, raIn * 2);
    FormatRADec(dec, false, true, false, false, v);
    double raOut = 0, decOut = 0;
    ParseRADecText(&raOut, &decOut, ra, dec);
    // Half of the last printed digit is allowed: 0.0005 s of time, times 15 for degrees per hour,
    // over 3600 s. The declination's last digit is 0.01 arcsecond, hence 0.005 / 3600 below.
    EXPECT_NEAR(raOut, raIn * 2, 0.0005 * 15 / 3600 + 1e-12) << ra;
    EXPECT_NEAR(decOut, v, 0.005 / 3600 + 1e-12) << dec;
    double pairRa = 0, pairDec = 0;
    // Joined by a blank, the two texts form six numbers, and both parsers have to agree on them.
    ASSERT_TRUE(ParseCoordinatePair((std::string(ra) + " " + dec).c_str(), &pairRa, &pairDec));
    EXPECT_DOUBLE_EQ(pairRa, raOut);
    EXPECT_DOUBLE_EQ(pairDec, decOut);
  }
}
