// Measuring one star in a square box of a 16-bit image: the intensity-weighted centroid, a
// Gaussian fit of position, amplitude and width, or a quick estimate from the peak's cross.
// Images are row-major (pixel (x, y) is element x + y * width); positions passed in are integer
// pixel indices. Returned positions use the pixel-centre convention: pixel i spans [i, i + 1) and
// its centre is i + 0.5.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

struct STAR_MEASUREMENT {
  double x, y;   // sub-pixel position (pixel-centre convention once returned)
  int64_t flux;  // box sum, or 100 x the fitted amplitude after a successful fit
  double sigma;  // fitted Gaussian width; 0 without a fit
};
static_assert(std::is_trivially_copyable_v<STAR_MEASUREMENT>);
static_assert(offsetof(STAR_MEASUREMENT, flux) == 16 && sizeof(STAR_MEASUREMENT) == 32);

// Measures the box of side |boxSize| (half-width |boxSize| / 2, clipped to the image) round
// (x, y) and returns its number of non-zero pixels (0: nothing measured, the record unchanged
// but its sigma). boxSize > 0: the weighted centroid, replaced by a Gaussian fit when that
// succeeds (*fitted set). boxSize <= 0: a position from the brightest pixel and its four
// neighbours, and the box sum.
int MeasureStarInBox(const uint16_t* pixels, int width, int height, int x, int y, int boxSize,
                     STAR_MEASUREMENT* result, bool* fitted);

// Gauss-Newton fit of B + A exp(-r² / sigma²) over a boxSize x boxSize box that follows the
// centre, starting from the record's position (pixel indices, before the half-pixel shift), the
// background guess and the peak. 0 on success (position, 100 x amplitude and sigma written),
// -1 when a box pixel is saturated or outside the image, a step cannot be solved or is not
// finite, or the centre moves more than a pixel in one step.
int GaussianPsfFit(STAR_MEASUREMENT* measurement, const uint16_t* pixels, int width, int height, int boxSize,
                   double background, double peak);
