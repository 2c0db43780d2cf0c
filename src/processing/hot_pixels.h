// Hot pixels of a calibration: the map of isolated bright pixels of one image (found on the median
// of a whole set) and their repair by the median of their neighbours. Pixels and map are row-major
// width x height; boxes and neighbourhoods are clipped at the image's border.
#pragma once

#include <cstdint>

// Writes the hot-pixel map of the pixels. A pixel of value d is hot when at most 3 pixels of its
// 3 x 3 box (itself included) are >= d, d is above q3 of its 5 x 5 box and
// (d - q1) / max(q3 - q1, 1) >= 3, q1 and q3 being the box values of rank floor(0.25 n) and
// floor(0.75 n) of n in ascending order. A hot pixel's entry becomes q3 (so a q3 of 0 leaves it
// unmarked); any other pixel gets 0 when clear is set and keeps its entry otherwise. Nothing is
// written for a width or height below 1.
void FindHotPixels(const uint16_t* pixels, int width, int height, int16_t* map, bool clear);
// The median of the in-image neighbours of (x, y), the pixel itself excluded: the value of rank
// floor(n / 2) of n in ascending order; 0 when it has none.
uint16_t HotPixelNeighbourMedian(const uint16_t* pixels, int width, int height, int x, int y);
// Replaces every pixel whose map entry is not 0 by HotPixelNeighbourMedian, in row order on the
// buffer being changed (pixels already replaced count with their new values).
void FixHotPixels(uint16_t* pixels, int width, int height, const int16_t* map);
