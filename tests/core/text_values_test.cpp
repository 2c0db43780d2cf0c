// The strict number readers of files: whole texts only, blanks around them allowed, never NaN,
// infinity, hexadecimal or an overflow.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text_values.h"

namespace {

TEST(StrictNumberValue, OnlyWholeFiniteDecimalTexts) {
  // The optional keeps a refusal apart from a value of 0. "1e400" is refused because it exceeds
  // the range of a double, whereas "+.5" and "7." are whole decimal texts.
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1.5", 1.5},   {" -2e3\t", -2000}, {"+.5", 0.5},     {"7.", 7},          {"", std::nullopt},
      {"  ", std::nullopt}, {"abc", std::nullopt}, {"1.5x", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt}, {"0x10", std::nullopt}, {"1e400", std::nullopt}, {"1 2", std::nullopt},
  };
  // The quotes make blanks and empty texts visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(StrictNumberValue(c.text), c.value) << "'" << c.text << "'";
}

TEST(StrictIntValue, OnlyWholeDecimalIntegers) {
  // "4.0" is refused although its value is whole. The 20-digit text exceeds the 19 digits of the
  // largest long long and is refused, not held at the limit.
  const struct {
    const char* text;
    std::optional<long long> value;
  } cases[] = {
      {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"4.0", std::nullopt}, {"12x", std::nullopt},
      {"", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StrictIntValue(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
