// Plot symbols: marker pictures cut from a sprite sheet of the image resources (one column per
// marker design, one row per size), handed out by series number and size; and the colour slot of a
// series number.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ui/res_image.h"

// Rows of a sheet: rows 1-6 are the first group with sizes 3, 5, ..., 13 pixels, rows 7-9 the
// second group with sizes 3, 5, 7.
constexpr int kPlotSymbolRows = 9;

class PlotSymbolSet {
 public:
  PlotSymbolSet() = default;
  ~PlotSymbolSet();
  PlotSymbolSet(const PlotSymbolSet&) = delete;
  PlotSymbolSet& operator=(const PlotSymbolSet&) = delete;

  bool IsEmpty() const { return m_columns.empty(); }
  // Replaces the loaded columns with `columns` columns of cellWidth × cellHeight cells cut from the
  // image resource `name` (without extension), magenta made transparent. False, with the set
  // empty, when the resource is missing or unreadable.
  bool Load(const char* name, int columns, int cellWidth, int cellHeight);
  // The cell of symbol n (1-based; numbers beyond the column count wrap to column 1, 0 gives the
  // last column) in the row of that size in the chosen group, with its draw size; null with sizes
  // 0 when the set is empty or the group has no such size.
  const RES_IMAGE* GetSprite(int symbol, bool firstGroup, int size, int* width, int* height) const;

 private:
  using Column = std::array<RES_IMAGE, kPlotSymbolRows>;
  void Clear();

  std::vector<Column*> m_index;  // the columns in list order, rebuilt after every load
  std::vector<std::unique_ptr<Column>> m_columns;
};

// The colour slot 0..8 of series n (1-based) by scheme: 0 and 1 look it up in tables of 64 and 32
// entries (n - 1 taken modulo the table length, so 0 reads the last entry), 2 is always 5, any
// other scheme 0.
int GetPlotSlot(int scheme, int n);
