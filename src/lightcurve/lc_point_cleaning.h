// Cleaning a built light-curve point list before it is drawn: points far outside the bulk of the
// magnitudes are dropped, and points of one set taken close together are merged into mean points.
#pragma once

#include <cstdint>

#include "lightcurve/lc_point.h"

// With 5 points or more: sorts the list by magnitude (stable) and drops every point above
// Q3 + k(Q3 - Q1) or below Q1 - k(Q3 - Q1), Q1 and Q3 the magnitudes at n/4 and 3n/4 (truncated);
// points on a fence stay. Fewer points leave the list as it is.
void ExcludeOutliers(LcPointList* points, double factor);

// Per curve (ascending curve key), points in time order are cut into runs: a new run starts after a
// gap of more than maxMinutes or once a run holds `samples` points (no limit for a negative count;
// 0 and 1 leave every point alone). Each run becomes one point of the mean time, magnitude, error,
// phase angle and model value, holding the entries of all its points.
void CombineSamples(LcPointList* points, int32_t samples, double maxMinutes);
