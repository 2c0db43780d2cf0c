// Comparisons and the texture signature of Z.A.Z.O. objects.
#include "tracking/fast_object.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Measures how alike two objects are and derives the pixel counts such judgements rest on.
// ComputeFastSignature needs the centre and skyLevel already set, and must have run on both
// objects before SignatureDistance compares them.
double PercentDifference(double a, double b) {
  return std::fabs(a - b) / std::max(0.0001, std::min(a, b)) * 100.0;
}

double SignatureDistance(const FAST_OBJECT& a, const FAST_OBJECT& b) {
  double sum = 0.0;
  for (int i = 0; i < kFastSignatureBlocks; ++i) {
    for (int j = 0; j < kFastSignatureBlocks; ++j) {
      const int k = i * kFastSignatureBlocks + j;
      // A count difference of 10 adds 10 in an inner block but 4 in a border block.
      const bool inner = i >= 1 && i <= 3 && j >= 1 && j <= 3;
      sum += (inner ? 1.0 : 0.4) * std::abs(int(a.signature[k]) - int(b.signature[k]));
    }
  }
  return sum;
}

void ComputeFastSignature(FAST_OBJECT& object, const uint16_t* pixels, int width, int height) {
  const int cx = int(std::lround(object.x));
  const int cy = int(std::lround(object.y));
  for (int i = 0; i < kFastSignatureBlocks; ++i) {
    for (int j = 0; j < kFastSignatureBlocks; ++j) {
      int count = 0;
      // Row i = 2 covers cy - 2 to cy + 2, and the five rows together cy - 12 to cy + 12 without
      // overlap; columns work alike.
      for (int y = cy + 5 * i - 12; y <= cy + 5 * i - 8; ++y) {
        if (y < 0 || y >= height) continue;
        for (int x = cx + 5 * j - 12; x <= cx + 5 * j - 8; ++x) {
          if (x < 0 || x >= width) continue;
          if (double(pixels[size_t(y) * size_t(width) + size_t(x)]) > object.skyLevel) ++count;
        }
      }
      // A block has 25 pixels, so the count fits a byte; blocks cut by the image edge count fewer.
      object.signature[i * kFastSignatureBlocks + j] = uint8_t(count);
    }
  }
}

int CountFastBrightPixels(const FAST_OBJECT& object, const uint16_t* median, int width, int height,
                          double threshold) {
  const int cx = int(std::lround(object.x));
  const int cy = int(std::lround(object.y));
  int count = 0;
  for (int y = std::max(0, cy - 2); y <= std::min(height - 1, cy + 2); ++y)
    for (int x = std::max(0, cx - 2); x <= std::min(width - 1, cx + 2); ++x)
      if (double(median[size_t(y) * size_t(width) + size_t(x)]) >= threshold) ++count;
  return count;
}
