// Separable smoothing filters on processor row slices.
#include "compute/downsample_kernels.h"

#include <algorithm>
#include <array>

#include "compute/kernel_args.h"
#include "compute/kernel_table.h"

namespace {

// Entries of the pass's filter table: a radius above 49 would read past it.
constexpr int kMaxRadius = (kDownsampleTableSize - 1) / 2;

// The range tests come before the cast because converting a float outside 0 ... 65535 to 16 bits
// is undefined. A sum can fall below zero if the table has negative weights; 12.9 becomes 12.
uint16_t ToPixel(float s) {
  if (s < 0) return 0;
  if (s >= 65535.0f) return 65535;
  return static_cast<uint16_t>(s);
}

// One filter pass over the slice's rows, along the rows or along the columns of the source.
void FilterRows(const CpuSliceTask& task, const uint16_t* src, uint16_t* out, int width, int height, int radius,
                const float* table, bool alongColumns) {
  // On a missing array or an empty size the pass returns without touching the output.
  if (src == nullptr || out == nullptr || table == nullptr || width <= 0 || height <= 0) return;
  radius = std::clamp(radius, 0, kMaxRadius);
  const size_t w = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y) {
    // Ownership goes by output row, while a column pass also reads source rows that belong to
    // other slices. Source and output must therefore be different memory, or already filtered
    // pixels would enter later sums.
    if (!task.OwnsRow(y)) continue;
    for (int x = 0; x < width; ++x) {
      const int centre = alongColumns ? y : x;
      const int last = (alongColumns ? height : width) - 1;
      float s = 0.0f;
      // The bounds drop the taps that fall outside the image and keep the rest aligned with the
      // table. With radius 3 and centre 1, u runs from 0 to 4 and uses entries 2 to 6, so entries
      // 0 and 1 are left out.
      for (int u = std::max(0, centre - radius); u <= std::min(last, centre + radius); ++u) {
        const size_t index = alongColumns ? static_cast<size_t>(u) * w + static_cast<size_t>(x)
                                          : static_cast<size_t>(y) * w + static_cast<size_t>(u);
        s += static_cast<float>(src[index]) * table[radius + u - centre];
      }
      out[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = ToPixel(s);
    }
  }
}

const std::array<std::pair<int32_t, CpuKernel>, 3> kDownsampleKernels = {{
    {k_downsample_row, DownsampleRowKernel},
    {k_downsample_row2, DownsampleRow2Kernel},
    {k_downsample_col, DownsampleColKernel},
}};

}  // namespace

void DownsampleRowKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  const uint16_t* global = kernel_args::Buffer16(pass, 0);
  const int image = kernel_args::Int(pass, 2), width = kernel_args::Int(pass, 3), height = kernel_args::Int(pass, 4);
  // The null test has to come before the offset is added, since FilterRows would no longer
  // recognise a shifted null pointer.
  if (global == nullptr || image < 0) return;
  // Images lie one after another without gaps: image 2 of size 100 x 50 starts 10000 pixels in.
  const uint16_t* src = global + static_cast<size_t>(image) * static_cast<size_t>(width) * static_cast<size_t>(height);
  FilterRows(task, src, kernel_args::Buffer16(pass, 1), width, height, kernel_args::Int(pass, 6),
             kernel_args::FloatBuffer(pass, 7), false);
}

void DownsampleRow2Kernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  FilterRows(task, kernel_args::Buffer16(pass, 0), kernel_args::Buffer16(pass, 1), kernel_args::Int(pass, 2),
             kernel_args::Int(pass, 3), kernel_args::Int(pass, 5), kernel_args::FloatBuffer(pass, 6), false);
}

// Differs from DownsampleRow2Kernel only in the last argument, which makes the tap index step by
// whole rows.
void DownsampleColKernel(const CpuSliceTask& task) {
  const ComputePass& pass = *task.pass;
  FilterRows(task, kernel_args::Buffer16(pass, 0), kernel_args::Buffer16(pass, 1), kernel_args::Int(pass, 2),
             kernel_args::Int(pass, 3), kernel_args::Int(pass, 5), kernel_args::FloatBuffer(pass, 6), true);
}

std::span<const std::pair<int32_t, CpuKernel>> DownsampleCpuKernels() { return kDownsampleKernels; }
