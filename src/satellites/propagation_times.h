// The time points of a propagation: the loaded images' mid-exposure times for the dataset, a grid
// over the session planner's span, or the next ten minutes at one second when following a
// freshly made TLE.
#pragma once

#include <cstdint>
#include <vector>

#include "satellites/artsat_computation.h"

// The propagator's step choice, as its settings store it.
enum class PropagationStep : int32_t {
  kSameAsPlanner = 100,
  k1Second = 101,
  k5Seconds = 102,
  k1Minute = 103,
  k10Minutes = 104,
  k1Hour = 105,
};

// More images than this are refused.
inline constexpr int kMaxPropagationImages = 2000;
// A planner grid ends after this many times plus one.
inline constexpr int kMaxPlannerTimePoints = 1440;

// The step in seconds: the choice's, or the planner's step (minutes) for kSameAsPlanner and any
// value that is no choice.
double PropagationStepSeconds(int32_t choice, int plannerStepMinutes);
// start, start + step, ... up to and including the first time past stop, at most 1441 times.
std::vector<double> PlannerTimePoints(double start, double stop, double stepSeconds);
// Following a new TLE: from now (whole seconds) to 600 s later at 1 s, with the first time past.
std::vector<double> FastFollowTimePoints(double now);
// The loaded images' mid-exposure times. Without an observatory profile the status line "Please
// specify observatory settings."; without images or with more than 2000 a message; then false.
bool CollectImageDates(ArtSatHost& host, std::vector<double>* times);
