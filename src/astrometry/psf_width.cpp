// Gaussian width by grid search.
#include "astrometry/psf_width.h"

#include <algorithm>
#include <cmath>

#include "image/image_sampling.h"

namespace {

// Finds sigma by trying values, with position, amplitude and background held fixed. FitPSFWidth
// takes the centre from FindPeakInBox, and GaussResidual sums the squared differences for each
// trial sigma. Pixels beyond the image border are left out of the sum, the same ones for each
// sigma, so the sums stay comparable.
double GaussResidual(const uint16_t* pixels, int width, int height, int px, int py, double amplitude,
                     double background, double sigma) {
  double sum = 0;
  for (int r = py - 5; r <= py + 5; ++r) {
    for (int c = px - 5; c <= px + 5; ++c) {
      if (c < 0 || r < 0 || c >= width || r >= height) continue;
      const double rho2 = static_cast<double>(c - px) * (c - px) + static_cast<double>(r - py) * (r - py);
      // Cuts the 11 x 11 box to a disc of radius 5, 81 pixels when none is outside the image.
      if (rho2 > 25) continue;
      const double d = pixels[static_cast<size_t>(r) * width + c] - background -
                       amplitude * std::exp(-rho2 / (2 * sigma * sigma));
      sum += d * d;
    }
  }
  return sum;
}

}  // namespace

double FitPSFWidth(const uint16_t* pixels, int width, int height, double peak, double* residual, double background,
                   int x, int y) {
  if (residual) *residual = 0;
  int px = x, py = y;
  uint16_t value = 0;
  FindPeakInBox(pixels, width, height, x, y, 2, &px, &py, &value);
  // With an amplitude of 0 each sigma would give the same residual and the search could not
  // choose.
  const double amplitude = std::max(1.0, (peak == -1 ? value : peak) - background);
  double best = 0.25, bestResidual = INFINITY;
  for (int m = 1; m <= 100; ++m) {
    const double s = 0.25 * m;
    const double r = GaussResidual(pixels, width, height, px, py, amplitude, background, s);
    // The strict comparison keeps the smaller sigma on a tie.
    if (r < bestResidual) {
      bestResidual = r;
      best = s;
    }
  }
  // A coarse best of 4.0 gives fine trials from 2.75 to 5.225.
  const double start = best - 1.25;
  double fine = best, fineResidual = INFINITY;
  for (int m = 0; m < 100; ++m) {
    const double s = start + 0.025 * m;
    // A coarse best of 1.25 or less starts at or below zero, where the exponent would divide by
    // zero or repeat a positive sigma.
    if (s <= 0) continue;
    const double r = GaussResidual(pixels, width, height, px, py, amplitude, background, s);
    if (r < fineResidual) {
      fineResidual = r;
      fine = s;
    }
  }
  if (residual) *residual = fineResidual;
  return fine;
}
