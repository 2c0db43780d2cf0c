// The parameter sweep of a threshold evaluation: the iterator over target width, target SNR,
// sensitivity and granularity (granularity innermost, width outermost), the number of loops a
// settings record gives, and the narrowed search ranges around the injected motion.
#pragma once

#include <cstdint>

#include "tracking/settings_eval_thresholds.h"

struct EvalThresholdIterator {
  double fwhm = 0;
  double snr = 0;
  int32_t sensitivity = 0;
  int32_t granularity = 0;
};

struct EvalSearchRanges {
  double speedFrom = 0;  // arcseconds per minute
  double speedTo = 0;
  double paFrom = 0;  // degrees, 0..360; may be above paTo when the range wraps through 0
  double paTo = 0;
};

// The four start values.
EvalThresholdIterator EvalSweepStart(const SETTINGS_EVAL_THRESHOLDS& settings);
// Advances granularity; a value wraps to its start once it exceeds its stop (a stop the steps hit
// exactly is included) and then advances the next parameter outward. False when the width wraps
// too: the sweep is complete and the iterator is back at the start values.
bool AdvanceEvalIterator(EvalThresholdIterator& it, const SETTINGS_EVAL_THRESHOLDS& settings);
// The number of loops of the sweep, the start values included; 0 when a field is outside its
// range (a step of 0 would never end).
int64_t CountEvalLoops(const SETTINGS_EVAL_THRESHOLDS& settings);
// Speed from max(0.01, min(s - 0.2, 0.95 s)) to max(s + 0.2, 1.05 s); angle p - 10 to p + 10,
// both taken into 0..360.
EvalSearchRanges ComputeEvalSearchRanges(double speed, double pa);
