// What the image statistics report asks of the rest of the program: the generic plot window, the
// residual graph and the image viewer. The controller implements it; tests give their own. Main
// thread.
#pragma once

class CPlotGraphDlg;

class ImgStatsReportHost {
 public:
  virtual ~ImgStatsReportHost() = default;

  // Shows the plot window (created when missing) and returns its logic; null when it cannot.
  virtual CPlotGraphDlg* ShowPlotGraph() = 0;
  // Shows the residual graph window (created when missing).
  virtual void ShowGraphResidual() = 0;
  // Switches the open viewer's crosshair off; nothing without a viewer.
  virtual void HideViewerCrosshair() = 0;
  // Opens the viewer when it is closed, switches its crosshair off and centres it on image pixel
  // (x, y) without snapping.
  virtual void CenterViewerOn(int x, int y) = 0;
};
