// The threshold-evaluation sweep iterator, loop count and search ranges.
#include "tracking/eval_threshold_sweep.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds the step; past the stop the value returns to the start and the result is false.
template <class T>
bool AdvanceEvalValue(T& value, T start, T stop, T step) {
  value += step;
  if (value > stop) {
    value = start;
    return false;
  }
  return true;
}

// The values one parameter takes: the start and every repeated addition up to the stop.
template <class T>
int64_t CountEvalValues(T start, T stop, T step) {
  int64_t count = 1;
  T value = start;
  while (AdvanceEvalValue(value, start, stop, step)) ++count;
  return count;
}

double WrapEvalDegrees(double degrees) { return std::fmod(degrees + 360.0, 360.0); }

}  // namespace

EvalThresholdIterator EvalSweepStart(const SETTINGS_EVAL_THRESHOLDS& settings) {
  return {settings.fwhmStart, settings.snrStart, settings.sensitivityStart, settings.granularityStart};
}

bool AdvanceEvalIterator(EvalThresholdIterator& it, const SETTINGS_EVAL_THRESHOLDS& s) {
  if (AdvanceEvalValue(it.granularity, s.granularityStart, s.granularityStop, s.granularityStep)) return true;
  if (AdvanceEvalValue(it.sensitivity, s.sensitivityStart, s.sensitivityStop, s.sensitivityStep)) return true;
  if (AdvanceEvalValue(it.snr, s.snrStart, s.snrStop, s.snrStep)) return true;
  return AdvanceEvalValue(it.fwhm, s.fwhmStart, s.fwhmStop, s.fwhmStep);
}

int64_t CountEvalLoops(const SETTINGS_EVAL_THRESHOLDS& s) {
  if (CheckEvalThresholdsRanges(s)) return 0;
  // The parameters advance independently, so the sweep is the product of their value counts.
  return CountEvalValues(s.fwhmStart, s.fwhmStop, s.fwhmStep) * CountEvalValues(s.snrStart, s.snrStop, s.snrStep) *
         CountEvalValues(s.sensitivityStart, s.sensitivityStop, s.sensitivityStep) *
         CountEvalValues(s.granularityStart, s.granularityStop, s.granularityStep);
}

EvalSearchRanges ComputeEvalSearchRanges(double speed, double pa) {
  EvalSearchRanges ranges;
  ranges.speedFrom = std::max(0.01, std::min(speed - 0.2, 0.95 * speed));
  ranges.speedTo = std::max(speed + 0.2, 1.05 * speed);
  ranges.paFrom = WrapEvalDegrees(pa - 10);
  ranges.paTo = WrapEvalDegrees(pa + 10);
  return ranges;
}
