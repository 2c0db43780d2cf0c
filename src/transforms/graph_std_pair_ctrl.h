// CGraphStdPairCtrl, the standard-pair graph: one point per pair (standard colour against the
// chosen quantity) on the shared plot frame, the fitted line with two lines at twice the spread of
// the residuals, a rubber-band or click selection and the context menu's flag changes. Main thread
// only.
#pragma once

#include <string>
#include <vector>

#include "photometry/graph_plot_frame.h"
#include "transforms/std_mag_pairs.h"

class GraphStdPairHost;

class CGraphStdPairCtrl : public CGraphPlotFrame {
 public:
  CGraphStdPairCtrl();
  ~CGraphStdPairCtrl();

  void SetHost(GraphStdPairHost* host) { m_host = host; }

  // Points gone (the pairs untouched), ranges 0 ... 1, no line.
  void Reset();
  // Clears the pair's selection and appends it; the first point after a reset sets both ranges to
  // itself, later ones widen them. The pair must outlive the next Reset.
  void AddPoint(STD_MAG_PAIR* pair);
  void SetLine(double slope, double intercept);
  void SetMarkerSize(int size) { m_pointSize = size; }

  void Draw();
  // Mouse positions in view pixels, origin top left. shift: the Shift key is held at mouse-up.
  void OnMouseDown(int x, int y);
  void OnMouseMoved(int x, int y);
  void OnMouseUp(bool shift);
  // The context menu.
  void OnMenuDeactivate();
  void OnMenuDelete();
  void OnMenuRestore();
  void ResetSelection();

  // Read back for windows and tests.
  const std::vector<STD_MAG_PAIR*>& Points() const { return m_points; }
  bool HasLine() const { return m_hasLine; }
  double Slope() const { return m_slope; }
  double Intercept() const { return m_intercept; }
  int MarkerSize() const { return m_pointSize; }
  bool IsSelecting() const { return m_selection.active; }
  // The sample standard deviation of the absolute residuals of the active points.
  double Spread() const;
  // Pixel ends of a line y = m x + c over the x range as drawn (false: not drawn).
  bool LinePixels(double m, double c, int ends[4]) const;

 private:
  struct Selection {
    bool active = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  void DrawGraph();
  void DrawFitLines();
  void DrawOneLine(double m, double c);
  void DrawPoints();
  void DrawSelection();
  void SelectInRect(int left, int top, int right, int bottom, bool shift);
  bool InsidePlot(int x, int y) const;

  GraphStdPairHost* m_host = nullptr;
  std::vector<STD_MAG_PAIR*> m_points;
  double m_intercept = 0, m_slope = 0;
  bool m_hasLine = false;
  Selection m_selection;
};
