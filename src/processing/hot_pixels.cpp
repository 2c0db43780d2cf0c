// Hot-pixel map and repair.
#include "processing/hot_pixels.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "image/image_sampling.h"

namespace {

// Finds isolated bright pixels and repairs them, in two passes joined only by the caller's map.
// FindHotPixels judges each pixel from the unchanged image and writes the q3 of its box as the
// mark. FixHotPixels looks only at whether a mark is non-zero and takes the new value from the
// neighbours, so the map must have the width and height of the image being repaired.
constexpr int kHotBrightNeighbourLimit = 4;  // this many pixels >= d in the 3 x 3 box: not hot
constexpr double kHotSpreadFactor = 3.0;

size_t HotPixelIndex(int x, int y, int width) {
  return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// Whether the pixel is hot, with the q3 of its 5 x 5 box.
bool IsHotPixel(const uint16_t* pixels, int width, int height, int x, int y, uint16_t* q3) {
  const uint16_t d = pixels[HotPixelIndex(x, y, width)];
  if (CountPixelsAtLeastInBox(pixels, width, height, x, y, 1, d) >= kHotBrightNeighbourLimit) return false;
  uint16_t q1 = 0;
  BoxPercentiles(pixels, width, height, x, y, 2, 0.25, 0.75, &q1, q3);
  if (d <= *q3) return false;
  // The floor of 1 keeps a flat box from dividing by zero: with q1 = q3 = 100, a d of 103 is hot
  // and 102 is not.
  const double spread = std::max(static_cast<double>(*q3) - static_cast<double>(q1), 1.0);
  return (static_cast<double>(d) - q1) / spread >= kHotSpreadFactor;
}

}  // namespace

void FindHotPixels(const uint16_t* pixels, int width, int height, int16_t* map, bool clear) {
  if (pixels == nullptr || map == nullptr || width < 1 || height < 1) return;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint16_t q3 = 0;
      int16_t& entry = map[HotPixelIndex(x, y, width)];
      if (IsHotPixel(pixels, width, height, x, y, &q3)) {
        // A q3 above 32767 wraps to a negative entry (40000 becomes -25536), which is still
        // non-zero and so still marks the pixel.
        entry = static_cast<int16_t>(q3);
      } else if (clear) {
        entry = 0;
      }
    }
  }
}

uint16_t HotPixelNeighbourMedian(const uint16_t* pixels, int width, int height, int x, int y) {
  std::array<uint16_t, 8> values{};
  size_t n = 0;
  for (int j = std::max(y - 1, 0); j <= std::min(y + 1, height - 1); ++j) {
    for (int i = std::max(x - 1, 0); i <= std::min(x + 1, width - 1); ++i) {
      if (i != x || j != y) values[n++] = pixels[HotPixelIndex(i, j, width)];
    }
  }
  if (n == 0) return 0;
  // Rank 4 of the 8 inner neighbours, or rank 1 of the 3 in a corner; only the first n slots hold
  // values.
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(values.begin(), middle, values.begin() + static_cast<std::ptrdiff_t>(n));
  return *middle;
}

void FixHotPixels(uint16_t* pixels, int width, int height, const int16_t* map) {
  if (pixels == nullptr || map == nullptr || width < 1 || height < 1) return;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = HotPixelIndex(x, y, width);
      if (map[i] != 0) pixels[i] = HotPixelNeighbourMedian(pixels, width, height, x, y);
    }
  }
}
