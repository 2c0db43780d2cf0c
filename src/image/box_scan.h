// Visiting the in-image pixels of the square box of radius r round (x, y), column by column.
#pragma once

#include <cstddef>
#include <cstdint>

// Calls visit(column, row, value) for every in-image pixel of the box: columns x - r .. x + r
// outside, rows y - r .. y + r inside. A negative radius visits nothing.
template <class Visit>
void ForEachBoxPixel(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                     Visit&& visit) {
  if (radius < 0) return;
  const long long c0 = static_cast<long long>(x) - radius, c1 = static_cast<long long>(x) + radius;
  const long long r0 = static_cast<long long>(y) - radius, r1 = static_cast<long long>(y) + radius;
  for (long long c = c0 < 0 ? 0 : c0; c <= c1 && c < width; ++c) {
    for (long long r = r0 < 0 ? 0 : r0; r <= r1 && r < height; ++r) {
      visit(static_cast<int>(c), static_cast<int>(r),
            pixels[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)]);
    }
  }
}
