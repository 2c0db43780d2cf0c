// The observation set of the TLE fitting tools: the IOD report window's observations with their
// sites, as the arrays the RMS computation and the least-squares fitter read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "satellites/iod_observations.h"

class CReportIODDlg;

// One observation of a fit.
struct TLE_FIT_OBS {
  double julianDate;      // UTC
  double rightAscension;  // degrees, J2000
  double declination;     // degrees, J2000
  char text[1024];        // the IOD line, NUL-terminated (cut to 1023 characters)
};

// A site's east longitude and latitude in radians.
struct SITE_PAIR {
  double longitude;
  double latitude;
};

// Every array in the order of the observation list the set was built from.
struct TLE_FIT_OBS_SET {
  std::vector<double> times;       // Julian dates
  std::vector<double> latitudes;   // degrees
  std::vector<double> longitudes;  // degrees east
  std::vector<double> heights;     // metres
  std::vector<SITE_PAIR> sitePairs;
  std::vector<double> siteVectors;  // 3 per observation: geocentric site position (km) at its time
  std::vector<TLE_FIT_OBS> records;
  int32_t count = 0;

  void Clear();
};

// For each observation ComputeObserverPosition of its site at its time: three km per observation
// into positions and (east longitude, latitude) in radians into pairs. Run again after the times
// change.
void ComputeSiteVectors(const double* latitudes, const double* longitudes, const double* heights, int count,
                        const double* julianDates, double* positions, SITE_PAIR* pairs);

// Fills the set from an observation list (the set is cleared first); false for an empty list.
bool BuildTLEFitObsSet(const IODObservations& observations, TLE_FIT_OBS_SET& set);

// The lines a tool shows while loading its observations.
using FitLogSink = std::function<void(const std::string& line)>;

// Reads the report window's text (report is null when the window is not open) with its sites and
// builds the set, telling the number of observations and sites and the arc; arcIndent blanks go
// before the arc line. False after a line naming the reason.
bool LoadFitObservations(CReportIODDlg* report, const FitLogSink& sink, int arcIndent, TLE_FIT_OBS_SET& set);
// The same reading and lines, giving the observation list itself (grouped by station).
bool LoadFitObservationList(CReportIODDlg* report, const FitLogSink& sink, int arcIndent,
                            IODObservations& observations);
