// Colour maps of the image viewer: a value between lo and hi picks a colour between two entries
// of a table of 0xAABBGGRR words (red in the lowest byte).
#pragma once

#include <cstdint>

// The five-colour map (green, blue, yellow, red, white) and the seven-colour false-colour map
// (black, blue, cyan, green, yellow, red, white).
extern const uint32_t kFiveColorMap[5];
extern const uint32_t kSevenColorMap[7];

// Linear interpolation between the table entries in single precision; values at or above hi are
// taken as hi - 1, values below lo as lo. Alpha is 0xFF. A table of fewer than 2 entries gives
// its first entry (or black).
uint32_t ColorMapLookup(const uint32_t* table, int n, double value, double lo, double hi);

// Packs 8-bit channels as 0xFFBBGGRR.
inline uint32_t PackRGB(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(r);
}
