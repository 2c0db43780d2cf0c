// Direction arithmetic between the propagators' equatorial frame of date and the J2000 directions
// measured against catalogue stars: topocentric direction and range, precession to J2000,
// separation and position angle, and horizon coordinates. Angles in radians unless stated.
// The annual aberration is removed with RemoveAnnualAberration of core/earth_shadow.h.
#pragma once

// TT - UTC in days, taken as a fixed 69.184 s.
constexpr double kTTMinusUTCDays = 69.184 / 86400.0;

// Right ascension (0..2π), declination and range of target as seen from observer (one frame and
// unit for both).
void TopocentricRADec(const double observer[3], const double target[3], double* ra, double* dec,
                      double* range);
// Right ascension (0..2π) and declination of a vector; gives its length.
double RADecFromVector(double* ra, double* dec, const double v[3]);
// Moves a direction of the equinox of date jd to J2000 with the first-order annual precession
// rates (in place).
void PrecessToJ2000(double* ra, double* dec, double jd);
// Separation (radians) of (0, dec1) and (dRA, dec2), where dRA is the first right ascension minus
// the second; *positionAngle (degrees 0..360 from north through east, may be null) is the
// direction from the first point to the second, 0 when they coincide.
double SeparationAndPA(double* positionAngle, double dRA, double dec1, double dec2);
// Azimuth (from the south, positive towards the west, -π..π) and altitude of a J2000 direction
// for an observer at east longitude and latitude, at a Julian date in TT (taken as UTC + 69.184
// s). Precession, the mean sidereal time of the matching UTC and the nutation in right ascension
// are applied. At a pole the azimuth is minus the apparent hour angle.
void AltAzFromJ2000(double ra, double dec, double* azimuth, double* altitude, double longitude,
                    double latitude, double jdTT);
