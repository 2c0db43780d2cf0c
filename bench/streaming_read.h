// The speed floor of the stacking benchmarks: every pixel of every frame read once, in the
// kernels' interleaved row slices, and summed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dispatch.h"

// One read of n frames of w x h pixels (frame-major) over sums.size() slices.
inline void StreamingReadOnce(const uint16_t* pixels, int w, int h, int n, std::vector<uint64_t>& sums) {
  const int slices = static_cast<int>(sums.size());
  platform::ParallelFor(sums.size(), 1, [&](size_t begin, size_t end) {
    for (size_t s = begin; s < end; ++s) {
      uint64_t total = 0;
      for (int y = static_cast<int>(s); y < h; y += slices) {
        for (int k = 0; k < n; ++k) {
          const uint16_t* row = pixels + (static_cast<size_t>(k) * h + y) * w;
          uint32_t rowSum = 0;
          for (int x = 0; x < w; ++x) rowSum += row[x];
          total += rowSum;
        }
      }
      sums[s] = total;
    }
  });
}
