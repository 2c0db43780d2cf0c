#include "compute/stack_scaled_rows.h"

#include <algorithm>

#include "compute/stack_row_ops.h"

StackScaledRows::StackScaledRows(int width) : width_(std::max(width, 1)), stride_(std::max(width, 1) + 2) {}

const float* StackScaledRows::Row(int slot, int rowIndex, int col, int len, const uint16_t* pixels,
                                 const uint16_t* median, const uint16_t* spread) {
  const auto row = static_cast<int64_t>(rowIndex);
  const size_t start = static_cast<size_t>(rowIndex) * static_cast<size_t>(width_) + static_cast<size_t>(col);
  if (slot < 0 || len <= 0 || col + len > stride_) {
    std::vector<float>& spare = spare_[row & 1];
    spare.resize(static_cast<size_t>(std::max(len, 1)));
    ScaleRow(spare.data(), len, pixels + start, median + start, spread + start);
    return spare.data();
  }
  const size_t index = 2 * static_cast<size_t>(slot) + static_cast<size_t>(row & 1);
  if (held_.size() <= index) {
    held_.resize(2 * static_cast<size_t>(slot) + 2);
    values_.resize(held_.size() * static_cast<size_t>(stride_));
  }
  Held& h = held_[index];
  float* line = values_.data() + index * static_cast<size_t>(stride_);
  const size_t rowStart = start - static_cast<size_t>(col);
  const auto scale = [&](int from, int to) {
    if (from < to) {
      const size_t at = rowStart + static_cast<size_t>(from);
      ScaleRow(line + from, to - from, pixels + at, median + at, spread + at);
    }
  };
  const int end = col + len;
  if (h.row != row || end + kBridged < h.begin || col > h.end + kBridged) {
    // Another row, or a stretch far from the held one: start afresh.
    scale(col, end);
    h = Held{row, col, end};
  } else {
    // The held stretch grows to take this one in, with the few columns between them (the gated
    // blocks of a row leave short gaps that the next row's blocks may cover).
    scale(std::min(col, h.begin), h.begin);
    scale(h.end, std::max(end, h.end));
    h.begin = std::min(h.begin, col);
    h.end = std::max(h.end, end);
  }
  return line + col;
}
