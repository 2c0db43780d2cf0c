// The processor versions of the separable smoothing filters run before binning: a table of
// 2R + 1 weights (entry R the centre) applied along rows of an image of the global buffer
// (kernel 33) or of a layer (34), and along columns of a layer (35). Near the edges the table is
// cut, not renormalised; results are clamped to 0 ... 65535 and truncated.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "compute/cpu_kernel_table.h"

// 0 global buffer, 1 output layer, 2 image index, 3 W, 4 H, 5 bin factor (not read), 6 R,
// 7 filter table (floats).
void DownsampleRowKernel(const CpuSliceTask& task);  // 33
// 0 input layer, 1 output layer, 2 W, 3 H, 4 bin factor (not read), 5 R, 6 filter table.
void DownsampleRow2Kernel(const CpuSliceTask& task);  // 34
void DownsampleColKernel(const CpuSliceTask& task);   // 35, arguments as 34

// The smoothing filters by kernel id, for the processor kernel table.
std::span<const std::pair<int32_t, CpuKernel>> DownsampleCpuKernels();
