// The track's motion as the straight line fitted over time to where its light lies in the three
// raw thirds' stamps. The thirds' box centroids, on normalized stamps clipped at zero for a slow
// mover, can make a speed from their end points several percent wrong; the light above the
// stamp's own sky, centred in a Gaussian window, is measured with less noise.
#pragma once

#include "tracking/stamp_measures.h"
#include "tracking/track_stamp_set.h"

struct FittedMotion {
  bool valid = false;
  double vx = 0, vy = 0;  // reference-image pixels per second
  double x = 0, y = 0;    // reference-image position on the line at time tAt
  double tAt = 0;         // seconds, the first third's mid-time
};

// Centroid of the light above the median of the stamp's border, weighted by a Gaussian window of
// sigma 1.5 pixels that follows it (at most ten steps), from reference-image position (x, y) in
// the stamps' pixel-centre convention; false for a stamp that is not valid, without light above
// its background in the window, or when a step runs off by more than 3 pixels.
bool StampLightCentroid(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double x, double y, double* cx,
                        double* cy);

// Least-squares line in x and y over the thirds' mid-times t[3] through the light centroids of the
// three stamps from `firstSlot`, each started at the position `thirds` gives for it; not valid
// when a centroid cannot be measured.
FittedMotion FitThirdsMotion(const TRACK_STAMP_SET& set, int firstSlot, const ThirdsMotion& thirds, const double t[3]);
