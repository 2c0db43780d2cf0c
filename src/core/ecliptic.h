// Orbit-plane to ecliptic and ecliptic to equatorial rotations shared by the Moon's place and
// the positions from orbital elements.
#pragma once

// Obliquity of the ecliptic used by those positions (23.439281 degrees).
constexpr double kCosObliquityJ2000 = 0.9174821322657694;
constexpr double kSinObliquityJ2000 = 0.397776994021848;

// Ecliptic longitude and latitude (radians) of a body at radius r and true anomaly v (radians)
// in an orbit with argument of perihelion w, ascending node and inclination (degrees).
void EclipticFromOrbit(double* lambda, double* beta, double r, double v, double w, double node,
                       double inclination);
// Right ascension (0 to 360) and declination in degrees of an ecliptic vector.
void EquatorialFromEcliptic(double* ra, double* dec, double x, double y, double z);
