// What the IOD report window's logic asks of the program: the TLE propagator that receives a
// generated TLE, the windows of the TLE tools, the conversions whose observation-file readers
// lie above this subsystem, the online computation service and the GNSS report window of the
// GNSS check, and the fast-mover results that match a track against satellites. The controller
// implements it; main thread unless said otherwise.
#pragma once

#include <string>

#include "satellites/artsat_computation.h"

class CReportIODDlg;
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
  // Shows the residuals of a generated TLE (name line and two element lines) against the report
  // window's observations in the TLE fit evaluation window, opened first when it is not open.
  virtual void ShowTLEResiduals(const std::string& tleText) = 0;
  // Opens a catalogue window by name (to the front when it is open).
  virtual void ShowWindow(const std::string& name) = 0;
  // CReportIODDlg::ConvertToIOD of kind (100 MPC 1992, 101 ADES, 102 R.D.E., 103 U.K.).
  virtual void ConvertToIOD(CReportIODDlg& dlg, int kind) = 0;
  // CReportIODDlg::ConvertToMPC1992, with the active observatory profile for its second block.
  virtual void ConvertToMPC1992(CReportIODDlg& dlg) = 0;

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
