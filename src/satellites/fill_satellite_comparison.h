// The point-by-point comparison of the two satellites of the satellite plot: their paired points,
// and how far the second runs early or late against the first near the plot's reference time.
#pragma once

#include <vector>

struct PLOT_SAT_OBJECT;
class PlotSatHost;

// One pair of points.
struct PLOT_SAT_COMPARE {
  double time1 = 0;     // the first satellite's point, UNIX seconds
  double time2 = 0;     // its partner among the second satellite's points
  double timeDiff = 0;  // |time1 - time2|, seconds
  double elapsed = 0;   // time1 minus the first row's time1, seconds
  double ra1 = 0, ra2 = 0;    // degrees
  double dec1 = 0, dec2 = 0;  // degrees
  double separation = 0;      // arcseconds
  double distance3D = 0;      // km
};

// The summary: the second satellite's point nearest on the sky to the first's point at the
// reference time (the first's first time + 3600 s), and the separation at the 1441st row.
struct PLOT_SAT_COMPARE_SUMMARY {
  bool available = false;
  double offset = 0;               // matched time minus reference time, seconds
  double smallestSeparation = 0;   // arcseconds
  double sameTimeSeparation = -1;  // arcseconds; -1 without a 1441st row
  double referenceRate = 0, matchedRate = 0;  // arcseconds per minute
  double referencePA = 0, matchedPA = 0;      // degrees
};

// The rows and summary of the comparison of first (A) with second (B). Each A point in turn is
// paired with the nearest B point in time at or after the previous partner's successor; the rows
// end after the last A point or once B is used up. The comparison is available only when A has a
// point within 600 s of the reference time and B a point within an hour of it; otherwise the
// summary is all 0.
void CompareSatellitePoints(const PLOT_SAT_OBJECT& first, const PLOT_SAT_OBJECT& second,
                            std::vector<PLOT_SAT_COMPARE>* rows, PLOT_SAT_COMPARE_SUMMARY* summary);
// Opens the comparison window through the host and fills it with the comparison; nothing when the
// window cannot be had.
void FillSatelliteComparison(PlotSatHost& host, const PLOT_SAT_OBJECT& first, const PLOT_SAT_OBJECT& second);
