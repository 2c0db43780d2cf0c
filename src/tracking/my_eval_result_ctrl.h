// CMyEvalResultCtrl, the threshold-evaluation graph: a 21 x 21 grid over detection sensitivity
// (across, 0..100) and granularity (down, 100..0), one cell per tracker run of the selected target
// size, coloured by the share of targets detected or by how much faster the run was than the
// slowest, with a read-out of the cell under the mouse. Drawn through a CDC on the view's current
// drawing context; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tracking/eval_threshold_records.h"
#include "ui/cdc.h"

// What the graph needs of its view.
class EvalResultView {
 public:
  virtual ~EvalResultView() = default;
  virtual void SetNeedsDisplay() = 0;
};

// One cell of the grid. Colours are packed 0x00BBGGRR.
struct EVAL_CELL_INFO {
  uint32_t detectionColor = 0xff808080;
  uint32_t timeFactorColor = 0xff808080;
  double pctDetected = 0;
  double timeMs = 0;
  double timeFactor = 0;  // slowest run time / this run time
  int32_t granularity = 0;
  int32_t sensitivity = 0;
  bool filled = false;
};

class CMyEvalResultCtrl {
 public:
  static constexpr int kLeft = 60;  // pixel position of the first cell
  static constexpr int kTop = 40;
  static constexpr int kColumns = 21;
  static constexpr int kRows = 21;
  static constexpr int kCellPitch = 16;
  static constexpr int kModeDetection = 0;
  static constexpr int kModeTimeFactor = 1;
  static constexpr const char* kEmptyTitle = "No target size selected";
  static constexpr uint32_t kEmptyCellColor = 0xff808080;

  explicit CMyEvalResultCtrl(EvalResultView* view = nullptr);

  // Fills the cells from the runs (all empty for null): the cell of column c and row r takes the
  // first run whose sensitivity and granularity, rounded down to multiples of 5, are 5c and
  // 100 - 5r.
  void Rebuild(const std::vector<EVAL_THRESHOLD_RESULT>* runs);
  void SetTitle(const std::string& title) { m_title = title; }
  const std::string& GetTitle() const { return m_title; }
  void SetMode(int mode) { m_iMode = mode; }
  int GetMode() const { return m_iMode; }
  void Redraw();

  // Draws the graph on a width x height view.
  void Draw(int width, int height);
  // The pointer at (x, y) of the view; asks for a redraw when the hovered cell changed.
  void OnMouseMove(int x, int y);

  const EVAL_CELL_INFO& Cell(int column, int row) const { return m_cells[static_cast<size_t>(row * kColumns + column)]; }
  int HoverColumn() const { return m_iHoverColumn; }
  int HoverRow() const { return m_iHoverRow; }
  // Largest run time of the filled cells, -1 when none is filled.
  double MaxTime() const { return m_dMaxTime; }
  // The read-out of the hovered cell; empty when no cell is hovered.
  std::string HoverText() const;

  // The cell under a view position; false (and -1, -1) outside the grid.
  static bool CellAt(int x, int y, int& column, int& row);
  // The colour scales, red to green.
  static uint32_t DetectionColor(double pctDetected);
  static uint32_t TimeFactorColor(double timeFactor);

 private:
  void MakeFonts();

  double m_dMaxTime = -1;
  int m_iMode = kModeDetection;
  int m_iHoverColumn = -1;
  int m_iHoverRow = -1;
  std::array<EVAL_CELL_INFO, kColumns * kRows> m_cells{};
  std::string m_xLabel = "Sensitivity";
  std::string m_yLabel = "Granularity";
  std::string m_title = kEmptyTitle;
  CFont m_fontTitle, m_fontXLabel, m_fontYLabel, m_fontXNumbers, m_fontYNumbers, m_fontInfo;
  int m_iWidth = 0;
  int m_iHeight = 0;
  CDC m_dc;
  bool m_bFontsReady = false;
  EvalResultView* m_pView;  // not owned; may be null
};
