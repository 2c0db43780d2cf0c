// Degree/radian constants and inverse trigonometric functions that tolerate rounding beyond ±1.
#pragma once

#include <cmath>
#include <numbers>

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr double kArcsecPerDegree = 3600.0;
constexpr double kArcsecToRad = kDegToRad / kArcsecPerDegree;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// An angle in radians reduced into -π..π.
inline double ReduceSigned(double angle) {
  angle = std::fmod(angle, kTwoPi);
  if (angle > std::numbers::pi) angle -= kTwoPi;
  if (angle < -std::numbers::pi) angle += kTwoPi;
  return angle;
}

// acos and asin of a value clamped into -1..1, so that a cosine or sine that rounding pushed
// just past ±1 (a position at the zenith, the pole or identical positions) gives 0/π or ±π/2
// rather than a value that is not a number. A NaN argument stays NaN.
double ClampedAcos(double x);
double ClampedAsin(double x);
