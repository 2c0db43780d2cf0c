// ERFA's reductions of satellite positions given in the frame of SGP4/SDP4 (true equator, mean
// equinox of date): the catalogue direction and the horizon coordinates that the program's
// satellite tools are checked against.
#pragma once

namespace testsupport {

// A direction in the propagators' frame at UTC jd taken to J2000 by ERFA's IAU 1976/1980
// precession and nutation, with the annual aberration that stars show taken off (radians).
void ErfaCatalogueDirection(const double direction[3], double jd, double* ra, double* dec);
// The position (km) in the propagators' frame of a site at geodetic latitude and east longitude
// (degrees) and height (m) on the ellipsoid of radii 6378140 m and 6356755 m, turned with the
// Earth by ERFA's GMST 1982.
void ErfaSiteOfDate(double jd, double latitude, double longitude, double height, double site[3]);
// Azimuth (from north through east) and altitude (radians) of a satellite position from that
// site, projected on the local horizon of the ellipsoid.
void HorizonOfSatellite(const double satellite[3], double jd, double latitude, double longitude,
                        double height, double* azimuth, double* altitude);

}  // namespace testsupport
