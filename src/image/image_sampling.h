// Robust levels of 16-bit images from a fixed number of random positions (background median,
// mean and noise, percentiles, exceedance counts) and statistics of the square box of radius r
// round an integer position. Pixels are row-major, width × height; values 0 and 1 count as empty
// in the background samplers. Random positions are drawn column first, then row.
#pragma once

#include <cstdint>

#include "image/random_source.h"

// Median of the values >= 2 among 16384 random pixels (0 for none, the average for two).
void SampleBackgroundMedian(const uint16_t* pixels, int width, int height, double* median,
                            const RandomSource& random = ProcessRandom());
// 512 values, each the first of up to 11 draws above 1 (the eleventh taken whatever it is),
// clipped by ClipOutliersIQR; mean and sample standard deviation, an sd of 0 reported as 1.
void SampleBackgroundMeanSigma(const uint16_t* pixels, int width, int height, double* mean,
                               double* sigma, const RandomSource& random = ProcessRandom());
// The same draws into the caller's buffer of n floats; quartile fences and the inlier mean and
// sd in single precision (sd 0 gives 1; no inlier gives mean 0 and sd 1).
void SampleImageMeanSigma(const uint16_t* pixels, int width, int height, float* buffer, int n,
                          double* mean, double* sigma, const RandomSource& random = ProcessRandom());
// n draws (262144 when n is outside 1..262144); of the values >= 2, sorted, the values at
// int(m × fraction), int(m / 2) and int(m × 0.75); 0 where a position is outside the m kept.
void SampleImagePercentiles(const uint16_t* pixels, int width, int height, int n, double* atFraction,
                            double* median, double fraction, double* p75,
                            const RandomSource& random = ProcessRandom());
// 262144 trials over a stack of frameCount frames: at a random position with level L >= 2, a
// random frame's value v counts in bin k while v >= L + (k / bins) × 3 × noise, k = 0..bins-1.
// *sampled is the number of trials with L >= 2.
void SampleExceedanceCounts(const uint16_t* stack, int width, int height, const uint16_t* level,
                            const uint16_t* noise, int frameCount, int32_t* counts, int bins,
                            double* sampled, const RandomSource& random = ProcessRandom());

// 512 random box positions; in-image values (0 included) give the mean and sample sd and the
// quartiles. All five are 0 when no draw fell inside the image or the radius is negative.
void SampleBoxStats(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                    double* q1, double* median, double* q3, double* mean, double* sd,
                    const RandomSource& random = ProcessRandom());
// n random box positions into the caller's buffer; fewer than 3 in-image values give mean 0 and
// sd 0, otherwise the fences and inlier statistics of SampleImageMeanSigma.
void SampleBoxMeanSigma(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                        float* buffer, int n, double* mean, double* sigma,
                        const RandomSource& random = ProcessRandom());
// The background of the square of side 2 halfSize + 1 round (x, y): SampleBoxMeanSigma with the
// arguments in the order the track combination hands them.
void SampleBackgroundStats(const uint16_t* pixels, int width, int height, float* buffer, int n, int halfSize, int x,
                           int y, double* mean, double* sigma, const RandomSource& random = ProcessRandom());
// The brightest pixel of the box (the first in column-by-column order among equals); the centre
// and 0 when no pixel is above 0.
void FindPeakInBox(const uint16_t* pixels, int width, int height, int x, int y, int radius, int* outX,
                   int* outY, uint16_t* value);
// The second-brightest pixel of the box (for two equal maxima the earlier one).
void FindSecondPeakInBox(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                         int* outX, int* outY, uint16_t* value);
// Number of in-image box pixels with a value >= threshold.
int CountPixelsAtLeastInBox(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                            int threshold);
// Order statistics at int(fraction × m) of the m in-image box values; 0 for none.
void BoxPercentiles(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                    double lowFraction, double highFraction, uint16_t* low, uint16_t* high);

// Display-stretch gain 4 × (2x)^7 of the image viewer: 0.5 gives 4, 1 gives 512.
double StretchGain(double fraction);

// The 10th percentile of the pixels of the square (x +- radius, y +- radius) that lie inside
// [max(xMin, 0), min(xMax, width)) x [max(yMin, 0), min(yMax, height)): the sorted value at
// truncate(0.1 x count), or 0 when 2 or fewer pixels were collected (also the return value).
double BoxPercentile10(const uint16_t* pixels, int width, int height, int x, int y, int xMin, int yMin, int xMax,
                       int yMax, int radius, double* value);
