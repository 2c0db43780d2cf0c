// What the top satellite matches window asks of the program: the TLE propagator that receives the
// candidates the user adds. The controller implements it; main thread.
#pragma once

class CTLEPropagatorDlg;

class PlotSatTopMatchesHost {
 public:
  virtual ~PlotSatTopMatchesHost() = default;
  // The TLE propagator's logic; null while its window is closed.
  virtual CTLEPropagatorDlg* GetDlgTLEPropagator() = 0;
  // Opens the TLE propagator window (to the front when it is open).
  virtual void ShowWndTLEPropagator() = 0;
};
