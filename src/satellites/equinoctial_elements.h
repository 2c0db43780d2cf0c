// Modified equinoctial elements of a TLE and the anomaly and mean-motion conversions the element
// fitter works with.
#pragma once

#include <array>

#include "compute/mean_motion.h"
#include "satellites/tle_record.h"

// p (semi-latus rectum, km), f = e cos(ω + Ω), g = e sin(ω + Ω), h = tan(i/2) cos Ω,
// k = tan(i/2) sin Ω, L = true anomaly + ω + Ω (radians), in this order.
using EquinoctialElements = std::array<double, 6>;

constexpr double kEquinoctialMu = 398600.4415;  // km³/s²

double RadPerMinToRevsPerDay(double n);

// True anomaly (0..2π) of a mean anomaly, by Newton's method on Kepler's equation.
double TrueAnomalyFromMean(double meanAnomaly, double e);
// Mean anomaly of a true anomaly; for e below 1e-8 the true anomaly itself.
double MeanAnomalyFromTrue(double trueAnomaly, double e);

// The equinoctial elements of a TLE's elements (L is not reduced).
EquinoctialElements TLEToEquinoctial(const TLE_RECORD& tle);
// Writes inclination, node, eccentricity, argument of perigee, mean anomaly and mean motion of
// the elements into tle and leaves its other fields.
void EquinoctialToTLE(TLE_RECORD* tle, const EquinoctialElements& elements);
