// The point on the Earth beneath a satellite: geocentric latitude, longitude east of Greenwich and
// height above a sphere of 6371 km, from an Earth-centred inertial position and a time.
#pragma once

// x, y, z in km in the inertial frame of date; jd a Julian date (UT). Latitude and longitude in
// degrees, longitude within -180..180; height in km.
void SubSatellitePoint(double* latitude, double* longitude, double* height, double x, double y, double z, double jd);

// Greenwich mean sidereal time of the Julian date (UT) in seconds of time, 0..86400.
double GreenwichMeanSiderealSeconds(double jd);
