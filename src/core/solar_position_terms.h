// Periodic-term tables of the solar position algorithm: the Earth's heliocentric longitude,
// latitude and radius series (A cos(B + C x JME), in units of 1e-8) and the nutation series.
#pragma once

#include <array>
#include <span>

struct SolarPeriodicTerm {
  double a, b, c;
};

// One nutation term: the multiples of the five fundamental arguments X0..X4 and the
// coefficients of Δψ (a + b JCE) and Δε (c + d JCE), in units of 0.0001 arcsecond.
struct NutationTerm {
  int multiples[5];
  double a, b, c, d;
};

extern const std::array<std::span<const SolarPeriodicTerm>, 6> kEarthLongitudeSeries;
extern const std::array<std::span<const SolarPeriodicTerm>, 2> kEarthLatitudeSeries;
extern const std::array<std::span<const SolarPeriodicTerm>, 5> kEarthRadiusSeries;
extern const std::span<const NutationTerm> kNutationTerms;
