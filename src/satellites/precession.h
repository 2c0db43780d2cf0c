// Precession from J2000.0 to another epoch by the IAU 1976 ecliptic precession angles, and the
// mean obliquity of the ecliptic. Angles in radians, epochs in years.
#pragma once

// A rotation matrix; a vector is multiplied from the left (v' = M v).
struct Matrix3 {
  double m[3][3];
};

// Mean obliquity at T Julian centuries from J2000 (the tenth-degree polynomial, valid for
// |T| <= 100; beyond it the value at the bound).
double MeanObliquity(double t);
// Ecliptic coordinates of 2000.0 to those of the epoch; the identity within 1e-5 years of 2000.
Matrix3 EclipticPrecessionMatrix(double epoch);
// Equator and equinox of 2000.0 to those of the epoch.
Matrix3 PrecessionMatrix(double epoch);
// out := matrix applied to the direction in (right ascension, declination); the right ascension
// is kept within π of the input's.
void ApplyPrecessionMatrix(const Matrix3& matrix, double out[2], const double in[2]);
// out := the direction in (right ascension, declination of 2000.0) precessed to the epoch.
void PrecessRADec(double out[2], const double in[2], double epoch);
