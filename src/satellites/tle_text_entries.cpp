// Splitting a text of TLEs into entries.
#include "satellites/tle_text_entries.h"

#include <algorithm>
#include <array>

#include "core/file_utils.h"
#include "satellites/tle_columns.h"

namespace {

// Splits a text into element sets in one forward pass, recognising element lines only by their
// first two characters. A "2 " line closes the entry being built and looks two lines back for its
// name; a "1 " line still unpaired at the end is dropped.
constexpr std::size_t kMaxEntryLine = 99;  // with its line end
constexpr std::size_t kMaxNameChars = 31;

bool IsElementLine(std::string_view line, char number) {
  return line.size() >= 2 && line[0] == number && line[1] == ' ';
}

std::string CatalogText(std::string_view line1) {
  std::string text(TLEField(TLELineUpToEnd(line1), 3, 6));
  // Padding comes before the replacement so that missing columns also become '0'; "    5U" gives
  // "00005U".
  text.resize(6, ' ');
  std::replace(text.begin(), text.end(), ' ', '0');
  return text;
}

std::string NameOf(std::string_view nameLine) {
  if (nameLine.size() >= 2 && nameLine[0] == '0' && nameLine[1] == ' ') nameLine.remove_prefix(2);
  return std::string(nameLine.substr(0, kMaxNameChars));
}

}  // namespace

std::vector<TLE_TEXT_ENTRY> ReadTLETextEntries(std::string_view text) {
  std::vector<TLE_TEXT_ENTRY> entries;
  // history[0] is the current line, [1] the one before, [2] the one two before.
  std::array<std::string_view, 3> history{};
  TLE_TEXT_ENTRY working;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    const std::string_view line = text.substr(at, end - at);
    at = end;
    // An overlong line never enters the history, so it does not shift the search for the name
    // line.
    if (line.size() > kMaxEntryLine) continue;
    history = {line, history[0], history[1]};
    if (IsElementLine(line, '1')) {
      working.line1 = line;
      working.catalogText = CatalogText(line);
    } else if (IsElementLine(line, '2')) {
      working.line2 = line;
      // For a name, "1 " and "2 " line in sequence this is the name. In a text of bare pairs it is
      // the previous entry's "2 " line, which the test below turns away.
      const std::string_view nameLine = history[2];
      if (!IsElementLine(nameLine, '1') && !IsElementLine(nameLine, '2')) {
        working.nameLine = nameLine;
        working.name = NameOf(nameLine);
      }
      entries.push_back(std::move(working));
      // The move leaves the strings in an unspecified state, so the next entry starts from a fresh
      // one.
      working = TLE_TEXT_ENTRY{};
    }
  }
  return entries;
}

bool ReadTLETextEntriesFile(const std::string& path, std::vector<TLE_TEXT_ENTRY>* entries) {
  std::string text;
  entries->clear();
  if (!ReadTextFile(path, text)) return false;
  *entries = ReadTLETextEntries(text);
  return true;
}
