// One kernel launch of a compute pass on the OpenCL device: compile (once per pass and type), bind
// the arguments in order, run one work item per output pixel and read the outputs back.
#pragma once

#include <cstdint>

class ComputePass;
class KernelCache;

// The output arguments of a kernel: the index of the first and their number.
struct GpuOutputArgs {
  int first = 1;
  int count = 1;
};
GpuOutputArgs GetGpuOutputArgs(int32_t kernelId);

// Work items along an axis of n pixels: (n / 64 + 1) * 64, so 1 to 64 more than n.
size_t OpenCLGlobalSize(int n);

// Runs kernel type `type` over the pass's arguments; returns a COMPUTE_* result.
int32_t LaunchOpenCLKernel(ComputePass& pass, KernelCache& cache, int type, GpuOutputArgs outputs);
