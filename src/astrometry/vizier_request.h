// The body of a VizieR ASU-TSV query: a box around the image centre in J2000, every row, and the
// columns the reply parsers expect (the distance "_r" first).
#pragma once

#include <string>

// The box size in whole arcminutes for a query size in degrees (truncated).
int VizierQueryRadius(double sizeDegrees);
// Builds the request body for catalogue kind 2 (UCAC4) or 3 (Gaia DR2); false for any other kind.
// The Gaia magnitude limit is maxMag when limitMagnitude is set, else 23.0.
bool BuildVizierRequestBody(int kind, int radius, double ra, double dec, bool limitMagnitude, double maxMag,
                            std::string* body);
