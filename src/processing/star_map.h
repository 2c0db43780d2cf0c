// StarMap: stars filed by their refined position in square cells of 32 pixels, for the look-up of
// the nearest star within 10 pixels of a position.
#pragma once

#include <vector>

#include "astrometry/extracted_star.h"

class StarMap {
 public:
  static constexpr int kCellSize = 32;
  static constexpr double kMaxDistance = 10.0;

  // columns = width / 32 + 1, rows = height / 32 + 1; all cells empty.
  void Create(int width, int height);
  // Files the star (not owned unless freed with deleteStars) in the cell of trunc(x / 32),
  // trunc(y / 32); false when that cell lies outside the map.
  bool Insert(EXTRACTED_STAR* star);
  // The nearest star within 10 pixels (inclusive) in the 3 x 3 cells round (x, y); the first met
  // wins a tie; null when there is none.
  EXTRACTED_STAR* FindNearest(double x, double y) const;
  // Empties the map; with deleteStars every filed star is deleted as well.
  void Free(bool deleteStars);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::vector<EXTRACTED_STAR*>> cells_;  // index = column + row x columns
};
