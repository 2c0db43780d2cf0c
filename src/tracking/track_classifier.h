// The three rule sets that grade a verified track from its measurements.
#pragma once

#include <cstdint>

#include "tracking/track_verify_result.h"

// Class 0 (best) and up: two points for every rule that holds, one off for a strong third. A
// model other than strict or lenient grades with the standard rules.
int ClassifyTrack(const TRACK_VERIFY_RESULT& result, int32_t model);
// Confidence of a class: 0 High (Med when snrWhole < 14 or snrThirdMin < 12), 1 Med, 2 Low,
// 3 and above None.
int32_t ConfidenceFromClass(int trackClass, const TRACK_VERIFY_RESULT& result);
