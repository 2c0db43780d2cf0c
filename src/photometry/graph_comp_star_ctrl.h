// CGraphCompStarCtrl, the comparison-star graph: a scatter plot of points that stand for sky
// positions, optionally as numbered series with a legend, with an optional reference line and a
// status text in place of the plot. A click selects the nearest point and, by click mode, selects
// the image it was measured on and centres the viewer. Its plot frame (layout, ticks, labels,
// titles, data-to-pixel mapping) also serves the standard-pair graph. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "ui/cdc.h"
#include "ui/plot_symbol_set.h"

class GraphCompStarHost;

// What the graph needs of its view.
class GraphCompStarView {
 public:
  virtual ~GraphCompStarView() = default;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void SetNeedsDisplay() = 0;
};

struct COMP_STAR_GRAPH_POINT {
  double x = 0, y = 0;      // data units
  double ra = 0, dec = 0;   // degrees
  bool selected = false;
  bool savedSelected = false;
  int32_t series = -1;      // -1 none, else 0-based
};

// Click modes: what a click does besides selecting.
constexpr int kCompGraphClickActive = 0;  // active comparison stars: select the image, centre the viewer
constexpr int kCompGraphClickFinder = 1;  // comparison-star finder: centre the viewer

// Ticks along one axis: n + 1 marks (none when n is below 0) 2 × label apart from `first`.
struct CompGraphTicks {
  int n = -1;
  int first = 0;
  int last = 0;
};
// X ticks over a plot from left to right with labels w wide: n = int((right - left - w) / 2w),
// the first at left + w / 2.
CompGraphTicks CompGraphXTicks(int left, int right, int w);
// Y ticks with labels h high: n = int((bottom - top - h - tickLength) / 2h), the first (the
// bottom one) at bottom - tickLength - h / 2, going up.
CompGraphTicks CompGraphYTicks(int top, int bottom, int h, int tickLength);

// The legend's rows and height for n series in a height of `available`, with line height L.
struct CompGraphLegend {
  int rows = 0;
  int height = 0;
};
CompGraphLegend CompGraphLegendRows(int n, int available, int lineHeight);

class CGraphCompStarCtrl {
 public:
  CGraphCompStarCtrl();
  ~CGraphCompStarCtrl();
  CGraphCompStarCtrl(const CGraphCompStarCtrl&) = delete;
  CGraphCompStarCtrl& operator=(const CGraphCompStarCtrl&) = delete;

  void SetView(GraphCompStarView* view) { m_view = view; }
  void SetHost(GraphCompStarHost* host) { m_host = host; }

  // Drawing objects released, points cleared, reference line gone.
  void Reset();
  // Points gone; x and y back to 0 ... 1.
  void ClearPoints();
  // The first point after a clear sets both ranges to itself; later points widen them.
  void AddPoint(int series, double x, double y, double ra, double dec);
  // Automatic: y from the smallest to the largest point, and a zero x or y range opened to one
  // unit round its value; otherwise y spans `span` centred on the points' median y.
  void SetScaling(bool automatic, double span);
  void SetMultiSeries(bool on) { m_multiSeries = on; }
  void SetSeriesCount(int n) { m_seriesCount = n; }
  void SetClickMode(int mode) { m_clickMode = mode; }
  void SetCurrentStar(const CATALOG_STAR* star) { m_currentStar = star; }
  using SelectionCallback = void (*)(void* userData, const COMP_STAR_GRAPH_POINT* point);
  void SetSelectionCallback(void* userData, SelectionCallback callback) {
    m_callbackUserData = userData;
    m_selectionCallback = callback;
  }
  void SetLine(double slope, double intercept);
  void SetInvertY(bool on) { m_invertY = on; }
  void SetTitle(const std::string& text) { m_title = text; }
  void SetYTitle(const std::string& text) { m_yTitle = text; }
  void SetXTitle(const std::string& text) { m_xTitle = text; }
  void SetXLabelFormat(const std::string& text) { m_xLabelFormat = text; }
  void SetXMin(double v) { m_xMin = v; }
  void SetXMax(double v) { m_xMax = v; }
  void SetYMin(double v) { m_yMin = v; }
  void SetYMax(double v) { m_yMax = v; }
  double GetXMin() const { return m_xMin; }
  double GetXMax() const { return m_xMax; }
  double GetYMin() const { return m_yMin; }
  double GetYMax() const { return m_yMax; }
  // The status text in place of the plot (on), or the plot (off); redraws.
  void SetStatus(bool on, const std::string& text);
  // On: "Loading... (percent%)"; off: "Loading complete" and the plot again.
  void SetProgress(bool on, int percent, bool redraw);
  void Redraw();

  // The view's draw pass on the current drawing context.
  void Draw();
  // Mouse positions in view pixels, origin top left.
  void OnMouseDown(int x, int y) { SelectAt(x, y, false); }
  void OnRightMouseDown(int x, int y) { SelectAt(x, y, true); }
  // "Add to Active Comp Stars": the selected point's star, when a point is selected.
  void AddSelectedToActive();

