// Least-squares line fit.
#include "core/linear_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding can leave n Σx² - (Σx)² slightly off 0 for equal x values, so test them directly.
bool AllEqual(int n, const double* x) {
  return std::all_of(x, x + std::max(n, 0), [&](double v) { return v == x[0]; });
}

}  // namespace

bool LinearFit(int n, const double* x, const double* y, double* slope, double* intercept,
               double* r) {
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    syy += y[i] * y[i];
    sxy += x[i] * y[i];
  }
  const double count = n;
  const double d = count * sxx - sx * sx;
  if (d == 0.0 || AllEqual(n, x)) {
    *slope = 0.0;
    *intercept = 0.0;
    if (r != nullptr) *r = 0.0;
    return true;
  }
  *slope = (count * sxy - sx * sy) / d;
  *intercept = (sxx * sy - sxy * sx) / d;
  if (r != nullptr) {
    const double spreadX = sxx - sx * sx / count;
    const double spreadY = syy - sy * sy / count;
    *r = (sxy - sx * sy / count) / std::sqrt(spreadX * spreadY);
  }
  return false;
}
