// Inverse trigonometric functions with their argument clamped into their domain.
#include "core/angle_math.h"

#include <cmath>

namespace {

double ClampUnit(double x) {
  if (x > 1.0) return 1.0;
  if (x < -1.0) return -1.0;
  return x;  // NaN passes through unchanged
}

}  // namespace

double ClampedAcos(double x) { return std::acos(ClampUnit(x)); }

double ClampedAsin(double x) { return std::asin(ClampUnit(x)); }
