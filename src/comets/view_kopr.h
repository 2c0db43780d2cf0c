// CViewKOPR, the growth-curve plot's engine: the points a comet photometry run adds from its
// worker (aperture size, magnitude, Afrho), the data extents, and the ranges and tick steps of the
// magnitude (left), Afrho (right) and aperture (x) axes, the mapping of values onto the plot and
// the marker picked with the mouse; and the plot's drawing through the drawing context.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "ui/cdc.h"

struct KOPR_POINT {
  double x = 0;  // aperture radius or diameter in the x axis's unit
  double magnitude = 0;
  double afrho = 0;  // cm
  bool pickedMagnitude = false;
  bool pickedAfrho = false;
};

// How one y axis's range is chosen and what was chosen.
struct KoprAxis {
  bool autoscale = true;
  bool rounding = true;
  double span = 0;  // data span, set by AddPoint
  double step = 0;  // rounded tick step, set by AddPoint
  double tickSpacing = 0;
  double axisMin = 0, axisMax = 0, axisStep = 0;
  int tickCount = 0;
};

// Where the plot lies in the view, from the drawing's layout and label measurements.
struct KoprLayout {
  int plotLeft = -1, plotTop = -1, plotRight = -1, plotBottom = -1;
  int labelHeight = 0;  // one tick label
  int xLabelWidth = 0;  // the wider of the x axis's end labels
};

// The marker the mouse picked.
struct KoprPick {
  bool picked = false;
  bool magnitudeSeries = true;
  double x = 1e9, value = 1e9;
};

constexpr int kKoprUnitPixels = 100;
constexpr int kKoprUnitArcmin = 101;

class CViewKOPR {
 public:
  CViewKOPR();

  // Any thread (the run's worker): appends one point and rescales the axes. A change of radius mode
  // (1 radius, 0 diameter) or unit retitles the x axis and changes its number format.
  void AddPoint(int radiusMode, int unitCode, double x, double magnitude, double afrho);
  // The range of the left (magnitude) or right (Afrho) axis for a value band from plotTop to
  // plotBottom, labelHeight being the height of one tick label.
  void ComputeAxis(bool left, int plotTop, int plotBottom, int labelHeight);

  // Main thread: the plot rectangle and the bands that values map onto.
  void SetLayout(const KoprLayout& layout);
  // Pixel of an x value, and of a value of the left or right axis (without the half-label shift at
  // which markers are drawn).
  double XToPixel(double x) const;
  double YToPixel(bool left, double value) const;
  // A press at the view position: inside the plot (edges included) starts the read-out and picks
  // the marker nearest to it when that is closer than 15 px; outside nothing changes.
  void PickPoint(int x, int y);
  // The release: the read-out ends and no marker stays picked.
  void OnMouseUp();
  bool IsMouseDown() const { return m_mouseDown; }
  KoprPick GetPick() const;

  // Main thread: the plot title, cut to 255 characters.
  void SetTitle(const std::string& text);
  std::string GetTitle() const { return m_title; }
  // Main thread, on the current drawing context of a view of that size: the white plot with its
  // title, frame, ticks, grid, labels, axis titles, markers and the read-out while the button is
  // down; without points the black view with "No data available.".
  void Draw(int viewWidth, int viewHeight);
  const std::string& GetStatusText() const { return m_statusText; }
  // The read-out's text for the press position: the picked marker's values, else the values
  // under the mouse.
  std::string ReadoutText() const;
  KoprLayout GetLayout() const { return m_layout; }

  // Copies, taken under the lock.
  std::vector<KOPR_POINT> GetPoints() const;
  KoprAxis GetAxis(bool left) const;
  std::string GetXTitle() const;
  std::string GetXFormat() const;
  // The x range and tick step; fixedStep false when the span is too wide for the step table.
  void GetXRange(double* xMin, double* xMax, double* xStep, bool* fixedStep) const;

 private:
  void UpdateExtents();
  void UpdateSteps();

  void CreateResources();
  // Plot rectangle from the view size, the title and the last axis ranges' label sizes.
  void ComputeLayout();
  // Width and height of a tick label of the left or right axis (lowest and highest ticks).
  void MeasureAxisLabels(bool left, double* width, double* height) const;
  // The x tick labels' width and height, the tick step and count.
  void ComputeXTicks(double* labelWidth, double* labelHeight, double* step, int* count);
  void DrawTitle();
  void DrawFrame();
  void DrawXTicks(double step, int count);
  void DrawYTicks(bool left);
  void DrawAxisTitles();
  void DrawPoints();
  void DrawReadout();
  void DrawStatus();
  void DrawLabel(const std::string& text, const CFont& font, uint32_t color, double x, double y, unsigned flags);

  double XToPixelLocked(double x) const;
  double YToPixelLocked(bool left, double value) const;

  // Drawing state: main thread only.
  std::string m_title = "[COMET NAME HERE]";
  std::string m_statusText = "Ready.";
  int m_viewWidth = 0, m_viewHeight = 0;
  int m_titleTop = 10;
  int m_axisTitleHeight = 0;
  double m_leftLabelW = 0, m_leftLabelH = 0, m_rightLabelW = 0, m_rightLabelH = 0;
  bool m_resourcesMade = false;
  CDC m_dc;
  CFont m_fontTitle, m_fontTick, m_fontAxisTitle, m_fontAxisTitleRotated, m_fontStatus;
  CPen m_penBorder, m_penFrame, m_penMag, m_penAfrho, m_penReadout;
  CBrush m_brushWhite, m_brushMag, m_brushAfrho, m_brushReadout;

  KoprLayout m_layout;
  int m_xLeft = 0, m_xRight = 0, m_valueTop = 0, m_valueBottom = 0;
  bool m_mouseDown = false;
  int m_mouseX = 0, m_mouseY = 0;

  mutable std::mutex m_lock;  // guards every field below
  int m_radiusMode = 1;
  int m_unitCode = kKoprUnitPixels;
  std::string m_xTitle = "Radius (px)";
  std::string m_xFormat = "%.0f";
  std::vector<KOPR_POINT> m_points;
  KoprAxis m_left, m_right;
  bool m_xFixedStep = true;
  double m_xStep = 10000;
  bool m_extentsValid = false;
  double m_xMax = 240000, m_xMin = 0;
  double m_magMax = 20, m_magMin = 2;
  double m_afrhoMax = 10000, m_afrhoMin = 0;
  KoprPick m_pick;
};
