// What a photometry set asks of an ephemeris computation: its observing site and the times of its
// points.
#pragma once

#include <vector>

struct EPHEMERIS_SITE {
  char mpcCode[16] = {};  // observatory code, at most 15 characters
  double longitude = 0;   // degrees, east positive
  double latitude = 0;    // degrees, north positive
};

struct EPHEMERIS_REQUEST {
  EPHEMERIS_SITE site;
  std::vector<double> jds;  // Julian dates (UTC) of the set's points, in their order
};
