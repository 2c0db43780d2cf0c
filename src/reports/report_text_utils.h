// Small in-place helpers on NUL-terminated texts of observation files and pages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_utils.h"
#include "core/text_trim.h"

// Removes every leading occurrence of c.
void TrimLeading(char* text, char c);
// Removes the occurrences of c at the end of the text; a line end (CR, LF) after them stays.
void TrimTrailing(char* text, char c);
// The lines of a text, without their LF (a CR before it stays); a last line without a line end
// counts, a line end at the very end adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);
// Columns first..last (counted from 1) of a fixed-column line, padded with blanks where the line is
// shorter.
std::string ColumnText(std::string_view line, size_t first, size_t last);
// Copies text into a fixed text field, cut to fit and NUL-terminated.
template <size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
  const std::string copy(text);
  CopyTextBounded(field, copy.c_str(), static_cast<int>(N));
}
