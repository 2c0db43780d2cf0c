// Switching one tagged value of a text file in place.
#include "plugin/replace_between_markers.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"

namespace {

// Swaps the text between two markers by reading the whole file into memory, locating both markers
// and writing the spliced result back. The search ignores case, yet the file keeps its own
// spelling of the markers, since only the text between them is replaced. An absent or empty marker
// gives npos, which ends the replacement before anything is written.
size_t FindNoCase(const std::string& text, const std::string& marker, size_t from) {
  if (marker.empty() || from > text.size()) return std::string::npos;
  auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), marker.begin(), marker.end(),
                        [](char a, char b) {
                          // The casts matter: tolower is undefined for the negative values a plain
                          // char can hold for bytes above 127.
                          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                        });
  return it == text.end() ? std::string::npos : static_cast<size_t>(it - text.begin());
}

}  // namespace

bool ReplaceBetweenMarkers(const std::string& path, const std::string& startMarker, const std::string& endMarker,
                           const std::string& text) {
  std::string content;
  if (!ReadTextFile(path, content)) return false;
  const size_t start = FindNoCase(content, startMarker, 0);
  if (start == std::string::npos) return false;
  const size_t valueBegin = start + startMarker.size();
  // Searched from the value on, so an earlier end marker is passed over: in "x;on=1;y" with "on="
  // and ";" the value begins at 5 and ends at 6.
  const size_t end = FindNoCase(content, endMarker, valueBegin);
  if (end == std::string::npos) return false;
  const std::string out = content.substr(0, valueBegin) + text + content.substr(end);
  // Written through a temporary file and renamed, so a failed write leaves the old file whole.
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size()));
}
