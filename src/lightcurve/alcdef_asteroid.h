// One object line of the light-curve archive's index, and its parse.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kAlcdefNoNumber = 2147483647;

struct ALCDEF_ASTEROID {
  int32_t row = 0;  // the 1-based row under which it was last shown
  int32_t number = 0;
  char name[100] = {};
  char designation[100] = {};
  char text4[100] = {};
  double diameter = 0, h = 0, g = 0, value8 = 0, value9 = 0, albedo = 0, period = 0, value12 = 0, amplitude = 0;
  int32_t lightCurves = 0;
  double first = 0, last = 0;
  double span = 0;  // last - first, days
};

// A line with exactly 16 comma-separated fields (up to its first CR or LF) into *out; false for
// any other line. Texts longer than their fields are cut.
bool ParseAlcdefIndexLine(const char* line, ALCDEF_ASTEROID* out);
// The object file's path on the data service: the number and name (or designation) as one
// percent-encoded path segment; empty when the text holds a control character or "..".
std::string AlcdefObjectPath(const ALCDEF_ASTEROID& object);
