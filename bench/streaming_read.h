// The speed floor of the stacking benchmarks: every pixel of every frame read once, in the
// kernels' interleaved row slices, and summed. The row sum is built for the same instruction sets
// as the kernels (AVX-512, AVX2 and the baseline), so the floor is what the memory delivers and
// not what an SSE2 loop manages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dispatch.h"

// The sum of one row of 16-bit pixels (at most 65537 pixels, so 32 bits hold it).
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"), noinline)) static uint32_t StreamingRowSum(
    const uint16_t* row, int w) {
  uint32_t sum = 0;
  for (int x = 0; x < w; ++x) sum += row[x];
  return sum;
}

// One read of n frames of w x h pixels (frame-major) over sums.size() slices.
inline void StreamingReadOnce(const uint16_t* pixels, int w, int h, int n, std::vector<uint64_t>& sums) {
  const int slices = static_cast<int>(sums.size());
  platform::ParallelFor(sums.size(), 1, [&](size_t begin, size_t end) {
    for (size_t s = begin; s < end; ++s) {
      uint64_t total = 0;
      for (int y = static_cast<int>(s); y < h; y += slices) {
        for (int k = 0; k < n; ++k) total += StreamingRowSum(pixels + (static_cast<size_t>(k) * h + y) * w, w);
      }
      sums[s] = total;
    }
  });
}
