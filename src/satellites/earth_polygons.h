// The Earth outline of the satellite plot's views from space: coastline vertices in Earth-fixed
// kilometres, read from the resource "000_misc/earth_polygons.xyz".
#pragma once

#include <string>
#include <vector>

struct EARTH_POLYGON_POINT {
  double x = 0, y = 0, z = 0;  // km; x towards latitude 0, longitude 0, z towards the north pole
  bool start = false;          // first vertex of a polygon
};

// Three numbers separated by spaces (runs of spaces allowed; the line ends at NUL, CR or LF; a
// token of more than 255 characters makes the line invalid); false for any other line.
bool ParsePolygonLine(const char* line, double* x, double* y, double* z);
// Reads an outline file: "NEW" starts a polygon, "END" ends one, lines beginning with '-' or a
// digit are vertices, others are ignored. False when the file cannot be opened.
bool ReadEarthPolygons(const std::string& path, std::vector<EARTH_POLYGON_POINT>& out);
