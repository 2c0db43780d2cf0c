// The colour ramp used by heat maps.
#include "ui/interpolate_palette_color.h"

#include <algorithm>

uint32_t InterpolatePaletteColor(const uint32_t* palette, int count, float value, float low, float high) {
  if (!palette || count < 1) return 0xFF000000u;
  // A one-entry ramp or an empty span has no step to divide by.
  if (count < 2 || !(high > low)) return palette[0] | 0xFF000000u;
  if (value >= high) value = high - 1.0f;
  if (value < low) value = low;
  const float f = (value - low) / (high - low);
  const float step = 1.0f / static_cast<float>(count - 1);
  const int k = static_cast<int>(f / step);
  const int e = std::clamp(k, 0, count - 1);
  const int next = std::min(e + 1, count - 1);
  const float t = (f - static_cast<float>(k) * step) / step;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const float a = static_cast<float>((palette[e] >> shift) & 0xFF);
    const float b = static_cast<float>((palette[next] >> shift) & 0xFF);
    const int c = std::clamp(static_cast<int>(a + (b - a) * t), 0, 255);
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}
