// Bilinear interpolation over a row-major grid of any sample type: of pixels, where a corner
// outside counts as 0 (the weights are not renormalised), and of coordinate grids, whose last cell
// reaches on to the image's far edge.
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

// The same over a grid of nodes that stand for points of a smooth map (a coordinate grid with one
// node every few pixels): the cell is clamped to the grid's first and last, so a position between
// the last node and the image's far edge is extrapolated from the last cell instead of mixing in 0.
// 0 outside (-2, width) x (-2, height), as above; a grid of one node a side holds its value.
template <typename T>
double BilinearGridNodes(const T* nodes, int width, int height, double x, double y) {
  if (nodes == nullptr || width < 1 || height < 1 || !(x > -2.0 && x < width && y > -2.0 && y < height)) return 0.0;
  const auto cell = [](double v, int n) { return n < 2 ? 0 : (v < 0 ? 0 : (v >= n - 1 ? n - 2 : static_cast<int>(v))); };
  const int ix = cell(x, width), iy = cell(y, height);
  const int ix1 = width < 2 ? ix : ix + 1, iy1 = height < 2 ? iy : iy + 1;
  const double fx = width < 2 ? 0.0 : x - ix, fy = height < 2 ? 0.0 : y - iy;
  auto at = [&](int i, int j) -> double {
    return static_cast<double>(nodes[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)]);
  };
  return (1 - fx) * (1 - fy) * at(ix, iy) + fx * (1 - fy) * at(ix1, iy) + (1 - fx) * fy * at(ix, iy1) +
         fx * fy * at(ix1, iy1);
}
