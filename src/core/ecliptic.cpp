// Rotations between the orbit plane, the ecliptic and the equator.
#include "core/ecliptic.h"

#include <cmath>

#include "core/angle_math.h"

void EclipticFromOrbit(double* lambda, double* beta, double r, double v, double w, double node,
                       double inclination) {
  const double n = node * kDegToRad;
  const double u = v + w * kDegToRad;  // argument of latitude
  const double i = inclination * kDegToRad;
  // Turns the orbit-plane position by u, tilts it by i and swings it by n. At u = 0 this gives (r
  // cos n, r sin n, 0), the ascending node.
  const double x = r * (std::cos(n) * std::cos(u) - std::sin(n) * std::sin(u) * std::cos(i));
  const double y = r * (std::sin(n) * std::cos(u) + std::cos(n) * std::sin(u) * std::cos(i));
  const double z = r * std::sin(u) * std::sin(i);
  *lambda = std::atan2(y, x);
  *beta = std::atan2(z, std::hypot(x, y));
}

void EquatorialFromEcliptic(double* ra, double* dec, double x, double y, double z) {
  // Rotates about the x axis, which both frames share. Below, adding 720 keeps fmod's result from
  // being negative: -90 becomes 630, then 270.
  const double yq = y * kCosObliquityJ2000 - z * kSinObliquityJ2000;
  const double zq = y * kSinObliquityJ2000 + z * kCosObliquityJ2000;
  *ra = std::fmod(std::atan2(yq, x) * kRadToDeg + 720.0, 360.0);
  *dec = std::atan2(zq, std::hypot(x, yq)) * kRadToDeg;
}
