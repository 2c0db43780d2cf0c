// What the satellite plot asks of the satellite viewer: zoom, plot centre, map size, options, plot
// kind, heat-map limits, busy text, the position slider, zoom steps, the cursor read-out, the home
// site, the world map file, the comparison window and the present time. The viewer implements it;
// main thread.
#pragma once

#include <cstdint>
#include <string>

class CPlotSatCompareDlg;

// Plot kinds, held by the plot control.
enum PlotSatKind : int {
  PLOT_KIND_WORLD_MAP = 100,
  PLOT_KIND_RA_DEC = 101,
  PLOT_KIND_ALT_AZ = 102,
  PLOT_KIND_TOP_VIEW = 103,
  PLOT_KIND_SIDE_VIEW = 104,
};

// The display options of the viewer's settings that the plot reads.
struct PlotSatOptions {
  bool terminator = true;     // night side and Sun on the world map
  bool home = true;           // the home site's icon on the world map
  bool subSatellite = false;  // line from the Earth's surface to the current point in the space views
  bool objectLabels = true;   // satellite names below the icons
  bool shadow = true;         // shadowed track segments grey; both heat-map layers counted
};

class PlotSatHost {
 public:
  virtual ~PlotSatHost() = default;

  // Zoom: a power of two from 1 to 1024; 32 shows one map pixel per view pixel.
  virtual int GetZoom() = 0;
  // The map pixel shown at the view centre.
  virtual void GetCentre(int* x, int* y) = 0;
  virtual void SetCentre(int x, int y) = 0;
  // Stores the map size and puts the plot centre at its middle.
  virtual void SetMapSize(int width, int height) = 0;
  virtual PlotSatOptions GetOptions() = 0;

  // Whether the plot control is open; without it the plot draws and renders nothing.
  virtual bool HasPlotControl() = 0;
  // The plot control's current kind (PlotSatKind).
  virtual int GetPlotKind() = 0;
  // Asks the plot control to switch to that kind (the view's context menu).
  virtual void SelectPlotKind(int kind) = 0;

  // Counts below *minCount are not coloured; the ramp ends at *maxCount.
  virtual void GetHeatmapCountRange(int* minCount, int* maxCount) = 0;
  // Map download progress or "Refreshing plot..." while busy; empty otherwise.
  virtual std::string GetStatusText() = 0;
  // Moves the plot control's position slider to fraction 0..1.
  virtual void ShowTimeFraction(double fraction) = 0;
  // One zoom step up (step > 0) or down.
  virtual void AdjustZoom(int step) = 0;
  // The cursor read-out shown beside the plot.
  virtual void UpdateCursorInfo(const std::string& text) = 0;
  // The active observatory's latitude and east longitude in degrees; false when none is defined.
  virtual bool GetHomeSite(double* latitude, double* longitude) = 0;
  // The world map image file.
  virtual std::string GetWorldMapPath() = 0;
  // Closes the satellite comparison window when it is open.
  virtual void CloseSatelliteComparison() = 0;
  // Opens the satellite comparison window (to the front when it is open); its logic, null when
  // there is none.
  virtual CPlotSatCompareDlg* ShowSatelliteComparison() = 0;
  // The present time, UNIX seconds.
  virtual double GetPresentTime() = 0;
};
