// StackSpreadRows: the (pixel - median) / spread values of the source rows a motion's
// median-above-spread stack samples, kept per frame while a slice walks down its rows. Output row
// y samples source rows ys and ys + 1 of each frame and row y + 1 samples ys + 1 and ys + 2, so
// every source row is divided once instead of twice; values are made in tiles of columns, only
// where a block asks for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class StackSpreadRows {
 public:
  // Forgets every stored value and sizes the store for `slots` frames of rows `width` pixels wide.
  void Reset(int slots, int width);

  // (pixel - median) / spread of row ys at columns [x, x + n) (index 0 of the result is column x),
  // for frame slot `slot` whose image is `image`; median and spread are the W x H layers. The
  // pointer stays valid until the slot is asked for a row of the other parity's successor.
  const float* Row(int slot, const uint16_t* image, const uint16_t* median, const uint16_t* spread, int ys, int x,
                   int n);

 private:
  static constexpr int kTile = 64;  // columns made together

  int width_ = 0;
  int tiles_ = 0;
  size_t stride_ = 0;           // floats per stored row
  std::vector<float> values_;   // slots x 2 rows (by the parity of ys)
  std::vector<int32_t> rowOf_;  // per stored row and tile: the source row it holds, -1 for none
};
