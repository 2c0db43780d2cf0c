// Dark and bias combination and subtraction over FITS frames.
#include "image/fits_frame_calibration.h"

namespace {

// An absent or null frame and a position off the plane all read as 0, so the callers' sums need no
// special cases.
double PixelOf(const FITS_FRAME* frame, bool present, int column, int row) {
  double v = 0;
  if (present && frame) GetFramePixel(*frame, column, row, &v);
  return v;
}

// The negated test also turns NaN into 0. The cast truncates, so callers add 0.5 first to round:
// 99.6 becomes 100.
uint16_t ClampLevel(double v) {
  if (!(v > 0)) return 0;
  if (v > 65535) return 65535;
  return static_cast<uint16_t>(v);
}

}  // namespace

void CombineDarkAndBias(const FITS_FRAME* dark, bool hasDark, uint16_t* out, const FITS_FRAME* bias,
                        bool hasBias, bool darkIncludesBias, double factor, int width, int height) {
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      const double a = PixelOf(dark, hasDark, i, j);
      const double b = PixelOf(bias, hasBias, i, j);
      // Only the part without bias is scaled: dark 300, bias 100 and factor 2 give (300 - 100) * 2
      // + 100 = 500.
      const double darkPart = (darkIncludesBias && hasDark) ? a - b : a;
      out[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)] =
          ClampLevel(darkPart * factor + b + 0.5);
    }
  }
}

void SubtractDarkAndBias(const FITS_FRAME& light, uint16_t* out, const FITS_FRAME* bias, bool hasBias,
                         const FITS_FRAME* dark, bool hasDark, bool darkIncludesBias, bool apply,
                         bool scaleByExposure, double* mean, int width, int height) {
  *mean = 0;
  double f = 1;
  // Without two positive exposures the factor stays 1, which also avoids dividing by zero.
  if (scaleByExposure && hasDark && dark && light.exposure > 0 && dark->exposure > 0) {
    f = light.exposure / dark->exposure;
  }
  double sum = 0;
  size_t written = 0;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      double v = PixelOf(&light, true, i, j);
      // Without apply, the light's values skip the 0.5 and are truncated.
      if (apply) {
        const double b = PixelOf(bias, hasBias, i, j);
        double d = PixelOf(dark, hasDark, i, j);
        if (darkIncludesBias && hasDark) d -= b;  // without a dark there is no bias in it
        v = v - b - d * f + 0.5;
      }
      const uint16_t level = ClampLevel(v);
      out[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)] = level;
      // The mean is taken over the clamped levels as stored, not the unrounded values.
      sum += level;
      ++written;
    }
  }
  if (written > 0) *mean = sum / static_cast<double>(written);
}
