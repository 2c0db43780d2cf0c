// Observer sites and satellite positions in the Earth's equatorial frame of date: geocentric
// site vectors, sidereal time in radians and the sub-satellite point. Distances in kilometres
// unless a comment says otherwise.
#pragma once

constexpr double kEarthEquatorialRadiusKm = 6378.137;
constexpr double kEarthMeanRadiusKm = 6371.0;
// WGS84 polar radius over equatorial radius.
constexpr double kWGS84AxisRatio = 0.9966471400661353;

// rho cos(phi') and rho sin(phi') of a site at geodetic latitude (radians) and height, in units
// of the equatorial radius (height and radii in one unit).
void GeocentricFromGeodetic(double* rhoCos, double* rhoSin, double latitude, double height,
                            double equatorialRadius, double polarRadius);
// Greenwich mean sidereal time of a UT Julian date in radians, 0 to 2π.
double GMSTRadians(double jd);
// Geocentric site vector (km) at jd for an east longitude in radians and rho cos/sin phi'.
void SiteVectorKm(double xyz[3], double jd, double longitude, double rhoCos, double rhoSin);
// Geocentric site vector (km) of a WGS84 site: latitude and east longitude in degrees, height in
// metres.
void SiteVectorWGS84(double xyz[3], double jd, double latitude, double longitude, double height);
// Geocentric latitude, east longitude (-180 to 180) in degrees and height above the mean Earth
// radius (km) of the point below a geocentric equatorial vector (km) at jd.
void SubPointFromVector(double* latitude, double* longitude, double* height, double x, double y,
                        double z, double jd);
double Dot3(const double a[3], const double b[3]);
