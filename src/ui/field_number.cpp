// Numbers typed into text fields.
#include "ui/field_number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at text[pos...].
size_t DigitRun(const std::string& text, size_t pos) {
  size_t n = 0;
  while (pos + n < text.size() && IsDigit(text[pos + n])) ++n;
  return n;
}

}  // namespace

double FieldDoubleValue(std::string_view field) {
  std::string text(field);
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  size_t pos = 0;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  const size_t start = pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  const size_t whole = DigitRun(text, pos);
  pos += whole;
  size_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    fraction = DigitRun(text, pos + 1);
    if (whole > 0 || fraction > 0) pos += 1 + fraction;
  }
  if (whole == 0 && fraction == 0) return 0.0;
  // An exponent counts only when digits follow its letter and sign.
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    size_t p = pos + 1;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    const size_t digits = DigitRun(text, p);
    if (digits > 0) pos = p + digits;
  }
  // from_chars takes neither a leading '+' nor white space.
  size_t first = start;
  if (text[first] == '+') ++first;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + pos, value);
  if (error == std::errc::result_out_of_range) {
    // Beyond a double: with an exponent its sign tells too large from too small; without one, a
    // non-zero whole part is too large.
    const std::string_view number(text.data() + first, pos - first);
    const size_t exponent = number.find_first_of("eE");
    const bool large = exponent != std::string_view::npos
                           ? number[exponent + 1] != '-'
                           : number.substr(0, number.find('.')).find_first_of("123456789") != std::string_view::npos;
    const bool negative = text[start] == '-';
    if (!large) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  return error == std::errc() ? value : 0.0;
}
