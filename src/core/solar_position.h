// The Sun's geocentric position from the solar position algorithm of the U.S. National Renewable
// Energy Laboratory (SPA): the Earth's heliocentric position from its periodic terms, nutation,
// aberration and the apparent right ascension and declination.
#pragma once

// Inputs and geocentric results of one run. The observer fields are checked like the others;
// the program reads only the geocentric results.
struct SolarPositionRecord {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  double delta_ut1 = 0;    // UT1 - UTC, seconds
  double delta_t = 0;      // TT - UT, seconds
  double timezone = 0;     // hours east of Greenwich
  double longitude = 0;    // degrees, east positive
  double latitude = 0;     // degrees
  double elevation = 0;    // metres
  double pressure = 0;     // millibars
  double temperature = 0;  // degrees Celsius
  double slope = 0, azm_rotation = 0, atmos_refract = 0;  // degrees
  int function = 0;        // output selection 0..3

  double jd = 0, jde = 0, jc = 0, jce = 0, jme = 0;
  double l = 0, b = 0, r = 0;              // Earth: heliocentric longitude, latitude (deg), AU
  double theta = 0, beta = 0;              // Sun: geocentric longitude and latitude (deg)
  double del_psi = 0, del_epsilon = 0;     // nutation in longitude and obliquity (deg)
  double epsilon = 0;                      // true obliquity (deg)
  double del_tau = 0;                      // aberration correction (deg)
  double lambda = 0;                       // apparent longitude (deg)
  double nu = 0;                           // apparent sidereal time at Greenwich (deg)
  double alpha = 0, delta = 0;             // geocentric right ascension (0..360), declination
};

// Checks the inputs and fills the geocentric results. Returns 0, or the number (1 to 17) of the
// first refused input, in which case nothing is computed.
int ComputeSolarPosition(SolarPositionRecord* spa);

// The Sun at the UTC date and decimal hour, with ΔT 64.797 s and an observer at longitude and
// latitude 0: *r := the Earth-Sun distance (AU), *theta := the Sun's geocentric longitude
// (degrees, mean equinox of date, before nutation and aberration), *beta := its latitude and
// *delta := its apparent declination (beta and delta may be null). All 0 for a refused time:
// a year outside -2000..6000, a month or day out of range, or an hour outside 0..24 (24 only
// exactly).
void SunPositionSPA(int year, int month, int day, double* r, double* theta, double* beta,
                    double hour, double* delta);
