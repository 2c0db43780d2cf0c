// Three-vector helpers and the reduction of a value into [0, b) used by the initial-orbit code.
#pragma once

#include <cmath>

#include "core/site_geometry.h"

inline double Vector3Length(const double a[3]) { return std::sqrt(Dot3(a, a)); }

inline void Vector3Cross(const double a[3], const double b[3], double out[3]) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

// x reduced into [0, b): a negative remainder gets b added.
inline double ReduceIntoRange(double x, double b) {
  const double r = std::fmod(x, b);
  return r < 0 ? r + b : r;
}
