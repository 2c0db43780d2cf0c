// CGraphCompStarCtrl, the comparison-star graph: a scatter plot of points that stand for sky
// positions, optionally as numbered series with a legend, with an optional reference line and a
// status text in place of the plot. A click selects the nearest point and, by click mode, selects
// the image it was measured on and centres the viewer. Drawn on CGraphPlotFrame, the frame it
// shares with the standard-pair graph. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "photometry/graph_plot_frame.h"
#include "ui/cdc.h"
#include "ui/plot_symbol_set.h"

class GraphCompStarHost;

using GraphCompStarView = GraphPlotView;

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

// The legend's rows and height for n series in a height of `available`, with line height L.
struct CompGraphLegend {
  int rows = 0;
  int height = 0;
};
CompGraphLegend CompGraphLegendRows(int n, int available, int lineHeight);

class CGraphCompStarCtrl : public CGraphPlotFrame {
 public:
  CGraphCompStarCtrl();
  ~CGraphCompStarCtrl();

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
  bool IsMultiSeries() const { return m_multiSeries; }
  bool HasLine() const { return m_hasLine; }
  double Slope() const { return m_slope; }
  double Intercept() const { return m_intercept; }
  // Pixel centres and symbol numbers of the points drawn by the last draw.
  struct DrawnPoint {
    int x, y, symbol;
  };
  const std::vector<DrawnPoint>& DrawnPoints() const { return m_drawnPoints; }
  int LegendNumbersShown() const { return m_legendShown; }

 private:
  void CreateDrawingObjects();
  void ReleaseDrawingObjects();
  void Layout();
  void LayoutLegend(int n, int available);
  void DrawGraph();
  void DrawLegend();
  void DrawLine();
  void DrawPoints();
  void SelectAt(int x, int y, bool rightClick);

  GraphCompStarHost* m_host = nullptr;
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
  int m_legendGap = 20;
  int m_legendFontSize = 12;
  int m_legendWidth = 0, m_legendRows = 0, m_legendHeight = 0;
  CFont m_fontLegend;

  std::vector<DrawnPoint> m_drawnPoints;
  int m_legendShown = 0;
};
