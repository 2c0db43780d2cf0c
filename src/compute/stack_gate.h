// StackGate: decides which pixels of a motion stack are computed. With gating on, a pixel is
// computed only when the mask layer reaches floor(N / 2) somewhere in its 5 x 5 neighbourhood or,
// with flag 2, also along one of eight rays of 10 pixels from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class StackGate {
 public:
  // flag 0: every pixel is computed; 2: neighbourhood and rays; any other value: neighbourhood.
  // A null mask layer reads as zeros. With N = 0 no pixel is computed. maskLayer points at row
  // firstRow of the mask: a caller may pass only the rows around those it asks about.
  StackGate(const uint16_t* maskLayer, int32_t flag, int width, int count, int firstRow = 0);
  // The same over mask rows held apart: rows[i] is row firstRow + i (W values each).
  StackGate(std::vector<const uint16_t*> rows, int32_t flag, int width, int count, int firstRow);

  // Sets open[i] (1 computed, 0 not) for the pixels (x0 + i, y), i < n; returns whether any is
  // open. The caller keeps 9 pixels (rays) or 2 pixels (neighbourhood) from every edge.
  bool Row(int y, int x0, int n, uint8_t* open);

 private:
  void OpenNeighbourhood(int y, int x0, int n, uint8_t* open);
  void OpenRays(int y, int x0, int n, uint8_t* open) const;
  // Pixel x of mask row y.
  const uint16_t* MaskAt(int y, int x) const {
    const auto at = static_cast<size_t>(y - firstRow_);
    return (rows_.empty() ? mask_ + at * static_cast<size_t>(width_) : rows_[at]) + x;
  }

  const uint16_t* mask_;
  int32_t flag_;
  int width_;
  int count_;
  int firstRow_;
  uint16_t threshold_;
  std::vector<const uint16_t*> rows_;  // empty: the rows lie one after the other from mask_
  std::vector<uint16_t> columnMax_;  // per column of the block and 2 on each side
};
