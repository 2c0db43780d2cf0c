// Small text helpers of the light-curve export forms.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// "%f" of the value.
inline std::string FormatDegreesText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

// Replaces the fixed field with the text, cut to the field less its closing NUL, zero-filled.
template <size_t N>
void PutFixedText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}
