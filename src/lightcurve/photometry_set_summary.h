// What the sets table shows of a set besides its points: the session date, object position and
// phase angles taken from its first and last point, and the median magnitudes.
#pragma once

#include "lightcurve/photometry_set.h"

// From the first and last point in list order: the mid JD, SESSIONDATE and SESSIONTIME of their
// mean UNIX time, OBJECTRA and OBJECTDEC of their mean position, and PHASE, PABL and PABB (each
// flagged only when both points have it). A set without points gets zeros and "---". Nothing
// without a metadata block.
void UpdateSetSummary(PHOTOMETRY_SET& set);
// The value at position n/2 of the points' magnitudes (magAbsolute when absolute, else
// magMeasured) in ascending order: the upper middle for even n; 0 without points.
double ComputeSetMedian(const PHOTOMETRY_SET& set, bool absolute);
