// Column cutting and conversions of the element files.
#include "orbits/element_columns.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Value of a packed epoch character: digits as themselves, letters from A = 10.
int PackedValue(char c) {
  // The character functions are undefined for negative values, hence the cast to unsigned char
  // first.
  const unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (std::isdigit(u)) return u - '0';
  if (u >= 'A' && u <= 'Z') return u - 'A' + 10;
  return 0;
}

}  // namespace

std::string CopyColumns(std::string_view line, int first, int last) {
  if (first < 1 || last < first) return {};
  const size_t begin = static_cast<size_t>(first - 1);
  if (begin >= line.size()) return {};
  // Columns 15-25 of a 20-character line: begin is 14, and the smaller of 11 and 6 gives six
  // characters.
  const size_t count = std::min(static_cast<size_t>(last - first + 1), line.size() - begin);
  return std::string(line.substr(begin, count));
}

double ColumnNumber(std::string_view line, int first, int last) {
  const std::string field = CopyColumns(line, first, last);
  // Converting a copy stops the number at the last column, so digits of an adjoining field cannot
  // run into it.
  return std::strtod(field.c_str(), nullptr);
}

std::string TrimBlanks(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

void CopyToField(char* field, size_t size, std::string_view text) {
  if (size == 0) return;
  // One byte is kept for the terminator: an 8-byte field takes 7 characters. The rest is zeroed,
  // which clears older contents.
  const size_t count = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), count);
  std::memset(field + count, 0, size - count);
}

void UnpackEpoch(std::string_view packed, int* year, int* month, int* day) {
  // Missing characters stay blank and count as 0, so a short epoch gives month 0, which
  // ParseAsteroidLine refuses.
  char c[5] = {' ', ' ', ' ', ' ', ' '};
  for (size_t k = 0; k < 5 && k < packed.size(); ++k) c[k] = packed[k];
  // The two digits need their own terminator for atoi. "K205V" gives 20 * 100 + 20, month 5 and
  // day 31.
  const char twoDigits[3] = {c[1], c[2], '\0'};
  *year = PackedValue(c[0]) * 100 + std::atoi(twoDigits);
  *month = PackedValue(c[3]);
  *day = PackedValue(c[4]);
}

void CutAtParenthesis(std::string* text) {
  const size_t at = text->find(" (");
  // This keeps the blank before the parenthesis; the trim below removes it with any others.
  if (at != std::string::npos) text->resize(at + 1);
  const size_t end = text->find_last_not_of(' ');
  // Text of blanks alone has no last character to keep and becomes empty.
  text->resize(end == std::string::npos ? 0 : end + 1);
}
