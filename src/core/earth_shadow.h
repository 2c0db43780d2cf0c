// Whether an object near the Earth (an artificial satellite) lies in the Earth's shadow, taken
// as a cylinder of the equatorial radius along the Sun-Earth line.
#pragma once

// Moves a J2000 direction (radians, in place) to the mean equator and equinox of a date t Julian
// centuries after J2000, with the first-order annual precession in both coordinates.
void PrecessJ2000ToDateFirstOrder(double* ra, double* dec, double t);
// Takes the annual aberration (first-order terms of the Earth's velocity) out of a direction of
// date (radians, in place), t Julian centuries after J2000.
void RemoveAnnualAberration(double* ra, double* dec, double t);
// The Sun's geocentric vector in metres, equatorial frame of date, from its mean orbit, and its
// length *distance.
void ComputeSunVector(double sun[3], double* distance, double jd);

// Whether an object at a geocentric position (km) lies behind the Earth within the cylinder of the
// equatorial radius along the Earth-Sun line; sun is the Sun's geocentric vector in any unit and
// sunDistance its length.
bool IsInShadowCylinder(const double object[3], const double sun[3], double sunDistance);

// Whether an object seen from a WGS84 site (latitude, east longitude in degrees, height in
// metres) at (ra, dec) (J2000, degrees) and distance (km) lies in the Earth's shadow at jd. The
// Sun vector of the last jd is kept per thread, so repeated calls for one time compute it once.
bool IsInEarthShadow(double latitude, double longitude, double height, double ra, double dec,
                     double distance, double jd);
