// Heliocentric Julian dates of photometry points.
#pragma once

// The heliocentric Julian date of jd for a J2000 position (degrees), with the Sun taken at the
// whole hour of the date. The Sun's place is of the date, so the position is brought to the date
// first (the equinox moves 50" a year, which is 0.12 s of light time).
double HeliocentricDateOf(double jd, double raDeg, double decDeg);
