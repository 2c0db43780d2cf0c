// What the TLE propagator asks of the program: the observatory and the loaded images' times, the
// session planner, the dataset's ephemeris, the satellite viewer and the online computation
// service. The controller implements it; main thread unless said otherwise.
#pragma once

#include <vector>

#include "core/observatory_info.h"
#include "image/line_ephemeris.h"
#include "satellites/artsat_computation.h"

class CSessionPlannerDlg;

class TLEPropagatorHost {
 public:
  virtual ~TLEPropagatorHost() = default;

  // Whether an observatory is defined and the mid-exposure times of the images that the dataset
  // attachment propagates to (the image list's entries).
  virtual ArtSatHost& ArtSat() = 0;
  // A copy of the active observatory profile; false when none is defined.
  virtual bool GetObservatory(OBSERVATORY_INFO* profile) = 0;
  // The session planner's logic; with open, the planner is opened first when it is not. Null when
  // there is still none.
  virtual CSessionPlannerDlg* GetSessionPlanner(bool open) = 0;
  // Turns the propagated points into the dataset's ephemeris (the image manager reports an empty
  // one).
  virtual void GenerateDatasetEphemeris(const std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>>& points) = 0;
  // Opens the satellite viewer when it is not open; false when there is still none.
  virtual bool OpenSatelliteViewer() = 0;
  // The open satellite viewer starts its query over the request file; nothing without a viewer.
  virtual void StartViewerTLEQuery() = 0;
  // The satellite viewer's reference time (UTC seconds since 1970) when its plot control gives one
  // and is not in now mode; false otherwise.
  virtual bool GetViewerReferenceTime(double* time) = 0;
  // What runs the online queries. It is called on the query's worker and must not depend on the
  // window, which may close while the query runs.
  virtual ArtSatQueryRunner OnlineQueryRunner() = 0;
};
