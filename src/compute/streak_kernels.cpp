// Streak-search images on processor row slices.
#include "compute/streak_kernels.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "compute/kernel_args.h"
#include "compute/kernel_table.h"

namespace {

// Window reach on each side: up to 7 x 7 pixels, cut at the image borders, so the corner pixel (0,
// 0) sums 4 x 4.
constexpr int kStreakWindowRadius = 3;
constexpr int kStreakMinNonZero = 3;
constexpr uint32_t kStreakPixelMax = 65535;

// Clamps before narrowing; a bare cast would wrap a sum of 65536 to 0.
uint16_t SaturateStreakValue(uint64_t value) { return static_cast<uint16_t>(std::min<uint64_t>(value, kStreakPixelMax)); }

const std::array<CpuKernelEntry, 2> kStreakKernels = {{
    {k_streak_img1, StreakImage1Kernel},
    {k_streak_img2, StreakImage2Kernel},
}};

}  // namespace

// Writes each pixel's excess over the median in units of spread x factor. Pixels are independent,
// so slices share only their inputs.
void StreakImage1Kernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  const uint16_t* global = kernel_args::Buffer16(pass, 0);
  uint16_t* out = kernel_args::Buffer16(pass, 1);
  const uint16_t* median = kernel_args::Buffer16(pass, 2);
  const uint16_t* spread = kernel_args::Buffer16(pass, 3);
  const int width = kernel_args::Int(pass, 4), height = kernel_args::Int(pass, 5);
  const int image = kernel_args::Int(pass, 6);
  const float factor = kernel_args::Float(pass, 7);
  // A negative image index would turn into a huge offset once cast to size_t.
  if (global == nullptr || out == nullptr || median == nullptr || spread == nullptr || width <= 0 || height <= 0 ||
      image < 0) {
    return;
  }
  const size_t w = static_cast<size_t>(width);
  // Images lie back to back: with 100 x 50 pixels, image 2 starts at element 10000.
  const uint16_t* frame = global + static_cast<size_t>(image) * w * static_cast<size_t>(height);
  for (int y = 0; y < height; ++y) {
    if (!task.OwnsRow(y)) continue;
    const size_t row = static_cast<size_t>(y) * w;
    for (size_t i = row; i < row + w; ++i) {
      // Pixels below the median give 0, which keeps the quotient from going negative.
      const int32_t excess = frame[i] >= median[i] ? static_cast<int32_t>(frame[i]) - median[i] : 0;
      const float scale = static_cast<float>(spread[i]) * factor;
      // A zero spread or a factor of 0 or less skips the division and stores the plain excess.
      if (scale > 0.0f) {
        const float quotient = static_cast<float>(excess) / scale;
        // Tested before the cast, since converting an out-of-range float is undefined. The
        // fraction is dropped: excess 100, spread 8, factor 2 gives 6.25, stored as 6.
        out[i] = quotient >= static_cast<float>(kStreakPixelMax) ? static_cast<uint16_t>(kStreakPixelMax)
                                                                  : static_cast<uint16_t>(quotient);
      } else {
        out[i] = static_cast<uint16_t>(excess);
      }
    }
  }
}

// Reads up to three rows beyond the slice's own, so the input must be complete beforehand and must
// not be the output buffer.
void StreakImage2Kernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  uint16_t* out = kernel_args::Buffer16(pass, 1);
  const uint16_t* in = kernel_args::Buffer16(pass, 2);
  const int width = kernel_args::Int(pass, 3), height = kernel_args::Int(pass, 4);
  if (out == nullptr || in == nullptr || width <= 0 || height <= 0) return;
  const size_t w = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y) {
    if (!task.OwnsRow(y)) continue;
    const int yFrom = std::max(0, y - kStreakWindowRadius), yTo = std::min(height - 1, y + kStreakWindowRadius);
    for (int x = 0; x < width; ++x) {
      const int xFrom = std::max(0, x - kStreakWindowRadius), xTo = std::min(width - 1, x + kStreakWindowRadius);
      uint64_t sum = 0;
      int nonZero = 0;
      for (int v = yFrom; v <= yTo; ++v) {
        const uint16_t* row = in + static_cast<size_t>(v) * w;
        for (int u = xFrom; u <= xTo; ++u) {
          sum += row[u];
          nonZero += row[u] != 0;
        }
      }
      // Two lone pixels of 500 give 0, three give 1500.
      out[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = nonZero < kStreakMinNonZero ? 0 : SaturateStreakValue(sum);
    }
  }
}

std::span<const CpuKernelEntry> StreakCpuKernels() { return kStreakKernels; }
