// Reading fixed-column text lines: columns are counted from 1 and a column past the end of a line
// reads as a blank, so a short line never leads a reader past its end.
#pragma once

#include <string>
#include <string_view>

// The character of a column; a blank past the end of the line.
inline char ColumnChar(std::string_view line, int column) {
  const size_t i = static_cast<size_t>(column - 1);
  return column >= 1 && i < line.size() ? line[i] : ' ';
}

// The characters of columns first..last, blanks past the end of the line.
inline std::string ColumnText(std::string_view line, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) out += ColumnChar(line, c);
  return out;
}

// Writes text into the line from a 1-based column on, padding a short line with blanks.
inline void PutColumnText(std::string& line, int column, std::string_view text) {
  const size_t start = static_cast<size_t>(column - 1);
  if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
  line.replace(start, text.size(), text);
}
