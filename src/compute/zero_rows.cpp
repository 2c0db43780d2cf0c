// Rows of a plane that hold a 0.
#include "compute/zero_rows.h"

#include <cstddef>

#include "platform/vector_clones.h"

ZeroRows::ZeroRows(const uint16_t* plane, int width, int height)
    : plane_(plane), width_(width), state_(static_cast<size_t>(height > 0 ? height : 0), int8_t{-1}) {}

bool ZeroRows::HasZero(int y) {
  int8_t& state = state_[static_cast<size_t>(y)];
  if (state < 0) state = AnyZero(plane_ + static_cast<size_t>(y) * static_cast<size_t>(width_), width_) ? 1 : 0;
  return state != 0;
}

// The least value rather than an early exit, so that the loop vectorises.
NORVEX_VECTOR_CLONES bool AnyZero(const uint16_t* values, int n) {
  const uint16_t* __restrict v = values;
  uint16_t least = 65535;
  for (int i = 0; i < n; ++i) least = v[i] < least ? v[i] : least;
  return n > 0 && least == 0;
}
