// The IAU 1980 theory of nutation with all 106 terms.
#pragma once

// Nutation in longitude and in obliquity (arcseconds; either output may be null) at T Julian
// centuries from J2000 (TT).
void Nutation(double* dPsi, double* dEps, double t);
