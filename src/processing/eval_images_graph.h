// EvalImagesGraph, the plotting object behind the image-evaluation graph's view: a scatter plot of
// points with a reference line, laid out, drawn and measured through its CDC, and a measurement
// box dragged out with the mouse. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/cdc.h"
#include "ui/plot_symbol_set.h"

// What the plot needs of its view.
class EvalImagesGraphView {
 public:
  virtual ~EvalImagesGraphView() = default;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void SetNeedsDisplay() = 0;
};

struct EvalGraphPoint {
  double x = 0;
  double y = 0;
  int series = 0;
};

// Pixel layout of the last draw: the plot rectangle, the pixels of xmin and xmax on the x axis and
// of the top and bottom y tick.
struct EvalGraphLayout {
  int left = 0, top = 0, right = 0, bottom = 0;
  double xPixMin = 0, xPixMax = 0;
  double yTickTop = 0, yTickBottom = 0;
};

class EvalImagesGraph {
 public:
  EvalImagesGraph();
  ~EvalImagesGraph();
  EvalImagesGraph(const EvalImagesGraph&) = delete;
  EvalImagesGraph& operator=(const EvalImagesGraph&) = delete;

  void SetView(EvalImagesGraphView* view) { m_pView = view; }

  // Drops the points, x and y back to 0..1, the reference line hidden.
  void ClearPoints();
  // The first point after a clear sets both ranges to itself; later ones widen them.
  void AddPoint(int series, double x, double y);
  void SetLine(double slope, double intercept);
  void SetTitle(const std::string& text) { m_title = text; }
  void SetXLabel(const std::string& text) { m_xLabel = text; }
  void SetYLabel(const std::string& text) { m_yLabel = text; }
  void SetXFormat(const std::string& text) { m_xFormat = text; }
  double GetXMin() const { return m_xmin; }
  double GetXMax() const { return m_xmax; }
  double GetYMin() const { return m_ymin; }
  double GetYMax() const { return m_ymax; }
  void SetXMin(double v) { m_xmin = v; }
  void SetXMax(double v) { m_xmax = v; }
  void SetYMin(double v) { m_ymin = v; }
  void SetYMax(double v) { m_ymax = v; }
  void SetSymbol(int number) { m_iSymbol = number; }
  void SetSymbolSize(int pixels) { m_iSymbolSize = pixels; }
  // Busy shows "Loading... (percent%)" in place of the plot; off, "Loading complete".
  void SetBusy(bool busy, int percent, bool redraw);
  void Redraw();

  // The view's draw pass.
  void Draw();
  // Mouse positions in view pixels, origin top left.
  void OnMouseDown(int x, int y);
  void OnMouseMoved(int x, int y);
  void OnMouseExited();
  void OnMouseUp();

  // What the last draw did, for the window's tests and snapshots.
  const std::vector<EvalGraphPoint>& Points() const { return m_points; }
  const EvalGraphLayout& Layout() const { return m_layout; }
  // Pixel centres of the points drawn, and the x tick values drawn.
  const std::vector<std::pair<int, int>>& DrawnPoints() const { return m_drawnPoints; }
  const std::vector<double>& DrawnXTicks() const { return m_drawnXTicks; }
  // The reference line as drawn (x1, y1, x2, y2), and whether it was.
  bool DrewLine(double line[4]) const;
  bool DrewDragBox() const { return m_bDrewDragBox; }
  bool IsDragActive() const { return m_bDragActive; }
  bool IsBusy() const { return m_bBusy; }
  const std::string& Message() const { return m_message; }
  const std::string& Title() const { return m_title; }
  const std::string& YLabel() const { return m_yLabel; }
  int Symbol() const { return m_iSymbol; }
  int SymbolSize() const { return m_iSymbolSize; }
  double LineIntercept() const { return m_dIntercept; }
  bool IsLineShown() const { return m_bLineShown; }
  // Pixel of a value, and the value of a pixel, by the last layout.
  double MapX(double x) const;
  double MapY(double y) const;
  double ValueAtX(double px) const;
  double ValueAtY(double py) const;

 private:
  void CreateObjects();
  void ComputeLayout(int width, int height);
  void DrawText(const std::string& text, double left, double top, double right, double bottom, unsigned flags,
                CFont* font, uint32_t textColour, bool background, uint32_t backColour = 0, bool rotated = false);
  // A rectangle outlined in a solid pen of that width, filled unless told otherwise.
  void Rect(uint32_t fill, bool filled, uint32_t outline, int penWidth, int l, int t, int r, int b);
  void Line(uint32_t colour, int penWidth, int x1, int y1, int x2, int y2);
  void DrawTicks();
  void DrawPointsAndLine();
  void DrawDrag();

  EvalImagesGraphView* m_pView = nullptr;
  std::vector<EvalGraphPoint> m_points;
  bool m_bFollowPoints = false;  // the ranges already follow the points
  double m_xmin = 0, m_xmax = 1, m_ymin = 0, m_ymax = 1;
  std::string m_title = "Comp Star Mag vs Time";
  std::string m_xLabel = "Time";
  std::string m_yLabel = "Magnitude";
  std::string m_xFormat = "%.2f";
  std::string m_yFormat = "%.2f";
  std::string m_message = "Processing... please wait.";
  bool m_bBusy = true;
  double m_dSlope = 0, m_dIntercept = 0;
  bool m_bLineShown = false;
  int m_iSymbol = 1;
  int m_iSymbolSize = 5;
  int m_iSymbolColumns = 6;
  uint32_t m_backColour;  // packed 0x00BBGGRR
  uint32_t m_plotColour;
  EvalGraphLayout m_layout;
  // Tick layout of the last draw.
  int m_iXLabelWidth = 0, m_iXTickCount = 0;
  double m_dYLabelHeight = 0, m_dYLabelWidth = 0, m_dXLabelHeight = 0;
  int m_iYTickCount = -1;
  double m_dTitleHeight = 0, m_dAxisLabelHeight = 0;
  // The measurement drag, integer pixels.
  bool m_bDragActive = false;
  int m_iDragStartX = 0, m_iDragStartY = 0, m_iDragX = 0, m_iDragY = 0;

  bool m_bObjectsMade = false;
  CDC m_dc;
  CFont m_fontTitle, m_fontAxis, m_fontAxisY, m_fontTick, m_fontMessage;
  PlotSymbolSet m_symbols;

  std::vector<std::pair<int, int>> m_drawnPoints;
  std::vector<double> m_drawnXTicks;
  bool m_bDrewLine = false;
  double m_drawnLine[4] = {0, 0, 0, 0};
  bool m_bDrewDragBox = false;
};
