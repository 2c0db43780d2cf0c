// CGraphResidualDlg, the logic of the residual graph: the reference image divided into an N × N
// grid, each cell painted by the grade of the median residual of the report's stars in it (dark
// grey below five stars), the cell under the mouse outlined in red with its median and star count
// in two text fields. Draws through its CDC. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "ui/cdc.h"
#include "ui/graph_residual_host.h"
#include "ui/graph_residual_source.h"
#include "ui/graph_residual_window.h"

// The median and star count of one grid cell; median -1 for an empty cell.
struct GraphResidualCell {
  double median = -1;
  int count = 0;
};

class CGraphResidualDlg : public CWnd {
 public:
  static constexpr int kMaxDivisions = 32;
  static constexpr int kMinStarsForGrade = 5;
  static constexpr double kMinFigure = 1.5;
  static constexpr uint32_t kNoDataColor = 0xFF404040;
  static constexpr uint32_t kBackgroundColor = 0xFF000000;

  // Fits the plot into the initial 512 × 512 view.
  explicit CGraphResidualDlg(GraphResidualHost* host);
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's controller as the CWnd's window, and its controls (not owned).
  void SetWnd(WindowControllerLink* link, GraphResidualWindow* window);
  // Fills the pop-up with "1" … "32", selects "1" and makes the grade brushes.
  void InitControls();
  void OnPopUpDivisions();
  // The view's draw pass over a view of that size in pixels.
  void Draw(double width, double height);
  // The mouse moved: a change of the cell under it redraws.
  void OnMouseMove();
  void Redraw();
  // Redraws when the report's rows, the report's presence or the first image's size changed since
  // the last draw; the window calls it on a timer.
  void Poll();

  // The grade (0 … 8) of a cell median and its packed colour.
  static int GradeOf(double median);
  static uint32_t GradeColor(int grade);
  // Median of the values: the mean of two, the upper middle one of an even count above two; -1
  // for none. Sorts the values.
  static double MedianOf(std::vector<double>& values);
  // The median and count of the rows whose figure qualifies and whose position lies in cell
  // (column, row) of an N × N grid over an image of that size.
  static GraphResidualCell CellStats(const std::vector<GraphResidualRow>& rows, int column, int row, int divisions,
                                     int imageWidth, int imageHeight);

  int Divisions() const { return m_iDivisions; }
  int PlotWidth() const { return m_iPlotWidth; }
  int PlotHeight() const { return m_iPlotHeight; }
  int GridLeft() const { return m_iGridLeft; }
  int GridTop() const { return m_iGridTop; }
  int CellWidth() const { return m_iCellWidth; }
  int CellHeight() const { return m_iCellHeight; }
  bool HoverValid() const { return m_bHoverValid; }
  int HoverColumn() const { return m_iHoverColumn; }
  int HoverRow() const { return m_iHoverRow; }

 private:
  void SetUpColors();
  // One solid brush per grade in its GradeColor.
  void CreateGradeBrushes();
  void ComputePlotSize();
  void ComputeGrid();
  void DrawCell(int column, int row, const GraphResidualCell& cell);

  int m_iHoverColumn = 0, m_iHoverRow = 0;
  bool m_bHoverValid = false;
  CBrush m_brushGrade[9];
  CBrush m_brushNoData;
  CBrush m_brushBackground;
  int m_iDivisions = 1;
  int m_iPlotWidth = 0, m_iPlotHeight = 0;
  int m_iViewWidth = 512, m_iViewHeight = 512;
  int m_iLastWidth = -1, m_iLastHeight = -1;
  bool m_bColorsReady = false;
  CDC m_dc;
  // The image size the plot was fitted to (0 without an image), and the grid of the last draw.
  int m_iImageWidth = 0, m_iImageHeight = 0;
  int m_iGridLeft = 0, m_iGridTop = 0, m_iCellWidth = 0, m_iCellHeight = 0;
  // What the last draw saw, for Poll.
  bool m_bDrawnSource = false;
  uint64_t m_uDrawnRevision = 0;
  std::vector<GraphResidualRow> m_rows;
  GraphResidualHost* m_pHost;
  GraphResidualWindow* m_pWindow = nullptr;
};
