// Telescope descriptions of observation report headers.
#include "reports/telescope_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kApertureMark = "-m f/";
constexpr size_t kMaxDesignLength = 99;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void ExtractTelescopeDesign(char* text) {
  const std::string_view whole(text);
  const auto mark = std::search(whole.begin(), whole.end(), kApertureMark.begin(), kApertureMark.end(),
                                [](char a, char b) {
                                  // Only the text is lowered, so the mark itself has to stay in
                                  // lower case.
                                  return std::tolower(static_cast<unsigned char>(a)) == b;
                                });
  if (mark == whole.end()) return;
  size_t first = whole.find_first_of(" \t", static_cast<size_t>(mark - whole.begin()) + kApertureMark.size());
  if (first == std::string_view::npos) return;
  size_t last = whole.size();
  while (first < last && IsBlank(whole[first])) ++first;
  while (last > first && IsBlank(whole[last - 1])) --last;
  const size_t length = last - first;
  // A design over 99 characters leaves the text unchanged, as does a missing mark.
  if (length > kMaxDesignLength) return;
  // Source and target overlap in the same buffer, which memcpy does not allow.
  std::memmove(text, text + first, length);
  text[length] = '\0';
}
