// Measurements on the stamps of a track: the signal-to-noise measure of a stamp, signal, peak
// ratio against the local sky, peak dominance, competing blobs, profile width, and the
// straightness of the motion over the thirds.
#pragma once

#include <cstdint>

#include "tracking/track_stamp_set.h"

// Ratio of the brightest (or second-brightest) pixel of the 5 x 5 box at (x, y) to the sky of the
// ring from aperture + 2 to aperture + 17 pixels: with its clipped mean m and sample deviation s and
// L = max(0, m - 2s), (P - L) / (m + 2s - L), or P - L when that divisor is not positive. refine
// first moves (x, y) to the brightest pixel of that box; quadrant keeps the ring's quadrant of
// lowest mean; skipZero leaves zero pixels out of the sky. Safe on any thread.
double ComputeStampSignalToNoise(const uint16_t* pixels, int width, int height, bool refine, bool quadrant,
                                 double aperture, double x, double y, bool skipZero, bool secondPeak);

// Mean of the 3 x 3 box (the pixels inside the stamp, divided by 9) round reference-image
// position (x, y); 0 for the centroid of a stamp that is not valid.
double StampSignal(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double x, double y);

// Signal-to-noise ratio of the second-brightest pixel of the 5 x 5 box at reference-image
// position (x, y) against the darkest quadrant of the sky ring from 6 to 21 pixels.
double StampPeakRatio(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double x, double y);

// Number of pixels (0 .. 16) of the 5 x 5 box round the brightest pixel of the 3 x 3 box at
// reference-image position (x, y) that are strictly brighter than it.
int StampPeakDominance(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double x, double y);

// Number of blobs away from the stamp centre at least as large as the largest central blob, the
// blobs being the 8-connected regions of two or more pixels at or above the tenth-largest pixel of
// the 13 x 13 box at the centre.
int StampClutter(const uint16_t* pixels, int width, int height);

// Full width at half maximum in arcseconds of the best Gaussian (sigma 0.1 .. 25 pixels) round
// the brightest pixel near the stamp centre, over the background of the stamp's border.
double StampProfileWidth(const uint16_t* pixels, int width, int height, double pixelScale);

// The thirds of one kind (normalized stamps 3-5 or raw stamps 8-10).
struct ThirdsMotion {
  bool measurable = false;  // all three stamps valid
  double deviation = 99;    // pixels from uniform motion
  double distance = 0;      // pixels between the first and last centroid
  double x[3] = {kNoStampCentroid, kNoStampCentroid, kNoStampCentroid};
  double y[3] = {kNoStampCentroid, kNoStampCentroid, kNoStampCentroid};
};

// Centroids of the three stamps starting at `firstSlot` and how far the middle one lies from
// uniform motion at the thirds' mid-times t[3].
ThirdsMotion MeasureThirdsMotion(const TRACK_STAMP_SET& set, int firstSlot, const double t[3]);
// The normalized thirds when the raw ones moved at least 7 pixels and deviate more; else the raw.
const ThirdsMotion& ChooseThirds(const ThirdsMotion& normalized, const ThirdsMotion& raw);
