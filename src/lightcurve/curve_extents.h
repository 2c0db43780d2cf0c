// The extreme points of a built light-curve point list.
#pragma once

#include "lightcurve/lc_point.h"
#include "lightcurve/photometry_param.h"

// Records in param the points with the least and greatest time and magnitude (the first of equal
// ones) and returns, and stores, the mid magnitude (least + greatest) / 2. An empty list clears
// them all and returns 0.
double ComputeCurveExtents(const LcPointList& points, PHOTOMETRY_PARAM& param);
