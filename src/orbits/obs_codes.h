// The list of observatory codes: the saved code-list page "obs_codes.txt", its fixed-column lines,
// the look-up by code, and the conversion of the parallax constants to a geodetic place.
#pragma once

#include <string>
#include <vector>

struct OBS_CODE_ENTRY {
  std::string name;  // at most 255 characters
  std::string code;
  double rho_cos_phi = 0;  // Earth radii
  double rho_sin_phi = 0;
  double latitude = 0;   // geodetic, degrees
  double longitude = 0;  // east, degrees, from -180 to below 180
  double height = 0;     // metres above the ellipsoid
};

using ObsCodeList = std::vector<OBS_CODE_ENTRY>;

// Equatorial radius of the Earth (m) and the ratio of the polar radius to it.
constexpr double kObsCodeEarthRadius = 6378140.0;
constexpr double kObsCodePolarRatio = 0.9966471416431749;

// "obs_codes.txt" in the application-data folder: where a downloaded list is kept.
std::string GetObsCodesFilePath();
// The list the program ships with, the Minor Planet Center's "ObsCodes.html" of the resources.
std::string GetShippedObsCodesFilePath();
// The list to read: the downloaded one when it exists, else the shipped one.
std::string GetObsCodesReadPath();

// Appends the entry of one line of the page: code in columns 1-4, longitude 5-13, rho cos phi
// 14-21, rho sin phi 22-30, name from 31. Short lines, a code or name under 2 characters and the
// column-header line ("Code") add nothing.
void ParseObsCodeLine(const std::string& line, ObsCodeList* list);
// Empties the list and appends every line of the file that parses; false when it cannot be opened.
bool LoadObsCodes(const std::string& path, ObsCodeList* list);
// The first entry whose code is exactly `code` (letter case counts); nullptr when there is none.
const OBS_CODE_ENTRY* FindObsCode(const ObsCodeList& list, const std::string& code);
// The number of entries in the file; 0 when it cannot be opened.
int CountObsCodes(const std::string& path);

// Geodetic latitude (radians) of the point at distance r from the axis and z from the equator plane
// on the ellipsoid of semi-axes a and b, in closed form (Borkowski 1989); *height receives the
// height above the ellipsoid in the units of a.
double GeocentricToGeodetic(double* height, double a, double b, double r, double z);
