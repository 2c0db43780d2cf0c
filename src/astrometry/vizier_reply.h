// Lines of a VizieR ASU-TSV reply: tab-separated fields, spaces dropped, each field cut at 255
// characters. A row becomes a star when its distance from the centre is 0.001 ... 2000 arcminutes
// (header, unit, dash and comment lines convert to 0 and drop out there), its magnitude lies in
// the range and it projects into the image.
#pragma once

#include <string_view>
#include <vector>

#include "astrometry/local_gaia_edr3.h"

constexpr int kVizierUcac4FieldCount = 11;
constexpr int kVizierGaiaFieldCount = 6;
constexpr size_t kVizierMaxFieldLength = 255;

// Splits one line into at most `fieldCount` numbers (missing fields are 0, text converts as the C
// library's strtod does). False for a line with fieldCount or more tabs, which is ignored.
bool SplitVizierLine(std::string_view line, int fieldCount, std::vector<double>* fields);

// The UCAC4 row: distance, RA, Dec, f.mag, B, V, g, r, i, pmRA, pmDE (the motions are not used).
bool ParseVizierUcac4Line(std::string_view line, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink);
// The Gaia DR2 row: distance, RA, Dec, G, pmRA (mas/yr, already times cos Dec), pmDE (mas/yr);
// the position is carried `years` from J2000.
bool ParseVizierGaiaLine(std::string_view line, const LOCAL_CATALOG_QUERY& query, double years,
                         const LocalStarSink& sink);
// Applies a proper motion over `years`: pmRaCosDec and pmDec in mas/yr. RA comes back in 0 ... 360.
void ApplyVizierProperMotion(double ra, double dec, double pmRaCosDec, double pmDec, double years, double* outRa,
                             double* outDec);
