// The processor versions of the debayer kernels: a raw colour-mosaic layer into one luminance
// layer (37 superpixel, 38 bilinear, 39 VNG) or into red, green and blue layers (40, 41, 42).
// Arguments: 0 raw input layer, 1 output 1, 2 output 2, 3 output 3, 4 W, 5 H, 6 pattern kind.
// Superpixel kernels write W / 2 x H / 2 pixels with rows of W / 2; the others W x H. Each output
// row is written only by the slice that owns it.
#pragma once

#include <span>

#include "compute/cpu_kernel_table.h"

void DebayerLumSuperpixelKernel(const CpuSliceTask& task);  // 37
void DebayerLumBilinearKernel(const CpuSliceTask& task);    // 38
void DebayerLumVngKernel(const CpuSliceTask& task);         // 39
void DebayerRgbSuperpixelKernel(const CpuSliceTask& task);  // 40
void DebayerRgbBilinearKernel(const CpuSliceTask& task);    // 41
void DebayerRgbVngKernel(const CpuSliceTask& task);         // 42

// The debayer kernels by kernel id, for the processor kernel table.
std::span<const CpuKernelEntry> DebayerCpuKernels();
