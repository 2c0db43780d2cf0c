// Counting the pixels in which two images of the same size differ by exactly 1 and by more, for
// tests that accept float rounding of 1 ADU on a few pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testsupport {

struct PixelDifferences {
  size_t offByOne = 0;
  size_t wrong = 0;  // more than 1 apart
};

inline PixelDifferences CountPixelDifferences(const std::vector<uint16_t>& expected, const std::vector<uint16_t>& got) {
  PixelDifferences out;
  for (size_t i = 0; i < expected.size() && i < got.size(); ++i) {
    const int d = std::abs(static_cast<int>(expected[i]) - static_cast<int>(got[i]));
    out.offByOne += d == 1;
    out.wrong += d > 1;
  }
  return out;
}

}  // namespace testsupport
