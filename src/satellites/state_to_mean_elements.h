// StateToMeanElements: the SGP4 mean elements whose SGP4 reconstruction gives a position and
// velocity, by inverting SGP4's short-period, long-period and Kozai relations in fixed-point loops.
#pragma once

#include "satellites/initial_tle_work.h"

// position in Earth radii, velocity in Earth radii per minute (equatorial frame of date). Writes
// eccentricity, inclination, node, argument of perigee and mean anomaly (radians) into work, and
// the mean motion (revolutions per day) only when it is a number; true when it is. stopOnGrowth
// ends each loop when its change grows, else each loop keeps its best round. The final changes of
// the three loops are added to *score.
bool StateToMeanElements(INITIAL_TLE_WORK* work, const double position[3],
                         const double velocity[3], bool stopOnGrowth, double* score);
