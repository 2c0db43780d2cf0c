// The threshold-evaluation graph: which cell a run fills, the time factors, the colour scales, the
// hovered cell and its read-out, and the cells as drawn.
#include "tracking/my_eval_result_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/surface_probe.h"

namespace {

// Value-initialises the record, so fields not passed here are zero. The arguments run sensitivity,
// granularity, percent detected, milliseconds; both pairs are of one type, so a swap would
// compile.
EVAL_THRESHOLD_RESULT EvalGraphRun(int sens, int gran, double pct, double ms) {
  EVAL_THRESHOLD_RESULT r{};
  r.Sensitivity = sens;
  r.Granularity = gran;
  r.PctDetected = pct;
  r.TimeMs = ms;
  return r;
}

// Stands in for the owning view and counts redraw requests, so a test can tell a mouse move that
// changed the hovered cell from one that did not.
struct EvalGraphCountingView : EvalResultView {
  void SetNeedsDisplay() override { ++redraws; }
  int redraws = 0;
};

// Both settings are rounded down to a multiple of five. Columns count sensitivity upwards and rows
// count granularity downwards from 100: the run (47, 83) becomes (45, 80), column 45 / 5 = 9 and
// row (100 - 80) / 5 = 4.
TEST(MyEvalResultCtrl, RunsFillTheCellOfTheirRoundedPairWithTimeFactors) {
  CMyEvalResultCtrl graph;
  const std::vector<EVAL_THRESHOLD_RESULT> runs = {EvalGraphRun(47, 83, 62.5, 100), EvalGraphRun(0, 100, 10, 400),
                                                   EvalGraphRun(45, 84, 99, 50), EvalGraphRun(100, 0, 0, 0)};
  graph.Rebuild(&runs);
  EXPECT_EQ(graph.MaxTime(), 400.0);
  const EVAL_CELL_INFO& c94 = graph.Cell(9, 4);  // sensitivity 45, granularity 80: the first run wins
  EXPECT_TRUE(c94.filled);
  EXPECT_EQ(c94.sensitivity, 47);
  EXPECT_EQ(c94.granularity, 83);
  EXPECT_EQ(c94.pctDetected, 62.5);
  // The factor is the longest time divided by the run's own: 400 / 100 = 4. The slowest run
  // therefore has factor 1.
  EXPECT_DOUBLE_EQ(c94.timeFactor, 4.0);
  EXPECT_DOUBLE_EQ(graph.Cell(0, 0).timeFactor, 1.0);
  // A time of zero cannot be divided by, so the factor stays 0 and takes the scale's separate
  // colour for zero.
  EXPECT_EQ(graph.Cell(20, 20).timeFactor, 0.0) << "a run without time";
  EXPECT_EQ(graph.Cell(20, 20).timeFactorColor, 0xffdafaa5u);
  int filled = 0;
  for (int r = 0; r < CMyEvalResultCtrl::kRows; ++r) {
    for (int c = 0; c < CMyEvalResultCtrl::kColumns; ++c) filled += graph.Cell(c, r).filled ? 1 : 0;
  }
  // Four runs fill three cells, because (47, 83) and (45, 84) share one.
  EXPECT_EQ(filled, 3);
  EXPECT_EQ(graph.Cell(1, 1).detectionColor, CMyEvalResultCtrl::kEmptyCellColor);

  // A null list empties the graph again: the maximum time goes back to -1 and the cells of the
  // previous rebuild are cleared.
  graph.Rebuild(nullptr);
  EXPECT_EQ(graph.MaxTime(), -1.0);
  EXPECT_FALSE(graph.Cell(9, 4).filled);
  EXPECT_EQ(graph.Cell(9, 4).timeFactorColor, CMyEvalResultCtrl::kEmptyCellColor);
  EXPECT_EQ(graph.GetTitle(), "No target size selected");
}

// A value equal to a bound belongs to the next colour: detection 1.5 is still in the first band,
// while 6.25 already gives the second. The colours are packed with red in the lowest byte, so
// 0xff5959ff is red 0xff, green 0x59, blue 0x59.
TEST(MyEvalResultCtrl, ColourScalesTakeTheFirstBoundAboveTheValue) {
  const struct {
    double value;
    uint32_t detection;
    uint32_t timeFactor;
  } cases[] = {{0, 0xff5959ff, 0xffdafaa5},    {1, 0xff5959ff, 0xff5959ff},     {1.5, 0xff5959ff, 0xff687bfd},
               {6.25, 0xff687bfd, 0xff83cafa}, {62.5, 0xff8ff8cb, 0xff18f534},  {87.5, 0xffa7f426, 0xffa7f426},
               {93.75, 0xffdafaa5, 0xffa7f426}, {99.9, 0xffdafaa5, 0xffa7f426}, {100, 0xffdafaa5, 0xffdafaa5}};
  for (const auto& c : cases) {
    EXPECT_EQ(CMyEvalResultCtrl::DetectionColor(c.value), c.detection) << c.value;
    EXPECT_EQ(CMyEvalResultCtrl::TimeFactorColor(c.value), c.timeFactor) << c.value;
  }
}

// The grid starts at (60, 40) with 21 by 21 cells of 16 pixels. Its right and bottom limits, 60 +
// 336 = 396 and 40 + 336 = 376, lie outside.
TEST(MyEvalResultCtrl, HoverFollowsTheGridAndRedrawsOnlyOnChange) {
  const struct {
    int x, y, column, row;
  } cases[] = {{60, 40, 0, 0},   {59, 40, -1, -1}, {60, 39, -1, -1}, {75, 55, 0, 0},
               {76, 56, 1, 1},   {395, 375, 20, 20}, {396, 40, -1, -1}, {60, 376, -1, -1}};
  for (const auto& c : cases) {
    // Starting from 7 shows that a miss writes -1 to both outputs instead of leaving them alone.
    int column = 7, row = 7;
    EXPECT_EQ(CMyEvalResultCtrl::CellAt(c.x, c.y, column, row), c.column >= 0) << c.x << "," << c.y;
    EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }

  EvalGraphCountingView view;
  CMyEvalResultCtrl graph(&view);
  const std::vector<EVAL_THRESHOLD_RESULT> runs = {EvalGraphRun(47, 83, 62.5, 100), EvalGraphRun(0, 100, 10, 400)};
  graph.Rebuild(&runs);
  // Nothing was hovered before and nothing is now, so no redraw is asked for.
  graph.OnMouseMove(59, 40);
  EXPECT_EQ(view.redraws, 0);
  EXPECT_EQ(graph.HoverText(), "");
  graph.OnMouseMove(60, 40);
  EXPECT_EQ(view.redraws, 1);
  EXPECT_EQ(graph.HoverColumn(), 0);
  EXPECT_EQ(graph.HoverRow(), 0);
  EXPECT_EQ(graph.HoverText(), "[S=0,G=100,D=10%,T=400ms (1.0X)]");
  graph.OnMouseMove(70, 50);
  EXPECT_EQ(view.redraws, 1) << "same cell";
  graph.OnMouseMove(60 + 16 * 9 + 3, 40 + 16 * 4 + 3);
  // The read-out gives the run's own settings, 47 and 83, not the rounded 45 and 80 of the cell;
  // 62.5 % is shown as 62.
  EXPECT_EQ(graph.HoverText(), "[S=47,G=83,D=62%,T=100ms (4.0X)]");
  graph.OnMouseMove(60 + 16 * 2, 40);
  EXPECT_EQ(graph.HoverText(), "[unknown]");
  graph.OnMouseMove(59, 40);
  // The four redraws are entering cell (0, 0), moving to (9, 4), moving to (2, 0) and leaving the
  // grid.
  EXPECT_EQ(view.redraws, 4);
  EXPECT_EQ(graph.HoverColumn(), -1);
}

// The expected values are given as red, green, blue, the reverse of the packed constants:
// 0xff8ff8cb is checked as 0xcb, 0xf8, 0x8f.
TEST(MyEvalResultCtrl, DrawsEachCellInTheColourOfItsMode) {
  CMyEvalResultCtrl graph;
  const std::vector<EVAL_THRESHOLD_RESULT> runs = {EvalGraphRun(47, 83, 62.5, 100), EvalGraphRun(0, 100, 10, 400)};
  graph.Rebuild(&runs);
  ImageSurface surface = uitest::WhiteSurface(440, 440);
  // The middle of the cell of column c and row r.
  auto cellPixel = [&](int c, int r) { return surface.PixelAt(60 + 16 * c + 8, 40 + 16 * r + 8); };
  surface.Draw([&] { graph.Draw(440, 440); });
  EXPECT_TRUE(uitest::Near(cellPixel(9, 4), 0xcb, 0xf8, 0x8f)) << "62.5 %";
  EXPECT_TRUE(uitest::Near(cellPixel(0, 0), 0xfd, 0x7b, 0x68)) << "10 %";
  EXPECT_TRUE(uitest::Near(cellPixel(5, 5), 0x80, 0x80, 0x80)) << "empty";
  EXPECT_FALSE(uitest::FindInk(surface, 0, 0, 440, 30).Empty()) << "the title";

  graph.SetMode(CMyEvalResultCtrl::kModeTimeFactor);
  graph.OnMouseMove(60 + 16 * 9, 40 + 16 * 4);
  // A fresh white surface keeps the first drawing out of the second check; otherwise the ink found
  // at the bottom could be left over.
  surface = uitest::WhiteSurface(440, 440);
  surface.Draw([&] { graph.Draw(440, 440); });
  EXPECT_TRUE(uitest::Near(cellPixel(9, 4), 0xfb, 0xb7, 0x79)) << "factor 4";
  EXPECT_TRUE(uitest::Near(cellPixel(0, 0), 0xff, 0x59, 0x59)) << "factor 1";
  // The hovered cell's outline is red and its read-out is written at the bottom.
  const SurfacePixel edge = surface.PixelAt(60 + 16 * 9 + 8, 40 + 16 * 4);
  EXPECT_GT(edge.red, edge.green + 60);
  EXPECT_FALSE(uitest::FindInk(surface, 0, 440 - 14, 440, 440).Empty()) << "the read-out";
}

}  // namespace
