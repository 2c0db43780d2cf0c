// Circular-aperture photometry with a sky annulus, and the test that rejects star candidates
// whose light is not star-like. Pixels are row-major 16-bit values; values below 2 count as
// missing. Positions use the pixel-centre convention: pixel i spans [i, i + 1), centre i + 0.5.
#pragma once

#include <cstdint>

#include "core/observatory_info.h"
#include "photometry/aperture_settings.h"
#include "processing/settings_sky_bkgnd.h"

struct APERTURE_RESULT {
  double flux;             // net flux; 1 when the measurement is unusable
  double sky;              // level subtracted: median or mean of the sky, or the fixed level
  double skyMedian;
  double skyMean;
  double skySigma;         // n - 1 divisor
  double lowerLevel;       // max(0, mean - 2 sigma)
  double upperLevel;       // mean + 2 sigma
  double snr;
  double snrWithoutPeak;   // the snr with the peak pixel's share removed
  double peakLevel;        // (peak - lower) / (upper - lower)
  double secondPeakLevel;  // the same for the second-brightest pixel
  double snrCopy;
  double peakValue;        // brightest pixel within 2 pixels of the position
  double weight;           // aperture area of the valid pixels
  int32_t peakX, peakY;
};

// Photometry at (x, y) with the circle of the aperture index (0 target, 1 comparison stars;
// element 0 when sameAperture is set). The annulus runs from int(r + dead zone) to
// int(r + dead zone + annulus) round the pixel holding (x, y); a negative dead zone fixes the sky
// at its absolute value with sigma 1. Pixels whose centre lies within r get weight 1, those
// between r and r + 1 a linear edge weight. More than 60 % of the weight outside the image or on
// missing pixels, or a net flux below 1, gives flux 1. A camera gain of 0 or less counts as 1.
void MeasureCircularAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                             const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width,
                             int height, double x, double y, APERTURE_RESULT* result, int apertureIndex);

// True when the light is not star-like: the peak pixel carries more than 60 % of the signal, the
// second-brightest pixel is below 2 or below 0.4 x the peak's level, or (with checkNeighbours)
// fewer than 5 of the 3 x 3 pixels round the peak reach the upper sky level.
bool FailsStarTest(const uint16_t* pixels, int width, int height, const APERTURE_RESULT& result,
                   bool checkNeighbours);
