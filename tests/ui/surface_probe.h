// Pixel probes over drawn surfaces for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ui/image_surface.h"

namespace uitest {

// A white surface to draw on.
inline ImageSurface WhiteSurface(int width, int height) {
  ImageSurface surface(width, height);
  surface.Clear(1, 1, 1, 1);
  return surface;
}

inline bool Near(const SurfacePixel& p, int red, int green, int blue, int tolerance = 2) {
  return std::abs(p.red - red) <= tolerance && std::abs(p.green - green) <= tolerance &&
         std::abs(p.blue - blue) <= tolerance;
}

inline bool IsWhite(const SurfacePixel& p) { return p.red == 255 && p.green == 255 && p.blue == 255; }

// Bounds of the pixels that differ from white within a region; empty (left > right) when none.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
};

inline InkBox FindInk(const ImageSurface& s, int x0, int y0, int x1, int y1) {
  InkBox box;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (IsWhite(s.PixelAt(x, y))) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

inline InkBox FindInk(const ImageSurface& s) { return FindInk(s, 0, 0, s.Width(), s.Height()); }

}  // namespace uitest
