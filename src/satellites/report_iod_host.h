// What the IOD report window's logic asks of the program: the TLE propagator that receives a
// generated TLE, and the initial-TLE window. The controller implements it; main thread.
#pragma once

class CTLEPropagatorDlg;

class ReportIODHost {
 public:
  virtual ~ReportIODHost() = default;

  // The TLE propagator's logic, its window opened first when it is not open; null when there is
  // still none.
  virtual CTLEPropagatorDlg* GetTLEPropagator() = 0;
  // Opens the initial-TLE window (to the front when it is open).
  virtual void ShowInitialTLEWindow() = 0;
};
