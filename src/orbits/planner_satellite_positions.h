// Satellite positions handed to the session planner by the TLE propagator: one position set per
// satellite and the FastFollow flag of a next-ten-minutes request.
#pragma once

#include <vector>

#include "orbits/artsat_eph_point.h"

struct PlannerSatPositionSet {
  std::vector<double> times;  // UTC seconds since 1970, one per position
  std::vector<ARTSAT_EPH_POINT> positions;
};

struct PlannerSatPositions {
  std::vector<PlannerSatPositionSet> sets;
  bool fastFollow = false;  // the positions cover the next ten minutes
};
