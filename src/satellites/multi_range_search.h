// The initial-TLE range search: for each trial geocentric distance an initial TLE from two
// observations of the IOD report, refined against all of them. The trial itself is handed in, so
// the loop runs the same over the real fit and over a stand-in. Runs on the search's worker.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "satellites/tle_fit_obs_set.h"

// The two observations a search builds its initial TLEs from, and their station's site line.
struct RangeSearchPair {
  std::string firstLine, secondLine, siteLine;
};

// What one successful trial gives.
struct RangeTrialResult {
  std::string line1, line2;  // the refined TLE
  double eccentricity = 0;
  double revsPerDay = 0;
  double rmse = 0;  // degrees
};

// Evaluates the trial at range (Earth radii) against the observation set; false when any step of
// the trial failed (nothing is reported for it). Called on the search's worker.
using RangeTrialEvaluator =
    std::function<bool(const RangeSearchPair& pair, double range, const TLE_FIT_OBS_SET& set, RangeTrialResult* result)>;

// The smallest step between trials; smaller ones are raised to it.
constexpr double kMinRangeSearchStep = 0.01;

struct MultiRangeSearchCalls {
  RangeTrialEvaluator evaluate;
  // Asked before each trial; true ends the search.
  std::function<bool()> stop;
  // One successful trial and its range.
  std::function<void(double range, const RangeTrialResult& result)> deliver;
};

// Runs the search over a copy of the report's text with the pair the report window chose from that
// text (CReportIODDlg::PickRangeSearchPair, on the main thread): the observation set with sites
// (its error as a time-stamped status line and no trial), then the trials from minRange in steps
// of max(step, 0.01) while the range is at most maxRange (the range accumulates, so rounding
// decides the last trial).
void RunMultiRangeSearch(std::string_view reportText, const RangeSearchPair& pair, double minRange, double maxRange,
                         double step, const MultiRangeSearchCalls& calls);
