// Telescope descriptions of observation report headers.
#include "core/telescope_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/observatory_info.h"

namespace {

// Spelled in lower case because the search folds only the characters of the text; a capital here
// would never match.
constexpr std::string_view kApertureMark = "-m f/";
constexpr size_t kMaxDesignLength = 99;

bool IsBlankText(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The text must be a writable, terminated string. In "0.36-m f/2.2 reflector" the mark starts at 4
// and is 5 long, so the search for a blank begins at 9, past the blank inside the mark itself. It
// stops at 12, and the 9 characters from 13 on move to the front.
void ExtractTelescopeDesign(char* text) {
  const std::string_view whole(text);
  const auto mark = std::search(whole.begin(), whole.end(), kApertureMark.begin(), kApertureMark.end(),
                                [](char a, char b) {
                                  return std::tolower(static_cast<unsigned char>(a)) == b;
                                });
  if (mark == whole.end()) return;
  size_t first = whole.find_first_of(" \t", static_cast<size_t>(mark - whole.begin()) + kApertureMark.size());
  if (first == std::string_view::npos) return;
  // When only blanks follow the ratio, first runs up to last, the length is 0 and the text becomes
  // empty.
  size_t last = whole.size();
  while (first < last && IsBlankText(whole[first])) ++first;
  while (last > first && IsBlankText(whole[last - 1])) --last;
  const size_t length = last - first;
  if (length > kMaxDesignLength) return;
  // The source and the target lie in the same buffer and may overlap, which memcpy does not allow.
  std::memmove(text, text + first, length);
  text[length] = '\0';
}

std::string FormatTelescopeText(const OBSERVATORY_INFO& observatory) {
  // Written as a negated comparison so that a NaN aperture also takes the plain design text.
  if (!(observatory.telescope_aperture > 0) || observatory.telescope_focal_ratio[0] == '\0') {
    return observatory.telescope_design;
  }
  // The extraction edits its argument in place, so it works on a copy and the caller's constant
  // record stays as it is.
  char design[sizeof observatory.telescope_design];
  std::memcpy(design, observatory.telescope_design, sizeof design);
  // The extraction reads up to a terminator, so one is forced here; a completely filled field
  // loses its last character.
  design[sizeof design - 1] = '\0';
  ExtractTelescopeDesign(design);
  char text[400];
  std::snprintf(text, sizeof text, "%.2f-m %s %s", observatory.telescope_aperture,
                observatory.telescope_focal_ratio, design);
  return text;
}

// For "f/6.3" the letters and the slash are skipped, "6.3" is collected and one decimal is
// counted.
bool ParseFocalRatio(const OBSERVATORY_INFO& observatory, double* value, int* decimals) {
  std::string number;
  int after = 0;
  bool seenPoint = false;
  // The bound is tested before the character is read, so a field filled to its end without a
  // terminator is not overrun.
  for (const char* p = observatory.telescope_focal_ratio;
       p < observatory.telescope_focal_ratio + sizeof observatory.telescope_focal_ratio && *p != '\0' &&
       *p != '\r' && *p != '\n';
       ++p) {
    if (*p == '.') {
      seenPoint = true;
      number += *p;
    } else if (*p >= '0' && *p <= '9') {
      if (seenPoint) ++after;
      number += *p;
    }
  }
  *value = std::strtod(number.c_str(), nullptr);
  *decimals = after;
  // Text without digits converts to 0 and gives false; both outputs have been written by then all
  // the same.
  return *value >= 0.001;
}
