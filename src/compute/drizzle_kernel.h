// The processor version of the drizzle kernel (k_align_wcs_drizzle): every included image of the
// global buffer drops its pixels, through its coordinate grid, onto the pixels of a finer (or
// equal) output grid, which takes their area-weighted mean or their median.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "compute/cpu_kernel_table.h"

// One output pixel's drop from one image: the four input pixels round the box between the grid
// positions of the pixel's corners (x, y), (x + 1, y) and (x + 1, y + 1). Input pixel k covers
// grid coordinates [k - 1, k], so an identity grid gives output pixel (x, y) input pixel
// (x + 1, y + 1) whole.
struct DrizzleDrop {
  float value = 0;     // sum of pixel x overlap area x factor^2
  double weight = 0;   // sum of the overlap areas of the pixels inside the image
};

// The drop of the box [left, right] x [bottom, top] (grid coordinates) on an image of width x
// height pixels, each contribution scaled by factor^2.
DrizzleDrop DropBox(const uint16_t* pixels, int width, int height, float left, float right, float bottom, float top,
                    float factor);

// The median of the counted values (sorted in place): 0 for none, the middle one for an odd count,
// the truncated mean of the two middle ones for an even count.
uint16_t DrizzleMedian(std::vector<uint16_t>& values);

// The drizzle kernel by kernel id, for the processor kernel table.
std::span<const CpuKernelEntry> DrizzleCpuKernels();
