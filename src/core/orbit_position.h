// Geocentric positions of asteroids and comets from their orbital elements: a two-body model
// without light time, parallax or perturbations.
#pragma once

#include "core/elements_entry.h"

// Magnitude given to comets, whose brightness the elements do not predict.
constexpr double kCometMagnitude = 99.0;

// Apparent magnitude in the H-G system: H + 5 log10(r delta) - 2.5 log10((1 - G) Phi1 + G Phi2)
// with Phi_i = exp(-A_i tan(alpha/2)^B_i), A = 3.33, 1.87 and B = 0.63, 1.22. r and delta in AU,
// the phase angle alpha in radians.
double HGMagnitude(double H, double G, double r, double delta, double alpha);

// The object's geocentric right ascension (0 to 360) and declination (J2000, degrees) and,
// when mag is not null, its magnitude (H-G system for asteroids) at the UTC date and decimal hour, given the Sun's
// geocentric distance (AU) and ecliptic longitude of date (degrees) at that time. *ok is false
// (ra and dec 0) for an unknown source key, for comet elements whose epoch year is before 1970
// and when the result is not a number. Asteroid keys (100, 300, 600) propagate the mean anomaly
// from the epoch; comets (200) go from the perihelion time by the elliptic, parabolic,
// near-parabolic or hyperbolic solution and get magnitude 99. The epoch and the perihelion time
// are TT: the UTC moment is moved by TT - UTC of its date before the orbit is propagated. A
// comet's derived M, n and a are written back into el, so a record shared between threads needs
// a guard.
void ElementsToRADec(ELEMENTS_ENTRY& el, int year, int month, int day, double* ra, double* dec,
                     double hour, double sunDistance, double sunLongitude, double* mag, bool* ok);
