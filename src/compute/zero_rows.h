// ZeroRows: which rows of a W x H plane of 16-bit values hold a 0, each row looked at the first time
// it is asked about. Lets a loop over rows without a 0 skip a per-pixel test for one.
#pragma once

#include <cstdint>
#include <vector>

class ZeroRows {
 public:
  ZeroRows(const uint16_t* plane, int width, int height);

  // Whether row y (0 <= y < H) holds a 0.
  bool HasZero(int y);

 private:
  const uint16_t* plane_;
  int width_;
  std::vector<int8_t> state_;  // per row: -1 not looked at yet, 0 no 0, 1 a 0
};

// Whether any of the n values is 0.
bool AnyZero(const uint16_t* values, int n);
