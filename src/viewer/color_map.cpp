// Colour-map interpolation.
#include "viewer/color_map.h"

#include <algorithm>
#include <cmath>

const uint32_t kFiveColorMap[5] = {0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0xFF0000FF, 0xFFFFFFFF};
const uint32_t kSevenColorMap[7] = {0xFF000000, 0xFFFF0000, 0xFFFFFF00, 0xFF00FF00,
                                    0xFF00FFFF, 0xFF0000FF, 0xFFFFFFFF};

namespace {

int Channel(uint32_t word, int shift) { return static_cast<int>((word >> shift) & 0xFF); }

}  // namespace

uint32_t ColorMapLookup(const uint32_t* table, int n, double value, double lo, double hi) {
  if (n < 2) return n == 1 ? (table[0] | 0xFF000000u) : 0xFF000000u;
  float v = static_cast<float>(value);
  const float flo = static_cast<float>(lo);
  const float fhi = static_cast<float>(hi);
  if (!(v < fhi)) {
    v = fhi - 1.0f;  // also catches a value that is not a number
  } else if (v < flo) {
    v = flo;
  }
  const float t = (v - flo) / (fhi - flo);
  const float step = 1.0f / static_cast<float>(n - 1);
  const float steps = std::clamp(t / step, 0.0f, static_cast<float>(n - 1));
  const int k = static_cast<int>(steps);
  // The last entry has no successor: it is reached only as the end of the segment before it.
  const int index = std::clamp(k, 0, n - 2);
  const float frac = (t - static_cast<float>(index) * step) / step;
  const uint32_t a = table[index];
  const uint32_t b = table[index + 1];
  int rgb[3];
  for (int c = 0; c < 3; ++c) {
    const float ca = static_cast<float>(Channel(a, 8 * c));
    const float cb = static_cast<float>(Channel(b, 8 * c));
    rgb[c] = std::clamp(static_cast<int>(ca + (cb - ca) * frac), 0, 255);
  }
  return PackRGB(rgb[0], rgb[1], rgb[2]);
}
