// Satellite positions handed to the session planner by the TLE propagator: one position set per
// satellite and the FastFollow flag of a next-ten-minutes request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PLANNER_SAT_POSITION {
  int32_t unused;
  float altitude;    // degrees
  float azimuth;
  float sunAlt;
  float moonAlt;
  float rate;        // rate of motion
  float pa;          // its position angle, degrees
  int32_t inShadow;  // not 0: in the Earth's shadow
  double ra;         // degrees
  double dec;
};
static_assert(sizeof(PLANNER_SAT_POSITION) == 48);
static_assert(offsetof(PLANNER_SAT_POSITION, inShadow) == 28);
static_assert(offsetof(PLANNER_SAT_POSITION, ra) == 32);

struct PlannerSatPositionSet {
  std::vector<double> times;  // UTC seconds since 1970, one per position
  std::vector<PLANNER_SAT_POSITION> positions;
};

struct PlannerSatPositions {
  std::vector<PlannerSatPositionSet> sets;
  bool fastFollow = false;  // the positions cover the next ten minutes
};
