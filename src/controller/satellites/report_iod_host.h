// AppCoreReportIODHost: the IOD report logic's host over the controller's windows.
#pragma once

#include "satellites/report_iod_host.h"

// Lets the IOD report logic open windows, hand over TLE text and report data, and reach the TLE
// propagator through one interface. The class adds no data members, so nothing is remembered here
// between calls.
class AppCoreReportIODHost : public ReportIODHost {
 public:
  CTLEPropagatorDlg* GetTLEPropagator() override;
  void ShowInitialTLEWindow() override;
  void ShowTLEResiduals(const std::string& tleText) override;
  void ShowWindow(const std::string& name) override;
  void ConvertToIOD(CReportIODDlg& dlg, int kind) override;
  void ConvertToMPC1992(CReportIODDlg& dlg) override;
  ArtSatQueryRunner OnlineQueryRunner() override;
  void ShowGNSSReport() override;
  bool OpenFastTrackerResults() override;
  void AddObservedTrack(const OBSERVATION_PAIR& pair) override;
};
