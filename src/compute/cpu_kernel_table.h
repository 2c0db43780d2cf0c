// The processor kernels by kernel id, and the slice task each processor block runs. A processor
// kernel walks all rows y of its output and handles a row only when y mod sliceCount equals
// sliceIndex, so the rows of one slice are spread over the whole image; it reads its arguments
// from the pass by position and writes only its own output rows.
#pragma once

#include <cstdint>

class ComputePass;

struct CpuSliceTask {
  ComputePass* pass;
  int32_t sliceCount;  // S
  int32_t sliceIndex;  // s, 0..S-1

  bool OwnsRow(int y) const { return y % sliceCount == sliceIndex; }
};

using CpuKernel = void (*)(const CpuSliceTask& task);

// A processor kernel with its kernel id, as a kernel family lists them for the table.
struct CpuKernelEntry {
  int32_t id;
  CpuKernel kernel;
};

// Enters (or replaces) the processor kernel of an id in 0..48 and returns the one it replaced;
// null removes it. Ids outside 0..48 are refused (null returned, nothing entered).
CpuKernel RegisterCpuKernel(int32_t id, CpuKernel kernel);
// The processor kernel of an id; null outside 0..48 or when none is registered.
CpuKernel FindCpuKernel(int32_t id);

// Runs one slice of the pass's current kernel; an id without a processor kernel sets the pass's
// error to 5 and does nothing else.
void RunCpuKernelSlice(const CpuSliceTask& task);
