// Choosing the period from the trials of a search: the turning points of the RMSE curve become
// candidates, the lowest is the period, and the width of its valley gives the uncertainty.
#pragma once

#include <cstddef>

#include "lightcurve/lc_period.h"
#include "lightcurve/lc_point.h"

struct PeriodChoiceInput {
  bool ampThreshold = false;  // keep only candidates with minAmplitude <= amplitude <= maxAmplitude
  double minAmplitude = 0.05;
  double maxAmplitude = 3.0;
  size_t pointCount = 0;      // points of the light curve
  double span = 0;            // days from the curve's first to its last time
  int fitOrder = 4;
};

struct PeriodChoice {
  double period = 0;  // days; 0 without a candidate
  double rmse = 0;    // hundredths of a magnitude
  double error = 0;   // days
};

// trials: ascending trial periods, each with time = period (days), magnitude = 100 * RMSE and
// phaseAngle = amplitude. candidates is emptied and filled with at most 200 turning points,
// lowest RMSE first.
PeriodChoice SelectBestPeriod(const LcPointList& trials, const PeriodChoiceInput& input, LcPeriodList* candidates);
