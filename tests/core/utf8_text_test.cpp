// The UTF-8 check: well-formed text of every sequence length passes; each kind of malformed
// sequence fails.
#include "core/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsValidUtf8, AcceptsWellFormedAndRejectsMalformedSequences) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ASCII\r\n", true},
      {"Af\xCF\x81 2\xC2\xB0", true},       // two-byte characters
      {"\xE2\x82\xAC", true},               // three bytes (euro sign)
      {"\xF0\x9F\x8C\xA0", true},           // four bytes
      {"\xF4\x8F\xBF\xBF", true},           // U+10FFFF, the last code point
      {"\x80", false},                      // stray continuation byte
      {"\xC2", false},                      // truncated at the end
      {"\xE2\x82", false},                  // truncated at the end
      {"\xE2\x28\xA1", false},              // continuation byte missing
      {"\xC0\xAF", false},                  // overlong '/'
      {"\xE0\x80\xAF", false},              // overlong '/'
      {"\xED\xA0\x80", false},              // surrogate U+D800
      {"\xF4\x90\x80\x80", false},          // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},      // five-byte form
      {"\xFF\xFE", false},
      {std::string("a\0b", 3), true},       // NUL is a character
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
