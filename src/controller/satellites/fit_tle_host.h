// AppCoreFitTLEHost: the TLE fitting windows' host over the controller.
#pragma once

#include "satellites/fit_tle_host.h"

class AppCoreFitTLEHost : public FitTLEHost {
 public:
  CReportIODDlg* GetReportIOD() override;
  int GetProcessorCount() override;
  CTLEPropagatorDlg* GetTLEPropagator(bool open) override;
};
