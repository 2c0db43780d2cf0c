// Dark and bias levels of calibration, computed from FITS frames into 16-bit pixels.
#pragma once

#include <cstdint>

#include "image/fits_frame.h"

// The level subtracted from a light frame at every pixel: (dark - bias when the dark includes the
// bias, else dark) × factor + bias + 0.5, clamped to 0..65535 and truncated. A missing frame
// contributes 0.
void CombineDarkAndBias(const FITS_FRAME* dark, bool hasDark, uint16_t* out, const FITS_FRAME* bias,
                        bool hasBias, bool darkIncludesBias, double factor, int width, int height);
// A calibrated 16-bit copy of the light frame: light - bias - dark × f + 0.5 when apply is set
// (f the exposure ratio light/dark when scaling by exposure and both are positive, else 1),
// else the plain light values; *mean is the mean of the written pixels.
void SubtractDarkAndBias(const FITS_FRAME& light, uint16_t* out, const FITS_FRAME* bias, bool hasBias,
                         const FITS_FRAME* dark, bool hasDark, bool darkIncludesBias, bool apply,
                         bool scaleByExposure, double* mean, int width, int height);
