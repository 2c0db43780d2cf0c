// The processor versions of the streak-search images. Kernel 47: per pixel, the frame's excess
// over the median divided by spread x factor (the plain excess where that product is not
// positive). Kernel 48: per pixel, the sum of the 7 x 7 window of the first image where the window
// holds at least 3 non-zero values, else 0. Both saturate at 65535, so a bright streak never
// wraps round into a faint one.
#pragma once

#include <span>

#include "compute/cpu_kernel_table.h"

// 0 global buffer, 1 output layer, 2 median layer, 3 spread layer, 4 W, 5 H, 6 image index,
// 7 factor (float).
void StreakImage1Kernel(const CpuSliceTask& task);  // 47
// 0 global buffer (not read), 1 output layer, 2 input layer, 3 W, 4 H.
void StreakImage2Kernel(const CpuSliceTask& task);  // 48

// The streak kernels by kernel id, for the processor kernel table.
std::span<const CpuKernelEntry> StreakCpuKernels();
