// Byte reversal of floating-point values for big-endian file data.
#include "core/little_endian.h"

#include <algorithm>

namespace {

template <class T>
T ReverseBytes(T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  std::reverse(bytes, bytes + sizeof(T));
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

}  // namespace

float SwapFloatBytes(float value) { return ReverseBytes(value); }
double SwapDoubleBytes(double value) { return ReverseBytes(value); }
