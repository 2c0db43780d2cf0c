// AppCorePlotSatLookupHost and AppCorePlotSatListHost: the satellite lookup's and the satellite
// list's hosts over the window registry (the satellite viewer and the TLE propagator).
#pragma once

#include "satellites/plot_sat_list_dlg.h"
#include "satellites/plot_sat_lookup_dlg.h"

class AppCorePlotSatLookupHost : public PlotSatLookupHost {
 public:
  CPlotSatDlg* GetDlgPlotSat() override;
  void ShowWndPlotSat() override;
};

class AppCorePlotSatListHost : public PlotSatListHost {
 public:
  CTLEPropagatorDlg* GetDlgTLEPropagator() override;
  void ShowWndTLEPropagator() override;
};
