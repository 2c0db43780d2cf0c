#include "ui/field_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FieldNumber, ReadsTheLeadingNumberWithACommaAsDecimalPoint) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1,234.5", 1.234},  // reads as 1.234.5: the second point ends the number
      {"  -2,5e3x", -2500.0},
      {"abc", 0.0},
      {"3,5", 3.5},
      {"3.5", 3.5},
      {"", 0.0},
      {"\t\n 12", 12.0},
      {"+4", 4.0},
      {",5", 0.5},
      {"-,25", -0.25},
      {"5.", 5.0},
      {".", 0.0},
      {"-", 0.0},
      {"1e", 1.0},    // an exponent letter without digits is not part of the number
      {"2e+x", 2.0},
      {"7E-2", 0.07},
      {"0x1A", 0.0},  // no hexadecimal
      {"inf", 0.0},
      {"nan", 0.0},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FieldDoubleValue(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::signbit(FieldDoubleValue("-1e-400")));
}

}  // namespace
