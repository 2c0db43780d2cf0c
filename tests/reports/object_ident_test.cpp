// Cleaning of object numbers and names, and the provisional-designation form test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "reports/object_ident.h"
#include "reports/provisional_designation.h"

namespace {

TEST(NormalizeObjectIdent, CleansNumberAndName) {
  struct Case {
    const char* number;
    const char* name;
    const char* wantNumber;
    const char* wantName;
  } cases[] = {
      {"   (433)", "Eros", "433", "Eros"},
      {"1P", "Halley", "1P", "Halley"},
      {"  2I/", "Borisov", "2I", "Borisov"},
      {"D", "  Shoemaker-Levy 9  ", "D", " Shoemaker-Levy 9"},
      {"", "2023 AB12   ", "", "2023 AB12"},
      {"(12a3)", "C/2020 F3 (NEOWISE)", "123", "C/2020 F3 NEOWISE"},
      {"", "a   b", "", "a b"},
      {"", "a ( b", "", "a  b"},
      {"", "    ", "", ""},
      {"x", "\tTab*name!", "", "Tabname"},
  };
  for (const Case& c : cases) {
    char number[50], name[50];
    // A single size serves both outputs, so the two buffers must be equally large.
    EXPECT_TRUE(NormalizeObjectIdent(c.number, c.name, number, name, sizeof number));
    EXPECT_STREQ(number, c.wantNumber) << c.number;
    EXPECT_STREQ(name, c.wantName) << c.name;
  }
}

TEST(NormalizeObjectIdent, CutsToSizeAndClearsTheRest) {
  char number[6], name[6];
  std::memset(number, 'z', sizeof number);
  std::memset(name, 'z', sizeof name);
  // Six bytes hold five characters and the terminator.
  NormalizeObjectIdent("1234567", "abcdefgh", number, name, sizeof number);
  EXPECT_STREQ(number, "12345");
  EXPECT_STREQ(name, "abcde");
  // The buffers still hold the longer texts, so this checks that everything behind the new text is
  // zeroed, not just the next byte.
  NormalizeObjectIdent("12", "ab", number, name, sizeof number);
  for (size_t i = 2; i < sizeof number; ++i) {
    EXPECT_EQ(number[i], '\0');
    EXPECT_EQ(name[i], '\0');
  }
}

// Something must follow the blank, so "2024 " fails, and the digits must be exactly four, so
// "12345 AB" fails too. A comet prefix may precede them.
TEST(IsProvisionalDesignation, FourDigitsAndABlank) {
  struct Case {
    const char* text;
    bool provisional;
  } cases[] = {
      {"2024 AB12", true}, {"2024 A", true},    {"2024 ", false},     {"2024AB12", false},
      {"Eros", false},     {"12345 AB", false}, {"P/2019 LD2", true}, {"C/2020 ", false},
      {"C/2020 F", true},  {"C/202 F3", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsProvisionalDesignation(c.text), c.provisional) << c.text;
}

}  // namespace
