// AppCorePlotSatTopMatchesHost: the top satellite matches window's host over the window registry.
#pragma once

#include "satellites/plot_sat_top_matches_host.h"

class AppCorePlotSatTopMatchesHost : public PlotSatTopMatchesHost {
 public:
  CTLEPropagatorDlg* GetDlgTLEPropagator() override;
  void ShowWndTLEPropagator() override;
};
