// Readers of the NEO confirmation table and the recently-confirmed list.
#include "orbits/neocp_pages.h"

#include <cctype>
#include <fstream>
#include <string_view>

#include "core/text_trim.h"

namespace {

// Two page parsers share one line reader: it opens the saved page and hands each line to the
// parser's callback, which either appends an entry to the caller's list or skips the line. A line
// that does not match is no error, so a page in another layout gives true with nothing appended.
// The views passed along point into the reader's line buffer, so text is copied before a callback
// returns.
constexpr size_t PagekPageLineMax = 4094;

void PageEraseFirst(std::string& text, std::string_view what) {
  if (const size_t at = text.find(what); at != std::string::npos) text.erase(at, what.size());
}

// The page's lines, each cut to the reader's line length, line ends removed.
template <class Fn>
bool PageForEachPageLine(const std::string& path, Fn fn) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // getline has already consumed the whole line, so text past byte 4094 is dropped, not
    // delivered as a further line.
    if (line.size() > PagekPageLineMax) line.resize(PagekPageLineMax);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    fn(std::string_view(line));
  }
  return true;
}

// UTC keeps the age limit independent of the local time zone; tm_year counts from 1900, so 124
// means 2024.
int PageUtcYear(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  return utc.tm_year + 1900;
}

}  // namespace

bool ParseNEOCPPage(const std::string& path, std::vector<std::string>& list) {
  constexpr std::string_view kMarker = "<tr><td><span style=\"display:none\">";
  return PageForEachPageLine(path, [&](std::string_view line) {
    const size_t at = line.find(kMarker);
    if (at == std::string_view::npos) return;
    const size_t start = at + kMarker.size();
    const size_t end = line.find("</span>");
    // The closing tag is searched from the line start; one standing before the marker would make
    // the unsigned subtraction below wrap.
    if (end == std::string_view::npos || end < start) return;
    const size_t length = end - start;
    if (length < 3 || length > 50) return;
    list.emplace_back(line.substr(start, length));
  });
}

bool ParseRecentlyConfirmedPage(const std::string& path, RecentlyConfirmedList& list, int ageLimitYears,
                                std::time_t now) {
  // In 2025 a limit of 2 gives 2023: "2022 AB1" is skipped, "2023 AB1" kept.
  const int oldestYear = PageUtcYear(now) - ageLimitYears;
  return PageForEachPageLine(path, [&](std::string_view line) {
    const size_t li = line.find("<li>");
    if (li == std::string_view::npos) return;
    const size_t ut = line.find("UT)", li + 4);
    if (ut == std::string_view::npos) return;
    const std::string_view text = line.substr(li + 4, ut + 3 - (li + 4));
    const size_t firstEq = text.find('=');
    if (firstEq == std::string_view::npos) return;

    std::string_view temporary = TrimmedView(text.substr(firstEq + 1));
    // "P21abc (Jan. 5.2 UT)" is reduced to "P21abc".
    if (const size_t paren = temporary.find(" ("); paren != std::string_view::npos) temporary = temporary.substr(0, paren);

    std::string designation(text);
    TruncateAtLastChar(designation, '=');
    TrimSpaces(designation);
    PageEraseFirst(designation, "<sub>");
    PageEraseFirst(designation, "</sub>");
    PageEraseFirst(designation, "Comet ");
    if (!designation.empty() && designation.front() == '(') return;

    // Only forms such as "2019 AB1" are tested for age; "C/2019 A1" has no blank at index 4 and is
    // kept.
    if (designation.size() >= 5 && designation[4] == ' ') {
      int year = 0;
      bool digits = true;
      for (int i = 0; i < 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(designation[i]))) digits = false;
        year = year * 10 + (designation[i] - '0');
      }
      if (digits && year >= 1800 && year <= 3000 && year < oldestYear) return;
    }
    list.emplace_back(std::move(designation), std::string(temporary));
  });
}
