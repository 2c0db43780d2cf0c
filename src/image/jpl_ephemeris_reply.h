// Reading a JPL Horizons observer reply of the query quantities "1,4,9,10,19,20,27,43,47" (CSV,
// degrees) into ephemeris lines: the date in its fixed columns, the quantities by comma, and the
// Sun's and the Moon's altitude and azimuth for the observer.
#pragma once

#include <string>
#include <vector>

#include "image/line_ephemeris.h"

class ImageContext;
struct WCS_SOLUTION;

struct JPL_REPLY_OPTIONS {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  double height = 0;     // metres
  bool tleMode = false;  // the target is a two-line element set: magVis tells sunlit (1) or shadow (0)
};

// The observer of the context's observatory profile in *options (all 0 without a context or
// profile); true when a profile was found. tleMode follows the target type of the last Horizons
// query (type 4, a two-line element set).
bool GetObserverLocation(const ImageContext* context, JPL_REPLY_OPTIONS* options);
JPL_REPLY_OPTIONS JplReplyOptionsFor(const ImageContext* context);

// The UTC time of a line whose fixed columns (counted from 1) hold a date: year 2-5 (1600 ...
// 3000), month name 7-9, day 11-12 (1 ... 31), hour 14-15, minute 17-18, then seconds 20-21 when
// a ':' stands at 19, and milliseconds 23-25 when the seconds are there, a '.' stands at 22 and
// all three are digits. A minute-only time leaves the next column alone.
bool ParseHorizonsLineTime(const std::string& line, double* t);
// Fills *out from the tokens of the line (pieces between runs of commas, from 0): 3 RA, 4 Dec,
// 5 azimuth, 6 elevation, 7 magnitude, 10 r, 12 delta, 14 PsAng, 15 PsAMV, 16 phase, 17 and 18
// PAB longitude and latitude, 19 motion rate, 20 motion position angle, each read as a leading
// number ("n.a." reads 0); tokens missing at the end leave their fields as they are. Then the Sun
// and Moon for the observer at time t.
void FillEphemerisFromHorizonsLine(const std::string& line, LINE_EPHEMERIS* out, double t, double latitude,
                                   double longitude);

// Token index (pieces between runs of commas, from 0) of each quantity of an ephemeris line; -1
// when the reply does not carry it. The defaults are the layout of the query's quantities.
struct HORIZONS_COLUMNS {
  int ra = 3, dec = 4, azimuth = 5, elevation = 6, magnitude = 7, r = 10, delta = 12, psAng = 14, psAMV = 15,
      phase = 16, pabLon = 17, pabLat = 18, motionRate = 19, motionPA = 20;
};
// The columns named by a reply's header line (the one that begins with "Date__(UT)"): a reply of
// another quantity set, or with the Julian-date column, puts its quantities elsewhere. False when
// the line is not a header.
bool ReadHorizonsHeader(const std::string& line, HORIZONS_COLUMNS* columns);
// As FillEphemerisFromHorizonsLine, with the tokens at the given columns.
void FillEphemerisFromHorizonsColumns(const std::string& line, const HORIZONS_COLUMNS& columns, LINE_EPHEMERIS* out,
                                      double t, double latitude, double longitude);

// Every piece of the reply (read in pieces of at most 4094 characters) whose time reads becomes a
// line placed in the first image, its quantities taken at the columns of the reply's header when
// it has one. False when the file cannot be opened.
bool ReadJplEphemerisReply(const std::string& path, const JPL_REPLY_OPTIONS& options, const WCS_SOLUTION* wcs,
                           int width, int height, std::vector<LINE_EPHEMERIS>& lines);
