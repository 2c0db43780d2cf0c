// Median filter of 8-bit images with a square (2r + 1)² window in time independent of r: column
// histograms slide down the image and a kernel histogram slides along each row, each kept as 16
// coarse bins (high 4 bits) over 16 x 16 fine bins, fine segments brought up to date only when
// the median falls into them. Pixels beyond the image repeat its edge rows and columns. Wide
// images are filtered in overlapping vertical stripes whose histograms fit a memory budget.
#pragma once

#include <cstdint>

// Largest radius whose window count (2r + 1)² fits the 16-bit histogram counts.
constexpr int kMedianFilterMaxRadius = 127;

// Filters src into dst: cn interleaved channels, rows srcStep and dstStep bytes apart. False,
// writing nothing, when a pointer is null, r is outside 0 ... 127, cn < 1, a step is shorter than
// a row, or the image is smaller than 2r + 1 in either direction. src and dst must not overlap.
bool ctmf(const uint8_t* src, uint8_t* dst, int width, int height, int srcStep, int dstStep, int r, int cn,
          unsigned long memoryBudget);
// Filters one vertical stripe of width columns; padLeft / padRight: the stripe begins / ends at
// the image edge, so its first / last r columns are written with the edge column repeated.
void ctmf_helper(const uint8_t* src, uint8_t* dst, int width, int height, int srcStep, int dstStep, int r, int cn,
                 bool padLeft, bool padRight);