  // Read back for windows and tests.
  const std::vector<COMP_STAR_GRAPH_POINT>& Points() const { return m_points; }
  const COMP_STAR_GRAPH_POINT* SelectedPoint() const { return m_selectedPoint; }
  bool IsStatusShown() const { return m_showStatus; }
  const std::string& Status() const { return m_status; }
  const std::string& Title() const { return m_title; }
  const std::string& YTitle() const { return m_yTitle; }
  const std::string& XTitle() const { return m_xTitle; }
  bool IsInvertY() const { return m_invertY; }
  bool IsMultiSeries() const { return m_multiSeries; }
  bool HasLine() const { return m_hasLine; }
  double Slope() const { return m_slope; }
  double Intercept() const { return m_intercept; }
  // Plot rectangle of the last layout: left, top, right, bottom.
  void PlotRect(int rect[4]) const;
  int XFirstTick() const { return m_xFirstTick; }
  int XLastTick() const { return m_xLastTick; }
  int YTopTick() const { return m_yTopTick; }
  int YBottomTick() const { return m_yBottomTick; }
  // Pixel centres and symbol numbers of the points drawn by the last draw, and its labels.
  struct DrawnPoint {
    int x, y, symbol;
  };
  const std::vector<DrawnPoint>& DrawnPoints() const { return m_drawnPoints; }
  const std::vector<std::string>& DrawnXLabels() const { return m_drawnXLabels; }
  const std::vector<std::string>& DrawnYLabels() const { return m_drawnYLabels; }
  int LegendNumbersShown() const { return m_legendShown; }
  // Data to view pixels by the last draw's ticks (truncated as drawn).
  void DataToPixel(double x, double y, int* px, int* py) const;

 private:
  void CreateDrawingObjects();
  void ReleaseDrawingObjects();
  void Layout();
  void LayoutLegend(int n, int available);
  void DrawStatus();
  void DrawGraph();
  void DrawLegend();
  void DrawLine();
  void DrawPoints();
  void Text(const std::string& text, double l, double t, double r, double b, unsigned flags, CFont* font);
  void Measure(const std::string& text, const CFont& font, double* w, double* h) const;
  void LabelSize(const std::string& format, double a, double b, double offset, double scale, int* w, int* h) const;
  void PixelToData(double px, double py, double* x, double* y) const;
  void SelectAt(int x, int y, bool rightClick);

  GraphCompStarView* m_view = nullptr;
  GraphCompStarHost* m_host = nullptr;
  uint32_t m_backgroundColour = 0xFFFFFFFF;
  int m_symbolColumns = 16;  // the columns of the "symbols1" sheet (512 pixels of 32-pixel cells)
  int m_seriesCount = 0;
  bool m_multiSeries = false;
  const COMP_STAR_GRAPH_POINT* m_selectedPoint = nullptr;
  void* m_callbackUserData = nullptr;
  SelectionCallback m_selectionCallback = nullptr;
  int m_clickMode = kCompGraphClickActive;
  double m_intercept = 0, m_slope = 0;
  bool m_hasLine = false;
  const CATALOG_STAR* m_currentStar = nullptr;
  int m_defaultSymbol = 25, m_selectedSymbol = 56;
  PlotSymbolSet m_symbols;
  std::vector<COMP_STAR_GRAPH_POINT> m_points;
  double m_xOffset = 0, m_xScale = 1, m_yOffset = 0, m_yScale = 1;
  bool m_hasPoints = false;
  double m_xMax = 1, m_xMin = 0, m_yMax = 1, m_yMin = 0;
  std::string m_xLabelFormat = "%.2f", m_yLabelFormat = "%.2f";
  bool m_connectPoints = false, m_invertY = false, m_showTickLabels = true, m_showAxisTitles = true,
       m_showFootnote = true, m_showTitle = true;
  std::string m_footnote, m_yTitle = "Magnitude", m_xTitle = "Time";
  int m_yTopTick = 0, m_yBottomTick = 0, m_xFirstTick = 0, m_xLastTick = 0;
  int m_titleTop = 10, m_xTickLength = 10, m_yTickLength = 10, m_xTitleHeight = 0, m_legendGap = 20;
  int m_left = -1, m_bottom = -1, m_right = -1, m_top = -1;
  int m_viewWidth = 0, m_viewHeight = 0;
  int m_pointSize = 2;
  int m_legendFontSize = 12, m_footnoteFontSize = 10, m_tickFontSize = 9, m_statusFontSize = 9, m_titleFontSize = 11,
      m_axisTitleFontSize = 9;
  bool m_showStatus = true;
  std::string m_status = "Ready.", m_title = "Comp Star Mag vs Time";
  int m_legendWidth = 0, m_legendRows = 0, m_legendHeight = 0;
  bool m_drawingObjectsMade = false;
  CFont m_fontTitle, m_fontStatus, m_fontTick, m_fontXTitle, m_fontYTitle, m_fontFootnote, m_fontLegend;
  CDC m_dc;

  std::vector<DrawnPoint> m_drawnPoints;
  std::vector<std::string> m_drawnXLabels, m_drawnYLabels;
  int m_legendShown = 0;
};
