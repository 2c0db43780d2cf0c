// In-place trimming and cutting of texts.
#include "reports/report_text_utils.h"

#include <cstring>

// Trims NUL-terminated texts in place and cuts lines and columns out of string views.
void TrimLeading(char* text, char c) {
  // The terminator would match a NUL, and the scan would run past the end of the text.
  if (c == '\0') return;
  size_t skip = 0;
  while (text[skip] == c) ++skip;
  if (skip > 0) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void TrimTrailing(char* text, char c) {
  if (c == '\0') return;
  size_t end = std::strlen(text);
  while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
  size_t start = end;
  while (start > 0 && text[start - 1] == c) --start;
  // Closes the gap by moving the line end and the NUL down: "ab  \r\n" trimmed of blanks becomes
  // "ab\r\n".
  if (start < end) std::memmove(text + start, text + end, std::strlen(text + end) + 1);
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string ColumnText(std::string_view line, size_t first, size_t last) {
  // Starts as all blanks at full width, so columns 3 to 6 of "abcd" give "cd  ". Needs first >= 1
  // and last >= first.
  std::string text(last - first + 1, ' ');
  if (first - 1 < line.size()) {
    const std::string_view part = line.substr(first - 1, last - first + 1);
    text.replace(0, part.size(), part);
  }
  return text;
}
