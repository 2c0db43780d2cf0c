// RGBA bitmaps and the magenta colour key.
#include "ui/rgba_bitmap.h"

// The buffer size is computed from the clamped members, which are initialised before pixels, so a
// negative width or height gives an empty buffer.
RgbaBitmap::RgbaBitmap(int w, int h)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<size_t>(width) * height * 4, 0) {}

bool IsKeyMagenta(const uint8_t* rgba) { return rgba[0] == 255 && rgba[1] == 0 && rgba[2] == 255; }

void KeyMagentaToAlpha(RgbaBitmap& bitmap) {
  for (size_t i = 0; i + 3 < bitmap.pixels.size(); i += 4) {
    if (IsKeyMagenta(&bitmap.pixels[i])) bitmap.pixels[i + 3] = 0;
  }
}

RgbaBitmap CutTileKeyingMagenta(const RgbaBitmap& source, int x, int y, int w, int h) {
  if (w < 1 || h < 1) return {};
  RgbaBitmap tile(w, h);
  for (int i = 0; i < h; ++i) {
    const int sy = y + i;
    // Rows outside the source keep the zeros from the constructor: with y = -2, tile rows 0 and 1
    // stay transparent black.
    if (sy < 0 || sy >= source.height) continue;
    for (int j = 0; j < w; ++j) {
      const int sx = x + j;
      if (sx < 0 || sx >= source.width) continue;
      const uint8_t* from = source.Pixel(sx, sy);
      uint8_t* to = tile.Pixel(j, i);
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      // Only alpha changes for a key pixel; its magenta colour bytes remain in the tile.
      to[3] = IsKeyMagenta(from) ? 0 : from[3];
    }
  }
  return tile;
}
