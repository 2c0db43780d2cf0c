// What the IOD report window's logic asks of the program: the TLE propagator that receives a
// generated TLE, the initial-TLE window, the online computation service and the GNSS report
// window of the GNSS check, and the fast-mover results that match a track against satellites. The
// controller implements it; main thread unless said otherwise.
#pragma once

#include "satellites/artsat_computation.h"

class CTLEPropagatorDlg;
struct OBSERVATION_PAIR;

class ReportIODHost {
 public:
  virtual ~ReportIODHost() = default;

  // The TLE propagator's logic, its window opened first when it is not open; null when there is
  // still none.
  virtual CTLEPropagatorDlg* GetTLEPropagator() = 0;
  // Opens the initial-TLE window (to the front when it is open).
  virtual void ShowInitialTLEWindow() = 0;

  // What runs the GNSS check's online query; called on the query's worker.
  virtual ArtSatQueryRunner OnlineQueryRunner() = 0;
  // Shows the GNSS check report window (to the front when open) with the report file as it is now.
  virtual void ShowGNSSReport() = 0;
  // Whether the fast-mover results exist to take an observed track, their window opened first
  // when it is not open.
  virtual bool OpenFastTrackerResults() = 0;
  // The two-point track of the pair, from the pair's site, to the fast-mover results, which add it
  // to their tracks and match it against satellites.
  virtual void AddObservedTrack(const OBSERVATION_PAIR& pair) = 0;
};
