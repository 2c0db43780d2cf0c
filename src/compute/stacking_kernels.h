// The processor versions of the stacking kernels: median, maximum, mean and kappa-sigma stacks of
// the image set with and without a motion, the per-pixel spreads and the two count stacks. Each
// runs one row slice of its pass's current launch and reads the kernel's argument list by position.
#pragma once

#include <span>

#include "compute/cpu_kernel_table.h"

void StackCountKernel(const CpuSliceTask& task);                   // 0
void StackCountSpreadKernel(const CpuSliceTask& task);             // 1
void StackMedianZeroKernel(const CpuSliceTask& task);              // 2
void StackMedianMotionKernel(const CpuSliceTask& task);            // 3
void StackMedianAboveKernel(const CpuSliceTask& task);             // 4
void StackMedianAboveSpreadKernel(const CpuSliceTask& task);       // 5
void StackMaxZeroKernel(const CpuSliceTask& task);                 // 6
void StackMaxMotionKernel(const CpuSliceTask& task);               // 7
void StackAverageZeroKernel(const CpuSliceTask& task);             // 8
void StackAverageMotionKernel(const CpuSliceTask& task);           // 9
void StackSpreadZeroKernel(const CpuSliceTask& task);              // 10
void StackSpread9ZeroKernel(const CpuSliceTask& task);             // 11
void StackKappaSigmaZeroKernel(const CpuSliceTask& task);          // 43
void StackKappaSigmaMotionKernel(const CpuSliceTask& task);        // 44
void StackKappaSigmaMedianZeroKernel(const CpuSliceTask& task);    // 45
void StackKappaSigmaMedianMotionKernel(const CpuSliceTask& task);  // 46

// The spread count and the median-above-spread stack gated by it in one pass over the rows; no
// kernel id of its own (ComputePass::StackCountMedianAboveSpread runs it on the processor).
void StackCountMedianAboveSpreadKernel(const CpuSliceTask& task);

// The stacking kernels by id, for the processor kernel table.
std::span<const CpuKernelEntry> StackingCpuKernels();
