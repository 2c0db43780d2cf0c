// Sky geometry shared by the whole program: horizon coordinates and airmass, angular separation
// and the precession of B1950 positions. Angles are in degrees (right ascension 0 to 360),
// times are Julian dates (UT), separations are in arcseconds. Pure functions, safe on any thread.
#pragma once

// Altitude and azimuth (north through east) of (ra, dec) for a site at latitude and east-positive
// longitude at jd. Note the argument order: dec before longitude, ra before latitude.
void AltAzFromRADec(double* alt, double* az, double jd, double dec, double longitude, double ra,
                    double latitude);
// Altitude and azimuth from the hour angle (degrees, west of the meridian positive). At the
// zenith or a pole, where the azimuth is undefined, *az is 0.
void AltAzFromHourAngle(double* alt, double* az, double dec, double hourAngle, double latitude);
// As AltAzFromRADec for a UTC calendar moment; *az is 0 within about 0.006 degrees of the zenith
// (cos(alt) x cos(latitude) at or below 1e-4).
void AltAzAtTime(int year, int month, int day, int hour, int minute, double* alt, double seconds,
                 double ra, double dec, double latitude, double longitude, double* az);
// Airmass of an altitude in degrees; false (and *airmass 0) below the horizon.
bool AirmassFromAltitude(double* airmass, double altitude);

// Great-circle distance between two positions in arcseconds; exactly 0 for equal positions.
double AngularSeparation(double ra1, double dec1, double ra2, double dec2);
// *separation in arcseconds and *rate := separation per minute for positions dt seconds apart
// (0 when dt is 0).
void SeparationAndRate(double* separation, double* rate, double dt, double ra1, double dec1,
                       double ra2, double dec2);

// Precesses an FK4 position from the equinox B1950.0 to J2000.0 in place (rigorous rotation
// with fixed angles; no E-terms, no proper motion).
void PrecessB1950ToJ2000(double* ra, double* dec);
