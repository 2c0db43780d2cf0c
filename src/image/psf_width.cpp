// Grid-search fit of a star's Gaussian width.
#include "image/psf_width.h"

#include <algorithm>
#include <cmath>

#include "image/box_scan.h"
#include "image/image_sampling.h"

namespace {

constexpr int kPsfPeakRadius = 2;
constexpr int kFitRadius = 5;
constexpr int kSteps = 100;
constexpr double kCoarseStep = 0.25;
constexpr double kFineStep = 0.025;
constexpr int kFinePerCoarse = 10;  // fine steps per coarse step
constexpr int kFineBack = 50;       // the fine search starts 1.25 below the coarse best

struct WidthFit {
  double sigma = 0;
  double residual = 0;
  bool found = false;
};

// Keeps the first of equal residuals, so ties go to the smaller sigma.
void Consider(WidthFit& best, double sigma, double residual) {
  if (!best.found || residual < best.residual) best = {sigma, residual, true};
}

}  // namespace

double GaussResidual(const uint16_t* pixels, int width, int height, int px, int py, double amplitude,
                     double background, double sigma) {
  const double twoSigma2 = 2 * sigma * sigma;
  double sum = 0;
  ForEachBoxPixel(pixels, width, height, px, py, kFitRadius, [&](int c, int r, uint16_t v) {
    const double rho2 = static_cast<double>(c - px) * (c - px) + static_cast<double>(r - py) * (r - py);
    if (rho2 > kFitRadius * kFitRadius) return;
    const double d = v - background - amplitude * std::exp(-rho2 / twoSigma2);
    sum += d * d;
  });
  return sum;
}

void FitPSFWidth(const uint16_t* pixels, int width, int height, int peak, double* sigma, double* residual,
                 double background, int x, int y) {
  *sigma = 0;
  *residual = 0;
  int px = x, py = y;
  uint16_t measured = 0;
  FindPeakInBox(pixels, width, height, x, y, kPsfPeakRadius, &px, &py, &measured);
  const double amplitude = std::max(1.0, (peak == -1 ? measured : peak) - background);
  auto residualAt = [&](double s) { return GaussResidual(pixels, width, height, px, py, amplitude, background, s); };

  // Trial widths are whole multiples of the fine step, counted in integers so that the fine
  // search lands exactly on the coarse values and never on a width of rounding noise.
  WidthFit coarse;
  int coarseSteps = 0;
  for (int m = 1; m <= kSteps; ++m) {
    const double s = kCoarseStep * m;
    const double r = residualAt(s);
    if (!coarse.found || r < coarse.residual) coarseSteps = m * kFinePerCoarse;
    Consider(coarse, s, r);
  }
  WidthFit fine;
  for (int m = 0; m < kSteps; ++m) {
    const int steps = coarseSteps - kFineBack + m;
    if (steps <= 0) continue;
    Consider(fine, kFineStep * steps, residualAt(kFineStep * steps));
  }
  *sigma = fine.sigma;
  *residual = fine.residual;
}
