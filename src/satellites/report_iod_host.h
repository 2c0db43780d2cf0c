// What the IOD report window's logic asks of the program: the TLE propagator that receives a
// generated TLE, the windows of the TLE tools, and the conversions whose observation-file readers
// lie above this subsystem. The controller implements it; main thread.
#pragma once

#include <string>

class CReportIODDlg;
class CTLEPropagatorDlg;

class ReportIODHost {
 public:
  virtual ~ReportIODHost() = default;

  // The TLE propagator's logic, its window opened first when it is not open; null when there is
  // still none.
  virtual CTLEPropagatorDlg* GetTLEPropagator() = 0;
  // Opens the initial-TLE window (to the front when it is open).
  virtual void ShowInitialTLEWindow() = 0;
  // Opens a catalogue window by name (to the front when it is open).
  virtual void ShowWindow(const std::string& name) = 0;
  // CReportIODDlg::ConvertToIOD of kind (100 MPC 1992, 101 ADES, 102 R.D.E., 103 U.K.).
  virtual void ConvertToIOD(CReportIODDlg& dlg, int kind) = 0;
  // CReportIODDlg::ConvertToMPC1992, with the active observatory profile for its second block.
  virtual void ConvertToMPC1992(CReportIODDlg& dlg) = 0;
};
