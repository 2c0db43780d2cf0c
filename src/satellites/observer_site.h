// Observer positions in the equatorial frame of date turned with the Earth by the mean sidereal
// angle (the frame of SGP4/SDP4 positions); nutation and polar motion are not applied.
#pragma once

// A site in Earth radii of 6378.135 km, on an ellipsoid of squared eccentricity
// 0.0066943805181245335, for the initial-orbit determination.
struct OBSERVER_SITE {
  double latitude;   // geodetic, radians
  double longitude;  // east, degrees 0..360
  double height;     // above the ellipsoid, Earth radii
  double jd;         // UTC
  double x, y, z;    // geocentric, Earth radii

  // Stores the site (latitude and east longitude in degrees, height in metres) and computes it.
  void Set(double julianDate, double latitudeDeg, double longitudeDeg, double heightMetres);
  // The geocentric position of the site at its Julian date.
  void Compute();
};

// Geocentric position (km) of a site at latitude and east longitude (degrees) and height (m) at
// jd, on the ellipsoid of radii 6378140 m and 6356755 m; dpt := (east longitude, latitude) in
// radians.
void ComputeObserverPosition(double position[3], double dpt[2], double latitude, double longitude,
                             double height, double jd);
// Position (km) of a site with rho cos φ' and rho sin φ' (units of 6378.140 km) at east longitude
// (radians), turned by ThetaG(jd).
void ObserverCartesian(double position[3], double jd, double longitude, double rhoCos,
                       double rhoSin);
