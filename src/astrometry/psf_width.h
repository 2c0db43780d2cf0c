// The Gaussian width of a star by a one-parameter search over sigma.
#pragma once

#include <cstdint>

// Sigma (pixels) of the circular Gaussian that best fits the star near (x, y): the brightest pixel
// within 2 pixels is the centre; amplitude = (peak, or that pixel's value when peak is -1) -
// background, at least 1; the residual runs over the pixels within 5 of the centre. A coarse
// search over 0.25 ... 25 in steps of 0.25, then a fine one of 100 steps of 0.025 from best - 1.25.
double FitPSFWidth(const uint16_t* pixels, int width, int height, double peak, double* residual, double background,
                   int x, int y);
