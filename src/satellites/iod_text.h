// Small text tests of the IOD report's mixed texts: TLE lines, the station block's lines,
// decimal numbers, blank-separated fields, and reading a text line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The longest line the IOD readers take; a longer line is cut to this many characters.
constexpr size_t kIODMaxLineLength = 4094;

// Calls f(line) for each line of text without its line end (LF, CR LF or a lone CR at the end of
// a line), the last line included when it has no line end; lines are cut to kIODMaxLineLength.
template <class F>
void ForEachTextLine(std::string_view text, F&& f) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kIODMaxLineLength) line = line.substr(0, kIODMaxLineLength);
    f(line);
    start = next;
  }
}

// A two-line-element line 0 (name line "0 x"), 1 or 2; *lineNumber (optional) := 0, 1 or 2, -1
// when the test fails.
bool IsTLELine(std::string_view line, int* lineNumber = nullptr);
// The last line 1 and last line 2 of a text; false when a line 2 comes before any line 1 or
// either is missing.
bool ExtractTLELines(std::string_view text, std::string* line1, std::string* line2);
// True for the station block's heading ("# No ...", *isStation false) and for a station line
// (*isStation true, *number its first field): four or more fields, the first longer than two
// characters, the third and fourth decimal numbers. TLE lines are refused.
bool ParseStationLine(std::string_view line, bool* isStation, std::string* number);
// Digits with exactly one "." after at least one digit and a "-" only before the digits.
bool IsDecimalNumber(std::string_view text);
// The blank-separated fields of text (line feeds and carriage returns end fields too; tabs do
// not). A field longer than 4000 characters ends the splitting and is dropped with the rest.
std::vector<std::string> SplitOnSpaces(std::string_view text);
// Fields 3, 4 and 5 of a station line: latitude, east longitude (degrees) and height (metres);
// false and zeros with fewer than five fields.
bool ParseSiteLatLonAlt(std::string_view line, double* latitude, double* longitude, double* height);
