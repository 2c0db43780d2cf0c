// Column access and number reading for the fixed-column text of two-line element sets. Columns
// count from 1; reading past the end of a line gives blanks or nothing, never memory beyond it.
#pragma once

#include <cstdint>
#include <string_view>

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The line up to its first CR or LF (all of it when it has neither).
inline std::string_view TLELineUpToEnd(std::string_view line) {
  const std::size_t end = line.find_first_of("\r\n");
  return end == std::string_view::npos ? line : line.substr(0, end);
}

// The character at a 1-based column, or '\0' past the end of the line.
char TLEColumn(std::string_view line, int column);
// Up to width characters from a 1-based column (fewer at the end of the line, none past it).
std::string_view TLEField(std::string_view line, int column, int width);
// A decimal integer: leading blanks skipped, an optional sign, then the digits up to the first
// non-digit; 0 when there are none.
int64_t ReadTLEInteger(std::string_view text);
// The longest prefix (after leading blanks) that forms a decimal floating-point number, 0 when
// there is none. Only plain decimal forms count: no hexadecimal, infinity or NaN.
double ReadTLEDecimal(std::string_view text);
