// The processor versions of the calibration kernels: dark, flat, gain and offset applied to one
// image of the global buffer (kernel 12), and the separable order-statistic background of the
// calibrated image that the last smoothing pass divides it by (kernel 13).
#pragma once

#include <span>

#include "compute/cpu_kernel_table.h"

// Arguments: 0 images, 1 master layer (may be absent), 2 flat layer (may be absent), 3 output,
// 4 master present (int), 5 flat present (int), 6 master factor, 7 flat mean, 8 gain, 9 offset
// (floats), 10 W, 11 H, 12 image index (short). Per pixel, in single precision:
// ((v - factor x master) / flat x flat mean) x gain + offset, truncated into 0..65535; a zero
// flat pixel leaves that pixel unflattened.
void CalPreSmoothKernel(const CpuSliceTask& task);  // 12
// Arguments: 0 images, 1 calibrated layer, 2 work layer, 3 output, 4 source flag (int, 1: read
// layers 1 and 2, else image `index` of the global buffer), 5 window position (int), 6 target
// level (float), 7 mean flag (int), 8 W, 9 H, 10 last-pass flag (int), 11 window length (short,
// at most 50 used), 12 image index (short). Every output pixel starts as the work pixel; inside
// a border of half the window the background is the mean of the row and column statistics of
// the window (the mean, or the value at the window position in sorted order), and the last pass
// writes source / background x target level instead.
void CalSmoothKernel(const CpuSliceTask& task);  // 13

// The calibration kernels by kernel id, for the processor kernel table.
std::span<const CpuKernelEntry> CalibrationCpuKernels();
