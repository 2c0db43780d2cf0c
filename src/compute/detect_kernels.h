// The processor versions of the detectors: the tracker's point sources in its above-median stack
// (kernel 14), peaks above a level with optional profile and shape tests (kernels 15 and 16) and
// the centres of flat-topped, saturated stars (kernel 36).
// Each runs one row slice: the slice of row r evaluates the candidates of row r - 8 (kernels 15
// and 16: slice s of S evaluates the s-th of S equal bands of candidate rows), and no candidate
// closer than 20 pixels to an edge is accepted. Outputs are written only at accepted
// peaks, so callers clear the output layer first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "compute/cpu_kernel_table.h"

// Arguments: 0 stack, 1 count layer, 2 output, 3 W (int), 4 H (int), 5 threshold (short). Marks
// peaks at or above the threshold where at least half of the context's images counted, with the
// profile and shape tests. Output: the sum of the 3 x 3 pixels, at most 65535.
void DetectAboveThresholdKernel(const CpuSliceTask& task);  // 14

// A peak kernel 14 marks: its pixel and the value it writes there.
struct DetectorMark {
  int32_t x;
  int32_t y;
  uint16_t value;
};
// Kernel 14 over the whole W x H stack on the calling thread, listing its marks in place of
// writing them: row by row from the top, left to right in a row (the order of a scan of the
// output layer), with minCount the count a mark needs. Appends to marks.
void DetectAboveThresholdMarks(const uint16_t* stack, const uint16_t* counts, int width, int height, int threshold,
                               int minCount, std::vector<DetectorMark>& marks);
// Arguments: 0 input layer, 1 output layer, 2 level (float), 3 W (int), 4 H (int), 5 mode
// (short: 0 profile and shape tests, 1 none, 2 profile test). Output: the sum of the 3 x 3
// excesses over the level, at most 65535.
void DetectStarExtractorKernel(const CpuSliceTask& task);  // 15
// Kernel 15 in mode 2 without the mode argument: 0 input, 1 output, 2 level, 3 W, 4 H.
void DetectAlignExtractorKernel(const CpuSliceTask& task);  // 16
// Arguments: 0 input layer, 1 output layer, 2 W, 3 H, 4 threshold (not read), 5 level (int).
// Output: 10000 log10 of the 9 x 9 sum above the level at plateau centres (0 below 1, at most
// 65535).
void DetectSaturatedKernel(const CpuSliceTask& task);  // 36

// The detectors by kernel id, for the processor kernel table.
std::span<const CpuKernelEntry> DetectionCpuKernels();
