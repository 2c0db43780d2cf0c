// The per-frame store of spread units along a slice's rows.
#include "compute/stack_spread_rows.h"

#include <algorithm>

#include "compute/stack_row_ops.h"

// Reset tags every tile as holding no row, and Row then divides just the tiles whose tag differs
// from ys. The tags record row numbers alone, so Reset must run again before a slot's image,
// median or spread changes, or Row returns old quotients.
void StackSpreadRows::Reset(int slots, int width) {
  width_ = std::max(width, 0);
  tiles_ = (width_ + kTile - 1) / kTile;
  stride_ = static_cast<size_t>(tiles_) * kTile;
  const size_t rows = static_cast<size_t>(std::max(slots, 0)) * 2;
  if (values_.size() < rows * stride_) values_.resize(rows * stride_);
  rowOf_.assign(rows * static_cast<size_t>(tiles_), -1);
}

const float* StackSpreadRows::Row(int slot, const uint16_t* image, const uint16_t* median, const uint16_t* spread,
                                  int ys, int x, int n) {
  const size_t row = static_cast<size_t>(slot) * 2 + static_cast<size_t>(ys & 1);
  float* values = values_.data() + row * stride_;
  int32_t* rowOf = rowOf_.data() + row * static_cast<size_t>(tiles_);
  const size_t offset = static_cast<size_t>(ys) * static_cast<size_t>(width_);
  // At width 100, x = 60 and n = 10 touch tiles 0 and 1, and tile 1 scales 36 columns; n = 0 gives
  // -1, so nothing is scaled.
  const int lastTile = n > 0 ? std::min((x + n - 1) / kTile, tiles_ - 1) : -1;
  for (int t = x / kTile; t <= lastTile; ++t) {
    if (rowOf[t] == ys) continue;
    const int begin = t * kTile;
    const size_t at = offset + static_cast<size_t>(begin);
    ScaleSpreadRow(values + begin, std::min(kTile, width_ - begin), image + at, median + at, spread + at);
    rowOf[t] = ys;
  }
  return values + x;
}
