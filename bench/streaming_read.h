// The speed floors of the stacking benchmarks. The streaming read: every pixel of every frame read
// once, in the kernels' interleaved row slices, and summed; its row sum is built for the same
// instruction sets as the kernels (AVX-512, AVX2 and the baseline). The straight read (the limit
// the kernels are held to): the same bytes copied through front to back in one pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The straight-read limit: the n frames' bytes read once front to back, each of `slices` threads
// copying its contiguous share 32 KiB at a time into its own buffer, which stays in cache.
inline void StraightReadOnce(const uint16_t* pixels, int w, int h, int n, int slices) {
  constexpr size_t kChunk = 32 * 1024;
  const size_t bytes = static_cast<size_t>(w) * h * n * sizeof(uint16_t);
  const size_t share = (bytes / static_cast<size_t>(slices) + 63) & ~size_t{63};
  const auto* base = reinterpret_cast<const uint8_t*>(pixels);
  platform::ParallelFor(static_cast<size_t>(slices), 1, [&](size_t begin, size_t end) {
    alignas(64) static thread_local uint8_t buffer[kChunk];
    for (size_t s = begin; s < end; ++s) {
      const size_t first = std::min(bytes, s * share), last = std::min(bytes, first + share);
      for (size_t at = first; at < last; at += kChunk) std::memcpy(buffer, base + at, std::min(kChunk, last - at));
      asm volatile("" : : "r"(buffer) : "memory");
    }
  });
}
