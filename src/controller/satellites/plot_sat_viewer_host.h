// AppCorePlotSatHost: the satellite viewer's, plot control's and heat map's host over the window
// registry, the observatory profile and the computation service client.
#pragma once

#include <string>

#include "satellites/plot_sat_viewer_host.h"

class AppCorePlotSatHost : public PlotSatViewerHost {
 public:
  CPlotSatDlg* GetDlgPlotSat() override;
  CPlotSatControlDlg* GetDlgPlotSatControl() override;
  CPlotSatHeatmapDlg* GetDlgPlotSatHeatmap() override;
  void ShowWndTLEPropagator() override;
  void ShowWndPlotSatLookup() override;
  void ShowWndPlotSatHeatmap() override;
  bool ShowSatelliteList(const ArtSatPosList& results) override;
  bool GetObservatory(OBSERVATORY_INFO* profile) override;
  bool GetHomeSite(double* latitude, double* longitude) override;
  ArtSatQueryRunner OnlineQueryRunner() override;
  void CloseSatelliteComparison() override;
  CPlotSatCompareDlg* ShowSatelliteComparison() override;
  std::string WorldMapUrl() override;
};
