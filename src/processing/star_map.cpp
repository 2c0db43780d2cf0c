// StarMap: nearest-star look-ups over 32-pixel cells.
#include "processing/star_map.h"

#include <cmath>

// Files star pointers in one flat vector of cells and answers nearest-star queries by scanning the
// cells round a position. Create must come first: before it, and again after Free, both counts are
// 0, so Insert refuses every star and FindNearest returns null.
void StarMap::Create(int width, int height) {
  columns_ = width / kCellSize + 1;
  rows_ = height / kCellSize + 1;
  cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
}

bool StarMap::Insert(EXTRACTED_STAR* star) {
  if (star == nullptr || !std::isfinite(star->x) || !std::isfinite(star->y)) return false;
  // Truncation toward zero: a star just left of or above the map is filed in the first cell.
  const double column = std::trunc(star->x / kCellSize), row = std::trunc(star->y / kCellSize);
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
  cells_[static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(columns_)].push_back(star);
  return true;
}

EXTRACTED_STAR* StarMap::FindNearest(double x, double y) const {
  if (!std::isfinite(x) || !std::isfinite(y) || cells_.empty()) return nullptr;
  // One cell on either side is enough because the 10-pixel limit is smaller than a 32-pixel cell:
  // x = 70 lies in column 2, so columns 1 to 3 are scanned.
  const double c0 = std::trunc(x / kCellSize) - 1, r0 = std::trunc(y / kCellSize) - 1;
  EXTRACTED_STAR* best = nullptr;
  double bestDistance = kMaxDistance;
  for (double r = r0; r <= r0 + 2; ++r) {
    if (r < 0 || r >= rows_) continue;
    for (double c = c0; c <= c0 + 2; ++c) {
      if (c < 0 || c >= columns_) continue;
      for (EXTRACTED_STAR* star : cells_[static_cast<size_t>(c) + static_cast<size_t>(r) * columns_]) {
        const double distance = std::hypot(star->x - x, star->y - y);
        if (distance > kMaxDistance) continue;
        // The null test lets in a star at exactly 10 pixels, which the strict comparison alone
        // would refuse.
        if (best == nullptr || distance < bestDistance) {
          best = star;
          bestDistance = distance;
        }
      }
    }
  }
  return best;
}

void StarMap::Free(bool deleteStars) {
  if (deleteStars) {
    // Needs each star to be filed once and allocated with new, since a pointer held by two cells
    // would be deleted twice.
    for (auto& cell : cells_) {
      for (EXTRACTED_STAR* star : cell) delete star;
    }
  }
  cells_.clear();
  cells_.shrink_to_fit();
  columns_ = rows_ = 0;
}
