// Packed designations against the MPC's published examples of the packed format.
#include "calculators/packed_designation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Pair {
  const char* readable;
  const char* packed;
};

std::string Pack(const char* readable, bool* ok) {
  char out[50];
  std::memset(out, 'x', sizeof out);
  *ok = PackDesignation(readable, out, sizeof out);
  return out;
}

std::string Unpack(const char* packed) {
  char out[50];
  std::memset(out, 'x', sizeof out);
  UnpackDesignation(packed, out, sizeof out);
  return out;
}

}  // namespace

TEST(PackedDesignation, PublishedExamplesConvertBothWays) {
  const Pair pairs[] = {
      // provisional designations, cycle counts 0 to 619
      {"1995 XA", "J95X00A"},     {"1995 XL1", "J95X01L"},    {"1995 FB13", "J95F13B"},
      {"1998 SQ108", "J98SA8Q"},  {"1998 SV127", "J98SC7V"},  {"1998 SS162", "J98SG2S"},
      {"2099 AZ193", "K99AJ3Z"},  {"2008 AA360", "K08Aa0A"},  {"2007 TA418", "K07Tf8A"},
      {"2021 AB12", "K21A12B"},   {"2021 AB123", "K21AC3B"},  {"1898 SA", "I98S00A"},
      // survey designations
      {"2040 P-L", "PLS2040"},    {"3138 T-1", "T1S3138"},    {"1010 T-2", "T2S1010"},
      {"4101 T-3", "T3S4101"},
      // comets, with and without fragments
      {"C/1995 O1", "CJ95O010"},  {"P/1930 J1", "PJ30J010"},  {"C/2021 J1", "CK21J010"},
      {"P/2010 A2", "PK10A020"},  {"D/1993 F2-B", "DJ93F02b"}, {"P/1994 P1-B", "PJ94P01b"},
      {"A/2017 U1", "AK17U010"},  {"C/2013 A12", "CK13A120"},
      // cycle counts of 620 and more
      {"2024 AB631", "_OA004S"},
  };
  for (const Pair& p : pairs) {
    bool ok = false;
    EXPECT_EQ(Pack(p.readable, &ok), p.packed) << p.readable;
    EXPECT_TRUE(ok) << p.readable;
    EXPECT_EQ(Unpack(p.packed), p.readable) << p.packed;
  }
}

TEST(PackedDesignation, PublishedNumbersConvertBothWays) {
  const Pair pairs[] = {
      {"1", "00001"},        {"3202", "03202"},     {"99999", "99999"},
      {"100000", "A0000"},   {"100345", "A0345"},   {"134034", "D4034"},
      {"203289", "K3289"},   {"360017", "a0017"},   {"619999", "z9999"},
      {"620000", "~0000"},   {"620061", "~000z"},   {"3140113", "~AZaz"},
      {"15396335", "~zzzz"},
  };
  for (const Pair& p : pairs) {
    char out[50];
    EXPECT_TRUE(PackNumber(p.readable, out, sizeof out)) << p.readable;
    EXPECT_STREQ(out, p.packed) << p.readable;
    UnpackNumber(p.packed, out, sizeof out);
    EXPECT_STREQ(out, p.readable) << p.packed;
  }
}

// Texts that the packed form cannot hold fail with an empty output instead of yielding a text
// with a character outside the format.
TEST(PackedDesignation, UnpackableTextsFailWithEmptyOutput) {
  const char* designations[] = {
      "2009 AB631",    // count 631 before 2010: its first two digits, 63, are not a base-62 digit
      "2021 AB012",    // three digits with a leading zero
      "2005 AB1234",   // four digits before 2010
      "2062 AA620",    // the extended form's year digit ends at 2061
      "2030 AZ999999", // beyond four base-62 digits
      "2021 J1X",      // not a comet number
      "2021 J",        "2021",     "2700 AA", "20x1 AB1", "2021 AB1x",
      "C/",            "",
  };
  for (const char* text : designations) {
    bool ok = true;
    EXPECT_EQ(Pack(text, &ok), "") << text;
    EXPECT_FALSE(ok) << text;
  }
  const char* numbers[] = {"12a", "", "-5", "15396336", "99999999999999999999999"};
  for (const char* text : numbers) {
    char out[50];
    std::memset(out, 'x', sizeof out);
    EXPECT_FALSE(PackNumber(text, out, sizeof out)) << text;
    EXPECT_STREQ(out, "") << text;
  }
}

TEST(PackedDesignation, UnrecognisedPackedTexts) {
  const Pair cases[] = {
      {"_OA00", "Inval01"}, {"_OA00#S", "Inval02"}, {"", ""},
      {"TR0001", ""},       // the program's own tracklet names are not designations
      {"K2", ""},
  };
  for (const Pair& c : cases) EXPECT_EQ(Unpack(c.readable), c.packed) << c.readable;
  char out[50];
  for (const char* text : {"", "#1234", "~0#00"}) {
    UnpackNumber(text, out, sizeof out);
    EXPECT_STREQ(out, "") << text;
  }
}

TEST(PackedDesignation, OutputIsCutToItsBuffer) {
  char out[5];
  EXPECT_TRUE(PackDesignation("2021 AB12", out, sizeof out));
  EXPECT_STREQ(out, "K21A");
  UnpackDesignation("CK21J010", out, sizeof out);
  EXPECT_STREQ(out, "C/20");
}
