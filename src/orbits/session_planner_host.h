// What the session planner needs of the program around it. The controller implements it.
#pragma once

#include <vector>

#include "image/jpl_ephemeris_reply.h"

// One selected row handed to the IOD report.
struct PlannerReportRow {
  double time;  // UTC seconds since 1970
  double ra;    // degrees
  double dec;
};

class SessionPlannerHost {
 public:
  virtual ~SessionPlannerHost() = default;
  // The observer of the active observatory profile and whether the last Horizons query was for a
  // satellite, for reading a Horizons reply.
  virtual JPL_REPLY_OPTIONS ReplyOptions() = 0;
  // Writes the rows as observations into the IOD report working file and opens the IOD report
  // window on it.
  virtual void ShowIODReport(const std::vector<PlannerReportRow>& rows) = 0;
  // In time-list mode: the light-curve window, when it is open, highlights its point nearest to
  // the time (UTC seconds since 1970).
  virtual void HighlightLightcurveTime(double time) = 0;
};
