// Column access and number reading for TLE text.
#include "satellites/tle_columns.h"

#include <charconv>
#include <cstddef>
#include <string>

namespace {


std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i);
}

}  // namespace

char TLEColumn(std::string_view line, int column) {
  if (column < 1 || static_cast<std::size_t>(column) > line.size()) return '\0';
  return line[column - 1];
}

std::string_view TLEField(std::string_view line, int column, int width) {
  if (column < 1 || width <= 0 || static_cast<std::size_t>(column) > line.size()) return {};
  return line.substr(column - 1, width);
}

int64_t ReadTLEInteger(std::string_view text) {
  text = SkipBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  // Fields are at most a dozen digits wide; the bound only keeps a malformed text from overflowing.
  for (int digits = 0; i < text.size() && IsAsciiDigit(text[i]) && digits < 18; ++i, ++digits) {
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

double ReadTLEDecimal(std::string_view text) {
  text = SkipBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && IsAsciiDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return 0.0;
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsAsciiDigit(text[j])) {
      while (j < text.size() && IsAsciiDigit(text[j])) ++j;
      end = j;
    }
  }
  double value = 0.0;
  const std::string number(text.substr(start, end - start));
  // A value beyond the range of a double comes back as out of range; it then reads as 0.
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
  if (result.ec != std::errc()) return 0.0;
  return negative ? -value : value;
}
