// Aperture photometry with a sky annulus (circles, ellipses and rectangles), and the tests that
// reject star candidates whose light is not star-like. Pixels are row-major 16-bit values; values
// below 2 count as missing. Positions use the pixel-centre convention: pixel i spans [i, i + 1),
// centre i + 0.5.
#pragma once

#include <cstdint>

#include "core/observatory_info.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"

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

// Photometry at (x, y) with the aperture of the index (0 target, 1 comparison stars; element 0
// when sameAperture is set): circles through MeasureCircularAperture, ellipses and rectangles
// through MeasureShapedAperture. Every measurement returns false, with the SNR fields 0, when the
// camera gain is 0 or less (the SNR's shot-noise term divides by it); the other fields are filled.
bool MeasureAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings, const OBSERVATORY_INFO& observatory,
                     const SETTINGS_SKY_BKGND& sky, int width, int height, double x, double y,
                     APERTURE_RESULT* result, int apertureIndex);
// MeasureAperture with the sky fixed at skyLevel (sigma 1) for every shape, whatever the dead
// zone and annulus say; a level of 0 is a level like any other.
bool MeasureApertureAtSkyLevel(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                               const OBSERVATORY_INFO& observatory, int width, int height, double x, double y,
                               double skyLevel, APERTURE_RESULT* result, int apertureIndex);

// The circle of the aperture. The annulus runs from int(r + dead zone) to int(r + dead zone +
// annulus) round the pixel holding (x, y); a negative dead zone fixes the sky at its absolute
// value with sigma 1. Each pixel is weighed by the distance rho of its centre (i + 0.5, j + 0.5)
// from (x, y): 1 within r, r + 1 - rho between r and r + 1. More than 60 % of the weight outside
// the image or on missing pixels, or a net flux below 1, gives flux 1.
bool MeasureCircularAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                             const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width,
                             int height, double x, double y, APERTURE_RESULT* result, int apertureIndex);

// The circle of the aperture swept along a trail: the object moved (trailX, trailY) pixels during
// the exposure and (x, y) is the trail's middle. Weights as for the circle, by the distance from
// the trail's segment, so a trailed object keeps the share of its light a point keeps in the
// circle; the sky annulus starts half the trail's length further out. Ellipses and rectangles are
// measured as they are (MeasureAperture).
bool MeasureTrailedAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                            const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width, int height,
                            double x, double y, double trailX, double trailY, APERTURE_RESULT* result,
                            int apertureIndex);

// The ellipse (semi-axes radius1 along x, radius2 along y) or rectangle (half-sides) of the
// aperture, turned by its rotation. The aperture is sampled on a 1/16-pixel grid of each quarter,
// mirrored into four samples of weight 1/256 (samples on an axis count twice); a sample takes the
// pixel that contains it. The sky comes from the matching elliptical or rectangular ring; a
// negative dead zone is not a fixed sky here. The SNR without peak stays 0.
bool MeasureShapedAperture(const uint16_t* pixels, const APERTURE_SETTINGS& settings,
                           const OBSERVATORY_INFO& observatory, const SETTINGS_SKY_BKGND& sky, int width,
                           int height, double x, double y, APERTURE_RESULT* result, int apertureIndex);

// True when the light is not star-like: the peak pixel carries more than 60 % of the signal, the
// second-brightest pixel is below 2 or below 0.4 x the peak's level, or (with checkNeighbours)
// fewer than 5 of the 3 x 3 pixels round the peak reach the upper sky level.
bool FailsStarTest(const uint16_t* pixels, int width, int height, const APERTURE_RESULT& result,
                   bool checkNeighbours);

// True when more than 3 of the 3 x 3 pixels round (x, y) reach background + 0.97 (peak -
// background): a flat top rather than a single bright pixel.
bool IsPeakAboveLevel(const uint16_t* pixels, int width, int height, int x, int y, int peak, int background);
