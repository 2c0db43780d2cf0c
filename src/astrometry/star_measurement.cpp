// Box centroids and the Gaussian star fit.
#include "astrometry/star_measurement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astrometry/lsq_system.h"
#include "astrometry/psf_fit_step.h"

namespace {

// Locates a star in a pixel box and refines it with an iterated least-squares fit of background,
// amplitude, centre and width. The sign of the box size selects the method: positive takes the
// flux-weighted centroid and tries the fit from there, zero or negative uses the cross around the
// brightest pixel. All work is done in pixel indices, and only MeasureStarInBox adds the half
// pixel at its end, so a direct caller of GaussianPsfFit passes and receives index coordinates.
constexpr int kFitIterations = 10;
constexpr int kFitParameters = kPsfFitParameters;

uint16_t PixelOrZero(const uint16_t* pixels, int width, int height, int x, int y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

// Position from the brightest pixel and the excess of its cross over its highest diagonal.
void CrossEstimate(const uint16_t* pixels, int width, int height, int px, int py, STAR_MEASUREMENT* out) {
  auto at = [&](int dx, int dy) { return static_cast<double>(PixelOrZero(pixels, width, height, px + dx, py + dy)); };
  const double m = std::max({at(-1, -1), at(1, -1), at(-1, 1), at(1, 1)});
  auto excess = [&](int dx, int dy) { return std::max(0.0, at(dx, dy) - m); };
  // With a highest diagonal of 100, centre 500, left 200, right 300 and 100 above and below, the
  // excesses sum to 700 and x moves by (200 - 100) / 700, about 0.14.
  const double c = excess(0, 0), l = excess(-1, 0), r = excess(1, 0), u = excess(0, -1), d = excess(0, 1);
  const double sum = c + l + r + u + d;
  // A peak no brighter than its diagonals gives no direction: its own centre is the estimate.
  out->x = px + (sum > 0 ? (r - l) / sum : 0.0);
  out->y = py + (sum > 0 ? (d - u) / sum : 0.0);
}

// Column (or row) range of the fit box: its centre follows the current estimate but keeps the box
// inside [0, size) when the image is large enough.
int FitBoxStart(double centre, int half, int size) {
  // For half 5 and size 100, a centre of 3.2 gives start 0 and a centre of 98 gives start 89, so
  // 11 columns end at 99.
  const int c = std::min(std::max(static_cast<int>(centre) + 1, half), size - half - 1);
  return c - half;
}

}  // namespace

int MeasureStarInBox(const uint16_t* pixels, int width, int height, int x, int y, int boxSize,
                     STAR_MEASUREMENT* result, bool* fitted) {
  *fitted = false;
  result->sigma = 0;
  // Sizes 6 and 7 both give h = 3, hence 7 pixels per side before clipping at the image edges.
  const int h = std::abs(boxSize) / 2;
  const int x0 = std::max(x - h, 0), x1 = std::min(x + h, width - 1);
  const int y0 = std::max(y - h, 0), y1 = std::min(y + h, height - 1);

  int peakX = x, peakY = y;
  uint16_t peak = 0;
  int64_t flux = 0;
  int count = 0;
  double sumX = 0, sumY = 0;
  for (int row = y0; row <= y1; ++row) {
    for (int col = x0; col <= x1; ++col) {
      const uint16_t v = pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)];
      if (v > peak) {
        peak = v;
        peakX = col;
        peakY = row;
      }
      flux += v;
      if (v != 0) ++count;
      sumX += static_cast<double>(v) * col;
      sumY += static_cast<double>(v) * row;
    }
  }
  // An empty or all-zero box stops here, before the centroid would divide by a zero flux; only
  // sigma has been set by then.
  if (count == 0) return 0;

  if (boxSize > 0) {
    result->x = sumX / static_cast<double>(flux);
    result->y = sumY / static_cast<double>(flux);
    result->flux = flux;
    STAR_MEASUREMENT fit = *result;
    // If the fit fails, the centroid, the box sum and sigma 0 remain as the result.
    if (GaussianPsfFit(&fit, pixels, width, height, boxSize, 0.0, peak) == 0) {
      *result = fit;
      *fitted = true;
    }
  } else {
    CrossEstimate(pixels, width, height, peakX, peakY, result);
    result->flux = flux;
  }
  result->x += 0.5;
  result->y += 0.5;
  return count;
}

int GaussianPsfFit(STAR_MEASUREMENT* m, const uint16_t* pixels, int width, int height, int boxSize,
                   double background, double peak) {
  if (boxSize < 1) return -1;
  const int half = boxSize / 2;
  double b = background, a = peak - background, sigma = 2.0, xc = m->x, yc = m->y;
  double step[kFitParameters];

  for (int iteration = 0; iteration < kFitIterations; ++iteration) {
    // This precedes the box placement because casting a NaN or infinite centre to int is
    // undefined.
    if (!std::isfinite(xc) || !std::isfinite(yc)) return -1;
    const int c0 = FitBoxStart(xc, half, width), r0 = FitBoxStart(yc, half, height);
    LSQ_FIXED_SYSTEM<kFitParameters> system;
    if (!AddPsfFitStep(&system, pixels, width, height, c0, r0, boxSize, {b, a, xc, yc, sigma})) return -1;
    LsqCompleteLower(&system);
    if (LsqSolve(system, step) != LSQ_OK) return -1;
    for (double d : step) {
      if (!std::isfinite(d)) return -1;
    }
    if (std::fabs(step[2]) > 1.0 || std::fabs(step[3]) > 1.0) return -1;
    b += step[0];
    a += step[1];
    xc += step[2];
    yc += step[3];
    // Sigma changes by at most a tenth per round, so it stays positive: from 2.0, a step of 0.5
    // gives 2.2.
    sigma += std::clamp(step[4], -sigma / 10, sigma / 10);
  }
  const double scaled = a * 100.0;
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e18) return -1;
  m->x = xc;
  m->y = yc;
  // A fitted flux is 100 times the amplitude, not the box sum: 1234.5 is stored as 123450.
  m->flux = static_cast<int64_t>(scaled);
  m->sigma = sigma;
  return 0;
}
