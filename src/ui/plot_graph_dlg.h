// CPlotGraphDlg, the logic of the general X/Y graph window: the points, axis names and ranges,
// the range sliders, the read-out under the mouse, and the threshold analysis that sweeps the
// points in one of four directions for the first run of points that satisfies a threshold.
// All drawing goes through its CDC. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/wnd.h"
#include "ui/cdc.h"
#include "ui/plot_graph_window.h"

struct PLOT_POINT {
  double x = 0;
  double y = 0;
};

// Sweep directions of the threshold analysis.
constexpr int PLOT_SWEEP_UP_TO_DOWN = 0;
constexpr int PLOT_SWEEP_RIGHT_TO_LEFT = 1;
constexpr int PLOT_SWEEP_DOWN_TO_UP = 2;
constexpr int PLOT_SWEEP_LEFT_TO_RIGHT = 3;

class CPlotGraphDlg : public CWnd {
 public:
  CPlotGraphDlg() = default;
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's controller as the CWnd's window, and its controls (not owned).
  void SetWnd(WindowControllerLink* link, PlotGraphWindow* window);

  // Filling, in the callers' order: ClearPoints, AddPoint..., SetAxisNames, ComputeDataRange, the
  // bound setters, SetSliderScale, UpdateSliders, SetThresholdParams, EvaluateThreshold,
  // UpdateThresholdControls, Redraw.
  void ClearPoints() { m_points.clear(); }
  void AddPoint(double x, double y) { m_points.push_back({x, y}); }
  // Names of at most 255 characters; the title becomes "Plot: <Y> vs <X>".
  void SetAxisNames(const char* xName, const char* yName);
  // The ranges of the points, except that max Y is robust against a few stray high values: the
  // first of the five largest y values left by ClipOutliersIQR (the largest with fewer points).
  void ComputeDataRange();
  // The bound becomes the value, or the bound plus the value when relative.
  void SetMinX(bool relative, double value) { m_dMinX = relative ? m_dMinX + value : value; }
  void SetMaxX(bool relative, double value) { m_dMaxX = relative ? m_dMaxX + value : value; }
  void SetMinY(bool relative, double value) { m_dMinY = relative ? m_dMinY + value : value; }
  void SetMaxY(bool relative, double value) { m_dMaxY = relative ? m_dMaxY + value : value; }
  // Slider units per axis unit.
  void SetSliderScale(double xScale, double yScale);
  // Limits and positions of the four sliders from the ranges as they stand.
  void UpdateSliders();
  void SetThresholdParams(bool below, int direction, int minSamples, double threshold, double minFraction);
  // Sweeps the points in the direction; each point starts a window of itself and up to minSamples
  // following points. The first window of at least minSamples points whose share of tested values
  // at or above (below: at or below) the threshold reaches the minimum fraction is the result.
  void EvaluateThreshold();
  void UpdateThresholdControls();
  void UpdateCheckBoxes();
  void Redraw();

  // The view's draw pass.
  void Draw();
  // The mouse moved: stores its position in the view and redraws.
  void OnMouseMove();
  void OnSliderMinX();
  void OnSliderMaxX();
  void OnSliderMinY();
  void OnSliderMaxY();
  void OnChkAbove();
  void OnChkBelow();
  void OnChkUpToDown();
  void OnChkRightToLeft();
  void OnChkDownToUp();
  void OnChkLeftToRight();
  // Reads the threshold fields, runs the analysis and redraws.
  void OnUpdate();

  const std::vector<PLOT_POINT>& Points() const { return m_points; }
  const std::string& XName() const { return m_szXName; }
  const std::string& YName() const { return m_szYName; }
  double MinX() const { return m_dMinX; }
  double MaxX() const { return m_dMaxX; }
  double MinY() const { return m_dMinY; }
  double MaxY() const { return m_dMaxY; }
  bool IsFound() const { return m_bFound; }
  double ResultPosition() const { return m_dResultPos; }
  double ResultFraction() const { return m_dResultFraction; }
  double Threshold() const { return m_dThreshold; }
  int MinSamples() const { return m_iMinSamples; }
  double MinFraction() const { return m_dMinFraction; }
  bool IsBelow() const { return m_bBelow; }
  int Direction() const { return m_iDirection; }
  int PlotLeft() const { return m_iPlotLeft; }
  int PlotTop() const { return m_iPlotTop; }
  int PlotRight() const { return m_iPlotRight; }
  int PlotBottom() const { return m_iPlotBottom; }
  int MarkerHalfSize() const { return m_iMarkerHalfSize; }

 private:
  void SetDirection(int direction);
  void SetBelow(bool below);
  // Pixel of a value pair in the plotting area; a sentinel far outside for an empty or non-finite
  // mapping.
  int MapX(double x) const;
  int MapY(double y) const;
  void DrawLabels(int plotHeight);
  void DrawPoints(int plotHeight);
  // The read-out and crosshair at the mouse position held to the plotting area.
  void DrawReadout(int plotHeight);
  void DrawThresholdResult(int plotHeight);

  double m_dResultFraction = 0;
  double m_dResultPos = 0;
  bool m_bFound = false;
  double m_dMinFraction = 0;
  double m_dThreshold = 0;
  bool m_bBelow = false;
  int m_iDirection = PLOT_SWEEP_UP_TO_DOWN;
  int m_iMinSamples = 0;
  int m_iMarkerHalfSize = 2;
  std::string m_szXName;
  std::string m_szYName;
  double m_dSliderScaleX = 10.0;
  double m_dSliderScaleY = 1.0;
  int m_iMouseX = 0, m_iMouseY = 0;
  double m_dMinX = 0, m_dMinY = 0, m_dMaxX = 0, m_dMaxY = 0;
  int m_iPlotLeft = 50, m_iPlotTop = 50, m_iPlotRight = 960, m_iPlotBottom = 540;
  CDC m_dc;
  std::vector<PLOT_POINT> m_points;
  PlotGraphWindow* m_pWindow = nullptr;
};
