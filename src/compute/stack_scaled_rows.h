// The rows of (pixel - median) / spread that a bilinear motion stack reads, kept per frame slot
// from one output row to the next: output row y reads source rows ys and ys + 1 of a frame, row
// y + 1 reads ys + 1 and ys + 2, so each source row is scaled (one division per pixel) once
// instead of twice. Each slot holds two source rows (by the row's parity) and the stretch of
// columns scaled in each; what a request needs beyond that stretch is scaled and added to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class StackScaledRows {
 public:
  explicit StackScaledRows(int width);

  // The scaled values of the len pixels from (column, row) on (flat index row x width + column,
  // going on into the next row where len reaches past the end) of the slot's frame: pixels,
  // median and spread are the whole W x H planes. The pointer holds until the next call.
  const float* Row(int slot, int row, int column, int len, const uint16_t* pixels, const uint16_t* median,
                   const uint16_t* spread);

 private:
  struct Held {
    int64_t row = -1;
    int begin = 0;  // columns [begin, end) of the row are scaled
    int end = 0;
  };

  static constexpr int kBridged = 128;  // a gap up to this many columns is scaled to keep one stretch

  int width_;
  int stride_;  // columns a held row has room for (a sample's last corner may be one past the row)
  std::vector<Held> held_;
  std::vector<float> values_;
  std::vector<float> spare_[2];  // by parity, for a request that does not fit a held row
};
