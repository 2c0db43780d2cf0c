// What the satellite viewer, its plot control and the orbit heat map ask of the program: one
// another's logic objects (each window may be closed), the windows satellites come from, the
// satellite list, the observatory, the online computation service, the comparison window and the
// world map's address. The controller implements it; main thread unless said otherwise.
#pragma once

#include <string>

#include "core/observatory_info.h"
#include "satellites/artsat_computation.h"

class CPlotSatDlg;
class CPlotSatControlDlg;
class CPlotSatHeatmapDlg;
class CPlotSatCompareDlg;

class PlotSatViewerHost {
 public:
  virtual ~PlotSatViewerHost() = default;

  // The logic objects of the open windows; null while a window is closed.
  virtual CPlotSatDlg* GetDlgPlotSat() = 0;
  virtual CPlotSatControlDlg* GetDlgPlotSatControl() = 0;
  virtual CPlotSatHeatmapDlg* GetDlgPlotSatHeatmap() = 0;

  // Open (or bring to the front) the windows from which satellites reach the viewer.
  virtual void ShowWndTLEPropagator() = 0;
  virtual void ShowWndPlotSatLookup() = 0;
  virtual void ShowWndPlotSatHeatmap() = 0;

  // Opens the satellite list and replaces its entries with copies of these; false when the list
  // cannot be had (the answer is then dropped).
  virtual bool ShowSatelliteList(const ArtSatPosList& results) = 0;
  // A copy of the active observatory profile; false when none is defined.
  virtual bool GetObservatory(OBSERVATORY_INFO* profile) = 0;
  // The observatory's latitude and east longitude in degrees; false when none is defined.
  virtual bool GetHomeSite(double* latitude, double* longitude) = 0;
  // What runs the online queries; called on the query's worker, so it must not depend on a window.
  virtual ArtSatQueryRunner OnlineQueryRunner() = 0;
  // Closes the satellite comparison window when it is open.
  virtual void CloseSatelliteComparison() = 0;
  // Opens the satellite comparison window (to the front when it is open); its logic, null when
  // there is none.
  virtual CPlotSatCompareDlg* ShowSatelliteComparison() = 0;
  // The address the world map image is downloaded from; empty when no data service is set.
  virtual std::string WorldMapUrl() = 0;
};
