// The round control shared by the fixed-point loops that turn a state into SGP4 mean elements.
#pragma once

#include <limits>

constexpr int kFixedPointMaxRounds = 99;
constexpr double kFixedPointConvergence = 1e-13;

// Runs round(state) (which updates the state in place and returns the round's change) for at most
// 99 rounds; a change below 1e-13 ends the loop. With stopOnGrowth a round after the first whose
// change exceeds the previous round's also ends it, and the state keeps the last round's values.
// Without it the state ends as the round with the smallest change (the earliest on ties), not
// counting a round that converged, unless the first round converged. Gives the change of the last
// round computed.
template <typename State, typename Round>
double RunFixedPointLoop(State* state, bool stopOnGrowth, Round&& round) {
  State best = *state;
  bool haveBest = false;
  double bestChange = std::numeric_limits<double>::infinity();
  double previous = 0.0;
  double change = 0.0;
  for (int n = 0; n < kFixedPointMaxRounds; ++n) {
    change = round(*state);
    if (change < kFixedPointConvergence) {
      if (!stopOnGrowth && haveBest) *state = best;
      return change;
    }
    if (stopOnGrowth) {
      if (n > 0 && change > previous) return change;
    } else if (change < bestChange) {
      best = *state;
      bestChange = change;
      haveBest = true;
    }
    previous = change;
  }
  if (!stopOnGrowth && haveBest) *state = best;
  return change;
}
