// The magnitude columns of variable stars.
#include "photometry/variable_star.h"

namespace {

// Below this value a column counts as an amplitude: max 0.5 with min 12.3 gives brightest 11.8,
// faintest 12.3, amplitude 0.5.
constexpr double kAmplitudeLimit = 6.0;

}  // namespace

VariableStarMagnitudes SplitVariableStarMagnitudes(double max, double min) {
  if (max == 0) return {0, min, 0};
  if (min == 0) return {max, 0, 0};
  if (max < kAmplitudeLimit) return {min - max, min, max};
  if (min < kAmplitudeLimit) return {max, max + min, min};
  return {max, min, min - max};
}
