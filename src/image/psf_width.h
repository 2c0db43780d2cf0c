// The Gaussian width of a star, fitted by a two-stage grid search over the width of a circular
// Gaussian of fixed amplitude and background. Pixels are row-major 16-bit values.
#pragma once

#include <cstdint>

// Fits the sigma (pixels) of A exp(-rho^2 / (2 sigma^2)) above the background to the pixels
// within 5 of the brightest pixel within 2 of (x, y) (integer pixel indices). A is the given peak
// (or the measured peak value when peak is -1) less the background, at least 1. The search takes
// the best of sigma = 0.25 ... 25 in steps of 0.25, then of 100 steps of 0.025 from 1.25 below it;
// ties keep the smaller sigma. Outputs the sigma and its sum of squared residuals.
void FitPSFWidth(const uint16_t* pixels, int width, int height, int peak, double* sigma, double* residual,
                 double background, int x, int y);

// Sum over the pixels within 5 of (px, py) of (pixel - background - A exp(-rho^2 / (2 sigma^2)))^2.
double GaussResidual(const uint16_t* pixels, int width, int height, int px, int py, double amplitude,
                     double background, double sigma);
