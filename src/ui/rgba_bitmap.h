// RgbaBitmap, an 8-bit RGBA bitmap (alpha last, rows from the top, 4 bytes a pixel, no row padding),
// and the magenta colour key that turns sprite-sheet backgrounds transparent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct RgbaBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  RgbaBitmap() = default;
  // A bitmap of that size, all bytes zero (transparent black).
  RgbaBitmap(int w, int h);
  uint8_t* Pixel(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* Pixel(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Whether red, green and blue are exactly 255, 0 and 255.
bool IsKeyMagenta(const uint8_t* rgba);
// Every magenta pixel becomes fully transparent; other pixels stay as they are.
void KeyMagentaToAlpha(RgbaBitmap& bitmap);
// The w × h tile at column x and row y of source: colours copied, alpha 0 where the colour is
// magenta, else the source's alpha. Tile pixels outside the source are transparent black; a
// size below 1 gives an empty bitmap.
RgbaBitmap CutTileKeyingMagenta(const RgbaBitmap& source, int x, int y, int w, int h);
