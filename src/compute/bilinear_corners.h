// Bilinear interpolation over a row-major grid of any sample type, where a corner outside the
// grid counts as 0 (the weights are not renormalised).
#pragma once

#include <cstddef>

// (x, y) in grid units; the corners are found by truncation toward zero. 0 outside
// (-2, width) x (-2, height).
template <typename T>
double BilinearCorners(const T* samples, int width, int height, double x, double y) {
  if (samples == nullptr || !(x > -2.0 && x < width && y > -2.0 && y < height)) return 0.0;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  const double fx = x - ix, fy = y - iy;
  auto at = [&](int i, int j) -> double {
    if (i < 0 || j < 0 || i >= width || j >= height) return 0.0;
    return static_cast<double>(samples[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)]);
  };
  return (1 - fx) * (1 - fy) * at(ix, iy) + fx * (1 - fy) * at(ix + 1, iy) + (1 - fx) * fy * at(ix, iy + 1) +
         fx * fy * at(ix + 1, iy + 1);
}
