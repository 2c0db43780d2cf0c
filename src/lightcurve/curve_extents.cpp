// Extents of a light-curve point list.
#include "lightcurve/curve_extents.h"

// Finds all four extremes in one pass and stores them as pointers into the caller's list, so param
// is valid only while that list lives unchanged.
double ComputeCurveExtents(const LcPointList& points, PHOTOMETRY_PARAM& param) {
  param.leastTime = param.leastMagnitude = param.greatestTime = param.greatestMagnitude = nullptr;
  param.midMagnitude = 0;
  if (points.empty()) return 0;
  const LC_POINT* first = &points.front();
  param.leastTime = param.leastMagnitude = param.greatestTime = param.greatestMagnitude = first;
  // Strict comparisons let the earlier of equal points stand.
  for (const LC_POINT& p : points) {
    if (p.time < param.leastTime->time) param.leastTime = &p;
    if (p.time > param.greatestTime->time) param.greatestTime = &p;
    if (p.magnitude < param.leastMagnitude->magnitude) param.leastMagnitude = &p;
    if (p.magnitude > param.greatestMagnitude->magnitude) param.greatestMagnitude = &p;
  }
  // Midway between the extremes, not the mean: 12.1, 12.2 and 12.5 give 12.3.
  param.midMagnitude = (param.leastMagnitude->magnitude + param.greatestMagnitude->magnitude) / 2.0;
  return param.midMagnitude;
}
