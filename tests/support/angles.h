// Angle units in radians and the distance between two angles, for tests that compare directions.
#pragma once

#include <cmath>
#include <numbers>

namespace testsupport {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDeg = kPi / 180.0;       // one degree
inline constexpr double kArcsec = kDeg / 3600.0;  // one second of arc

// How far apart two angles in degrees lie on the circle (0 .. 180).
inline double AngleDiff(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::fmin(d, 360.0 - d);
}

}  // namespace testsupport
