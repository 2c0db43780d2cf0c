/*
 * Checks the keying of magenta pixels and the cutting of tiles on small bitmaps built in memory.
 * Two helpers write and read single pixels as four-byte values, so whole colours can be compared
 * at once. Keying changes a bitmap in place, while cutting returns a new one with the keying
 * already applied.
 */
#include "ui/rgba_bitmap.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Rgba = std::array<uint8_t, 4>;

// Copies the four bytes out, so the result stays usable after the bitmap is gone.
Rgba At(const RgbaBitmap& bitmap, int x, int y) {
  const uint8_t* p = bitmap.Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void Set(RgbaBitmap& bitmap, int x, int y, Rgba value) {
  for (int k = 0; k < 4; ++k) bitmap.Pixel(x, y)[k] = value[static_cast<size_t>(k)];
}

TEST(RgbaBitmap, OnlyExactMagentaBecomesTransparent) {
  // Each pair holds a pixel before and after. The old alpha does not matter for the match, and a
  // difference of 1 in one channel prevents it; the colour bytes stay as they were.
  const Rgba cases[][2] = {
      {{255, 0, 255, 255}, {255, 0, 255, 0}},
      {{255, 0, 255, 37}, {255, 0, 255, 0}},
      {{255, 0, 254, 200}, {255, 0, 254, 200}},
      {{254, 0, 255, 255}, {254, 0, 255, 255}},
      {{255, 1, 255, 255}, {255, 1, 255, 255}},
      {{10, 20, 30, 40}, {10, 20, 30, 40}},
  };
  RgbaBitmap bitmap(6, 1);
  for (int i = 0; i < 6; ++i) Set(bitmap, i, 0, cases[i][0]);
  KeyMagentaToAlpha(bitmap);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(bitmap, i, 0), cases[i][1]) << i;
}

TEST(RgbaBitmap, TileComesFromItsColumnAndRowOfTheSheet) {
  // A 4 × 3 sheet whose pixel (x, y) holds (x, y, 7, 100 + x + 10 y); (2, 1) is magenta.
  RgbaBitmap sheet(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) Set(sheet, x, y, {uint8_t(x), uint8_t(y), 7, uint8_t(100 + x + 10 * y)});
  }
  Set(sheet, 2, 1, {255, 0, 255, 180});

  // The tile's origin is given in pixels: (1, 1) becomes the tile's (0, 0).
  const RgbaBitmap tile = CutTileKeyingMagenta(sheet, 1, 1, 2, 2);
  ASSERT_EQ(tile.width, 2);
  ASSERT_EQ(tile.height, 2);
  EXPECT_EQ(At(tile, 0, 0), (Rgba{1, 1, 7, 111}));
  EXPECT_EQ(At(tile, 1, 0), (Rgba{255, 0, 255, 0}));
  EXPECT_EQ(At(tile, 0, 1), (Rgba{1, 2, 7, 121}));
  EXPECT_EQ(At(tile, 1, 1), (Rgba{2, 2, 7, 122}));

  // A tile reaching past the sheet reads nothing outside it.
  const RgbaBitmap edge = CutTileKeyingMagenta(sheet, 3, 2, 2, 2);
  // Sheet pixel (3, 2) is the one pixel of this tile inside the sheet, with alpha 100 + 3 + 20 =
  // 123.
  EXPECT_EQ(At(edge, 0, 0), (Rgba{3, 2, 7, 123}));
  EXPECT_EQ(At(edge, 1, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(At(edge, 1, 1), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(At(CutTileKeyingMagenta(sheet, -1, 0, 1, 1), 0, 0), (Rgba{0, 0, 0, 0}));
  // A width of 0 gives a bitmap without pixels.
  EXPECT_TRUE(CutTileKeyingMagenta(sheet, 0, 0, 0, 2).pixels.empty());
}

}  // namespace
