// Plot symbols: cells cut from the sheets by column and size row, series numbers wrapping over the
// columns, and the colour slots of the series.
#include "ui/plot_symbol_set.h"

#include <gtest/gtest.h>

#include "ui/surface_color_key.h"

namespace {

// Whether two pictures have the same pixels.
bool SamePixels(const ImageSurface& a, const ImageSurface& b) {
  // The sizes are compared first, so the loops do not ask the second picture for pixels outside
  // it.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (!(a.PixelAt(x, y) == b.PixelAt(x, y))) return false;
    }
  }
  return true;
}

}  // namespace

// Odd sizes 3 to 13 of the first group take rows 1 to 6, and sizes 3 to 7 of the second take rows
// 7 to 9. Symbols wrap over the eight columns: 9 returns to column 1, and 0 counts as column 8.
TEST(PlotSymbolSet, CellsComeFromTheirColumnAndSizeRow) {
  PlotSymbolSet set;
  EXPECT_TRUE(set.IsEmpty());
  ASSERT_TRUE(set.Load("symbols1", 8, 32, 32));
  EXPECT_FALSE(set.IsEmpty());
  std::unique_ptr<ImageSurface> sheet = LoadImageResource("symbols1");
  ASSERT_TRUE(sheet);

  struct Case {
    int symbol;
    bool first;
    int size;
    int column, row;  // 1-based place in the sheet
  } cases[] = {
      {1, true, 3, 1, 1},   {1, true, 13, 1, 6}, {3, true, 9, 3, 4},  {2, false, 3, 2, 7},
      {8, false, 7, 8, 9},  {9, true, 5, 1, 2},  {16, true, 11, 8, 5}, {0, false, 5, 8, 8},
  };
  for (const Case& c : cases) {
    // The starting values of -1 show that GetSprite writes both sizes itself.
    int w = -1, h = -1;
    const RES_IMAGE* cell = set.GetSprite(c.symbol, c.first, c.size, &w, &h);
    ASSERT_NE(cell, nullptr) << c.symbol << " " << c.size;
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    // The expected cell is cut straight from the sheet: column 3, row 4 starts at pixel (64, 96).
    std::unique_ptr<ImageSurface> expected = ColorToAlphaRect(*sheet, 32 * (c.column - 1), 32 * (c.row - 1), 32, 32);
    EXPECT_TRUE(SamePixels(*cell->image, *expected)) << "symbol " << c.symbol << " size " << c.size;
  }
  // The cells have their key colour made transparent and hold a marker in the middle.
  int w = 0, h = 0;
  const RES_IMAGE* big = set.GetSprite(1, true, 13, &w, &h);
  EXPECT_EQ(big->image->PixelAt(0, 0).alpha, 0);
  EXPECT_EQ(big->image->PixelAt(15, 15).alpha, 255);
}

TEST(PlotSymbolSet, SizesOutsideTheGroupGiveNothing) {
  PlotSymbolSet set;
  ASSERT_TRUE(set.Load("symbols2", 4, 32, 32));
  // Size 9 exists in the first group but not in the second, so validity depends on the group as
  // well as the number. Even, too small, too large and negative sizes are refused, and both
  // outputs are set to 0.
  for (auto [first, size] : {std::pair{true, 4}, {true, 15}, {true, 1}, {false, 9}, {false, 11}, {true, -3}}) {
    int w = -1, h = -1;
    EXPECT_EQ(set.GetSprite(1, first, size, &w, &h), nullptr) << first << " " << size;
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
  }
}

TEST(PlotSymbolSet, LoadingReplacesAndAMissingSheetLeavesTheSetEmpty) {
  PlotSymbolSet set;
  int w = 0, h = 0;
  EXPECT_EQ(set.GetSprite(1, true, 3, &w, &h), nullptr);
  ASSERT_TRUE(set.Load("symbols3", 8, 32, 32));
  const RES_IMAGE* eighth = set.GetSprite(8, true, 7, &w, &h);
  ASSERT_NE(eighth, nullptr);
  // Reloading the same sheet with fewer columns changes how symbol numbers wrap.
  ASSERT_TRUE(set.Load("symbols3", 3, 32, 32));
  // Three columns now: symbol 4 wraps to column 1.
  const RES_IMAGE* fourth = set.GetSprite(4, true, 7, &w, &h);
  const RES_IMAGE* first = set.GetSprite(1, true, 7, &w, &h);
  // Equal pointers show that wrapped numbers share one stored cell instead of getting copies.
  EXPECT_EQ(fourth, first);
  // A failed load does not keep the previous cells: the set that was usable a moment ago is now
  // empty.
  EXPECT_FALSE(set.Load("symbols_missing", 8, 32, 32));
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.GetSprite(1, true, 7, &w, &h), nullptr);
  EXPECT_EQ(w, 0);
  // Zero columns count as a successful load, so callers have to test IsEmpty as well as the return
  // value.
  ASSERT_TRUE(set.Load("symbols1", 0, 32, 32));  // a sheet without columns
  EXPECT_TRUE(set.IsEmpty());
}

// Scheme 0 repeats after 64 series, so 65 matches 1 and 0 matches 64; scheme 1 repeats after 32.
// Scheme 2 gives slot 5 for both numbers tried, and the unknown schemes 3 and -1 fall back to slot
// 0.
TEST(PlotSlot, SchemesMapSeriesToColourSlots) {
  struct Case {
    int scheme, n, slot;
  } cases[] = {
      {0, 1, 0},  {0, 9, 8},  {0, 10, 0}, {0, 54, 1}, {0, 55, 0}, {0, 60, 2}, {0, 62, 6}, {0, 64, 8},
      {0, 65, 0}, {0, 0, 8},  {0, -1, 5}, {1, 1, 0},  {1, 32, 4}, {1, 33, 0}, {1, 0, 4},  {2, 1, 5},
      {2, 77, 5}, {3, 5, 0},  {-1, 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPlotSlot(c.scheme, c.n), c.slot) << c.scheme << " " << c.n;
}
