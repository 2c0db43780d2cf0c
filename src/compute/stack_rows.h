// Walking the rows of a slice and the pixel blocks of a row, shared by the stacking kernels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "compute/cpu_kernel_table.h"
#include "compute/stack_chunk.h"
#include "compute/stack_gate.h"

// Motion stacks write 0 within this many pixels of every edge: x <= 10, x >= W - 11 and the same
// for y. The gating rays (9 pixels) and the bilinear neighbours stay inside the image.
constexpr int kMotionBorder = 11;
// Motion samples must lie this far inside the image: 2 <= xs <= W - 3, 2 <= ys <= H - 3.
constexpr int kSampleMargin = 2;

// Calls row(y) for every row y of the slice (y mod S = s).
template <typename Row>
void ForSliceRows(const CpuSliceTask& task, int height, Row&& row) {
  if (task.sliceCount <= 0 || task.sliceIndex < 0) return;
  for (int y = task.sliceIndex; y < height; y += task.sliceCount) row(y);
}

// Calls block(x0, n) for the blocks of kStackChunk pixels (the last may be shorter) of [begin, end).
template <typename Block>
void ForBlocks(int begin, int end, Block&& block) {
  for (int x0 = begin; x0 < end; x0 += kStackChunk) block(x0, std::min(kStackChunk, end - x0));
}

// A run of consecutive rows [begin, end).
struct RowRun {
  int begin;
  int end;
};

// Rows [begin, end) of one slice when the slices take runs of consecutive rows that shrink from
// the first slice to the last, slice s of S in proportion to S - s: slices claimed in order by a
// few threads then end close together, the last runs being short.
inline RowRun ShrinkingSliceRowRun(const CpuSliceTask& task, int height) {
  if (task.sliceCount <= 0 || task.sliceIndex < 0 || task.sliceIndex >= task.sliceCount || height <= 0) {
    return RowRun{0, 0};
  }
  const int64_t n = task.sliceCount;
  const auto at = [&](int64_t s) {
    return static_cast<int>(static_cast<int64_t>(height) * (s * n - s * (s - 1) / 2) / (n * (n + 1) / 2));
  };
  return RowRun{at(task.sliceIndex), at(task.sliceIndex + 1)};
}

// Row y of a motion stack: outside the border and where the gate is closed the output is 0;
// block(y, x0, n, open, out) computes the open pixels among the n from (x0, y) on and writes all n
// (0 where it computes none), out pointing at pixel (x0, y).
template <typename Block>
void MotionRowBlocks(int y, int width, int height, uint16_t* out, StackGate& gate, Block&& block) {
  uint8_t open[kStackChunk];
  uint16_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(width);
  const int x1 = width - kMotionBorder;
  if (y < kMotionBorder || y >= height - kMotionBorder || x1 <= kMotionBorder) {
    std::fill_n(row, width, uint16_t{0});
    return;
  }
  std::fill_n(row, kMotionBorder, uint16_t{0});
  std::fill(row + x1, row + width, uint16_t{0});
  ForBlocks(kMotionBorder, x1, [&](int x0, int n) {
    uint16_t* out = row + x0;
    if (!gate.Row(y, x0, n, open)) {
      std::fill_n(out, n, uint16_t{0});
      return;
    }
    // Only the stretch from the first to the last open pixel is computed.
    int first = 0, last = n - 1;
    while (open[first] == 0) ++first;
    while (open[last] == 0) --last;
    std::fill(out, out + first, uint16_t{0});
    std::fill(out + last + 1, out + n, uint16_t{0});
    block(y, x0 + first, last - first + 1, open + first, out + first);
  });
}

// The rows of a motion stack over the slice's rows (y mod S = s), as MotionRowBlocks.
template <typename Block>
void ForMotionBlocks(const CpuSliceTask& task, int width, int height, uint16_t* out, StackGate& gate, Block&& block) {
  ForSliceRows(task, height, [&](int y) { MotionRowBlocks(y, width, height, out, gate, block); });
}

// Indices of the images whose mask entry is nonzero (all when mask is null).
inline std::vector<int> IncludedImages(const int32_t* mask, int count) {
  std::vector<int> images;
  for (int k = 0; k < count; ++k) {
    if (mask == nullptr || mask[k] != 0) images.push_back(k);
  }
  return images;
}

// min(sum / count, 65535) with integer division, 0 for no values. The double quotient of integers
// below 2^33 never rounds up to the next integer, so its truncation is the integer quotient.
inline uint16_t MeanPixel(uint32_t sum, uint16_t count) {
  if (count == 0) return 0;
  const double q = static_cast<double>(sum) / static_cast<double>(count);
  return static_cast<uint16_t>(std::min(q, 65535.0));
}
