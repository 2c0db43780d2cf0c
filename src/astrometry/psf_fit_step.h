// The normal equations of one Gauss-Newton step of the Gaussian star fit B + A exp(-r² / sigma²)
// over a square box of a 16-bit image, unknowns (B, A, x0, y0, sigma). Two ways give the same bits:
// the plain loop over the pixels, and AVX2 code that computes four pixels' gradients at a time and
// adds each pixel's products to the sums in the same order as the loop (no fused multiply-add).
#pragma once

#include <cstdint>

#include "astrometry/lsq_system.h"

constexpr int kPsfFitParameters = 5;  // background, amplitude, x0, y0, sigma

// The fit's current values; x0 and y0 in pixel indices.
struct PSF_FIT_VALUES {
  double background, amplitude, x0, y0, sigma;
};

enum class PsfFitPath { kPlain, kAvx2 };

// Adds the observations of the boxSize x boxSize box whose top-left pixel is (c0, r0) to the upper
// triangle of `system` (zeroed by the caller) in row-major pixel order. False when a box pixel lies
// outside the image or is saturated (65535); the system then holds no complete step.
bool AddPsfFitStep(LSQ_FIXED_SYSTEM<kPsfFitParameters>* system, const uint16_t* pixels, int width, int height,
                   int c0, int r0, int boxSize, const PSF_FIT_VALUES& values);
// AddPsfFitStep on at most `path` (tests reach each way so); every way gives the same bits.
bool AddPsfFitStepOn(PsfFitPath path, LSQ_FIXED_SYSTEM<kPsfFitParameters>* system, const uint16_t* pixels, int width,
                     int height, int c0, int r0, int boxSize, const PSF_FIT_VALUES& values);
