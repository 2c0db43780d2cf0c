// Texts of the sky-position entry.
#include "review/sky_position_entry.h"

#include <cstdio>

// Formats one number into a 64-byte buffer, cutting longer text, and finds the minus sign that a
// parsed zero would lose.
std::string SkyEntryNumberText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool SkyEntryTextNegative(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first != std::string_view::npos && text[first] == '-';
}
