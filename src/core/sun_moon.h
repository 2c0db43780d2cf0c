// Low-precision places of the Sun and the Moon, the day number they count in and the Kepler
// solution they share with the element positions. Angles in degrees, times in UTC.
#pragma once

// *d := days from 2000 January 0.0 UT (1999 December 31, 0h) to the UTC date plus hour/24,
// with the integer day-number formula (divisions truncate toward zero).
void DayNumber2000(int year, int month, int day, double* d, double hour);

// True anomaly *v (radians) and radius *r (in the unit of a) of an elliptic orbit at mean
// anomaly M (radians), by Newton's method from E = M.
void SolveKepler(double* v, double* r, double M, double e, double a);

// The Sun's geocentric distance in AU (when r is not null), right ascension (0 to 360) and
// declination of the date, from the solar position algorithm and the mean obliquity.
void SunRADec(int year, int month, int day, double* r, double* ra, double* dec, double hour);
// The Moon's geocentric right ascension (0 to 360) and declination of the date, from its mean
// elements and the three largest perturbations in longitude and one in latitude.
void MoonRADec(int year, int month, int day, double* ra, double* dec, double hour);
