// A light curve with two periods for the period tools' tests: 600 points over ten nights (60 a
// night, 6 minutes apart), 3.1 h of 0.3 mag plus 7.7 h of 0.15 mag (peak to peak), and 0.01 mag
// of seeded Gaussian noise.
#pragma once

#include "lightcurve/lc_point.h"
#include "lightcurve/photometry_set.h"

namespace testsupport {

constexpr double kTwoPeriodShortHours = 3.1;
constexpr double kTwoPeriodLongHours = 7.7;

// Appends the curve as one marked set whose first point is at the Julian date t0.
PHOTOMETRY_SET* AddTwoPeriodSet(PhotometrySetList& sets, double t0);
// The RMS of the points' magnitudes about their mean.
double ScatterAboutMean(const LcPointList& points);

}  // namespace testsupport
