// Shared pieces of the stacking kernels: the width of the pixel blocks a kernel works on, the
// conversion of a computed value to a pixel, and the row-wide compare-exchange.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/vector_clones.h"

// Pixels of one output row handled together: the per-frame values of a block stay in the first
// cache levels while a kernel combines them.
constexpr int kStackChunk = 1024;

// A computed value as a pixel: truncated toward zero, below 0 gives 0, 65535 or more gives 65535,
// not a number gives 0. (The first comparison sends NaN to 0 before the conversion, which is not
// defined for it.)
inline uint16_t ToPixel(float v) {
  const float low = v > 0.0f ? v : 0.0f;
  const float clamped = low < 65535.0f ? low : 65535.0f;
  return static_cast<uint16_t>(static_cast<int32_t>(clamped));
}

// Pixels of the widest vector step of the row loops (32 16-bit lanes of AVX-512).
constexpr int kWholeVector = 32;

// Calls range(begin, end) so that [0, n) is covered by runs whose lengths are multiples of
// kWholeVector: the vectorised loop then covers every pixel and the scalar remainder loop, with
// its branches, never runs (it took a sixth of a median stack's store step). The last run is moved back
// to end at n and overlaps the one before, so range must give the same result when a pixel is
// done twice. Below kWholeVector pixels, one plain call.
template <typename Range>
[[gnu::always_inline]] inline void OverWholeVectors(int n, Range&& range) {
  if (n < kWholeVector) {
    range(0, n);
    return;
  }
  const int whole = n - n % kWholeVector;
  range(0, whole);
  if (whole < n) range(n - kWholeVector, n);
}

// Per column of [begin, end): lo gets the smaller and hi the larger of the two values. (Written
// with conditional expressions, which the compiler turns into vector minimum and maximum.)
[[gnu::always_inline]] inline void MinMaxRange(uint16_t* __restrict lo, uint16_t* __restrict hi, int begin, int end) {
  for (int i = begin; i < end; ++i) {
    const uint16_t a = lo[i], b = hi[i];
    lo[i] = a < b ? a : b;
    hi[i] = a < b ? b : a;
  }
}

// The same over the first `columns` columns. (Doing a column twice gives the same pair.)
inline void MinMaxRows(uint16_t* __restrict lo, uint16_t* __restrict hi, int columns) {
  OverWholeVectors(columns, [&](int begin, int end) { MinMaxRange(lo, hi, begin, end); });
}

// The same over one block of kStackChunk columns.
inline void MinMaxBlock(uint16_t* __restrict lo, uint16_t* __restrict hi) {
  for (int i = 0; i < kStackChunk; ++i) {
    const uint16_t a = lo[i], b = hi[i];
    lo[i] = a < b ? a : b;
    hi[i] = a < b ? b : a;
  }
}
