// The multi-range graph model: the x step rule and x range, the exponential RMSE window, the
// drawing at the mapped positions, picking within 15 px with its tooltip and highlight, and the
// empty graph.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "satellites/graph_multi_range_dlg.h"
#include "satellites/view_multi_range.h"
#include "ui/axis_range_ctrl.h"
#include "ui/image_surface.h"

namespace {

// Stands in for the window with a fixed size of 800 by 500 pixels, so mapped positions are
// repeatable. A redraw request is just counted; nothing is painted until a test calls DrawNow.
class FakeMultiRangeView : public MultiRangeView {
 public:
  int ViewWidth() const override { return 800; }
  int ViewHeight() const override { return 500; }
  void SetNeedsDisplay() override { ++redraws; }
  int redraws = 0;
};

// Compares window bounds as text with seven decimals, the precision of the RMSE labels, instead of
// by a numeric tolerance.
std::string Fixed7(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", v);
  return text;
}

// The model keeps a pointer to the view, so view_ is declared first and is destroyed after model_.
class ViewMultiRangeTest : public ::testing::Test {
 protected:
  void SetUp() override { model_.SetView(&view_); }
  // Only range and RMSE place the point; the fixed eccentricity 0.0123 and 14.2 revolutions per
  // day come back in the tooltip text.
  void Add(double range, double rmse) { model_.AddPoint("1 L1", "2 L2", range, rmse, 0.0123, 14.2); }
  // Paints the model's present state into a fresh surface. DrawnXLabels and DrawnYLabels describe
  // the latest such drawing, so tests draw before they read them.
  ImageSurface DrawNow() {
    ImageSurface surface(view_.ViewWidth(), view_.ViewHeight());
    surface.Draw([&] { model_.Draw(); });
    return surface;
  }
  // The drawn centre of a point: its mapped position moved down by half a label height.
  void DrawnAt(double range, double rmse, int* x, int* y) const {
    // ValueToView gives the position that picking measures from; the painted dot lies half a label
    // height lower, which is why pixel checks use DrawnAt and mouse presses use ValueToView.
    double vx = 0, vy = 0;
    model_.ValueToView(range, rmse, &vx, &vy);
    *x = static_cast<int>(vx);
    *y = static_cast<int>(vy + model_.LabelHalfHeight());
  }

  FakeMultiRangeView view_;
  CViewMultiRange model_;
};

TEST(MultiRangeScaleTest, XStepRule) {
  // Each pair sits on both sides of a limit, and a limit itself already takes the larger step: a
  // span of 4.99 gives 0.5 and 5 gives 1. From 1.5e8 on there is no fixed step.
  const struct {
    double span;
    double step;  // 0: no fixed step
  } cases[] = {{0, 0.25},     {1.99, 0.25}, {2, 0.5},     {4.99, 0.5},   {5, 1},         {14.9, 1},
               {15, 2},       {29.9, 2},    {30, 5},      {59.9, 5},     {60, 10},       {149, 10},
               {150, 20},     {599, 50},    {600, 100},   {1.49e8, 1e7}, {1.5e8, 0},     {1e9, 0}};
  for (const auto& c : cases) {
    const std::optional<double> step = MultiRangeXStep(c.span);
    if (c.step == 0) {
      EXPECT_FALSE(step.has_value()) << c.span;
    } else {
      ASSERT_TRUE(step.has_value()) << c.span;
      EXPECT_DOUBLE_EQ(*step, c.step) << c.span;
    }
  }
}

TEST(MultiRangeScaleTest, RMSEWindowOfTheStrip) {
  // The strip's scale is exponential: from 1 to 2 to 3 the RMSE goes 0.0006669, 0.0444704,
  // 2.9655605, a factor of about 66.7 for each unit. Strip value 0 is shown as exactly zero.
  const struct {
    double low, high;
    const char* shownLow;
    const char* shownHigh;
  } cases[] = {{0, 3, "0.0000000", "2.9655605"}, {1, 2, "0.0006669", "0.0444704"}};
  for (const auto& c : cases) {
    double low = 0, high = 0;
    MultiRangeYWindow(c.low, c.high, &low, &high);
    EXPECT_EQ(Fixed7(low), c.shownLow);
    EXPECT_EQ(Fixed7(high), c.shownHigh);
  }
  // Plain formatting would print a tiny negative value as "-0.0000000"; rounding noise such as
  // -4e-9 has to lose its sign, whereas -2e-8 keeps it.
  EXPECT_EQ(MultiRangeYLabel(-4e-9), "0.0000000");
  EXPECT_EQ(MultiRangeYLabel(-2e-8), "-0.0000000");
}

TEST_F(ViewMultiRangeTest, XRangeFromThePoints) {
  // A single point has span 0, hence step 0.25, and the upper end lies one step beyond it: 5 +
  // 0.25.
  Add(5, 0.1);
  EXPECT_DOUBLE_EQ(model_.XMin(), 0);
  EXPECT_DOUBLE_EQ(model_.XMax(), 5.25);
  EXPECT_DOUBLE_EQ(model_.FixedXStep(), 0.25);

  CViewMultiRange wide;
  wide.SetView(&view_);
  // The loop ends at 8.502, so the point at 9.0 is added separately. The span 9 - 1.002 = 7.998
  // gives step 1 and an upper end of 9 + 1 = 10.
  for (double r = 1.002; r <= 9.0; r += 0.5) wide.AddPoint("1", "2", r, 0.5, 0, 0);
  wide.AddPoint("1", "2", 9.0, 0.5, 0, 0);
  EXPECT_DOUBLE_EQ(wide.XMin(), 0);
  EXPECT_DOUBLE_EQ(wide.XMax(), 10);
  EXPECT_DOUBLE_EQ(wide.FixedXStep(), 1);
  ImageSurface surface(800, 500);
  surface.Draw([&] { wide.Draw(); });
  const std::vector<std::string> labels = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  EXPECT_EQ(wide.DrawnXLabels(), labels);

  CViewMultiRange huge;
  // The span of 199999000 is above the largest limit, so no step applies and the range runs from
  // the first point to the last without a margin. No view is set: adding points does not need one.
  huge.AddPoint("1", "2", 1e3, 0.5, 0, 0);
  huge.AddPoint("1", "2", 2e8, 0.5, 0, 0);
  EXPECT_FALSE(huge.HasFixedXStep());
  EXPECT_DOUBLE_EQ(huge.XMin(), 1e3);
  EXPECT_DOUBLE_EQ(huge.XMax(), 2e8);
}

TEST_F(ViewMultiRangeTest, PointsAreDrawnAtTheirMappedPositionsAndJoined) {
  Add(1.5, 0.5);
  Add(3.0, 1.2);
  Add(4.5, 2.9);
  Add(5.0, 3.5);  // above the window: not drawn, not joined
  const ImageSurface surface = DrawNow();
  int rect[4];
  model_.PlotRect(rect);
  EXPECT_GT(rect[2] - rect[0], 500);
  // The exact colour of a dot's centre; the joining line is smoothed at its edges and is therefore
  // tested with bounds below.
  const SurfacePixel red{255, 0, 0, 255};
  int x = 0, y = 0;
  for (const auto& p : {std::pair{1.5, 0.5}, std::pair{3.0, 1.2}, std::pair{4.5, 2.9}}) {
    DrawnAt(p.first, p.second, &x, &y);
    EXPECT_EQ(surface.PixelAt(x, y), red) << p.first;
  }
  // The joining line passes half-way between the first two points.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  DrawnAt(1.5, 0.5, &x0, &y0);
  DrawnAt(3.0, 1.2, &x1, &y1);
  const SurfacePixel mid = surface.PixelAt((x0 + x1) / 2, (y0 + y1) / 2);
  EXPECT_TRUE(mid.red > 200 && mid.green < 80 && mid.blue < 80) << "red, but for the line's smoothing";
  DrawnAt(5.0, 3.5, &x, &y);
  // The value 3.5 maps above the window, so the sampled row is held at least 3 px below the plot's
  // top edge, where a clipped dot or joining line would show.
  EXPECT_NE(surface.PixelAt(x, std::max(y, rect[1] + 3)), red);
  // The y labels run over the whole window of the strip, 0 to 2.9655605.
  ASSERT_FALSE(model_.DrawnYLabels().empty());
  EXPECT_EQ(model_.DrawnYLabels().front(), "0.0000000");
  EXPECT_EQ(model_.DrawnYLabels().back(), "2.9655605");
}

TEST_F(ViewMultiRangeTest, PickWithinFifteenPixelsShowsTheTooltipAndKeepsTheHighlight) {
  Add(4.0, 0.4);
  Add(8.0, 1.0);
  DrawNow();
  double x = 0, y = 0;
  model_.ValueToView(4.0, 0.4, &x, &y);
  // 10 px to the right of the mapped position, inside the 15 px limit.
  model_.OnMouseDown(static_cast<int>(x) + 10, static_cast<int>(y));
  EXPECT_EQ(model_.PickedIndex(), 0);
  EXPECT_TRUE(model_.HasTooltip());
  EXPECT_EQ(model_.TooltipText(),
            "Range=4.000 Earth radii\r\n     =0.01230 ecc\r\n     =14.200 revs/day\r\n RMSE=0.4000000");
  EXPECT_TRUE(model_.Points()[0].picked);
  const ImageSurface pressed = DrawNow();
  int dx = 0, dy = 0;
  DrawnAt(4.0, 0.4, &dx, &dy);
  // 6 px left of the centre is red only when the dot has grown, so this pixel tells the picked
  // size from the normal one.
  EXPECT_EQ(pressed.PixelAt(dx - 6, dy), (SurfacePixel{255, 0, 0, 255})) << "a picked point is drawn larger";
  // The press was at x + 10 and the box begins at x + 17, so x + 20 is 3 px inside it.
  EXPECT_EQ(pressed.PixelAt(static_cast<int>(x) + 20, static_cast<int>(y) + 5), (SurfacePixel{0, 0, 0, 255}))
      << "the tooltip box starts 7 px right of the press";

  // Release undoes part of the pick: the tooltip and the point's picked flag go, while PickedIndex
  // stays and keeps the highlight until the next press.
  model_.OnMouseUp();
  EXPECT_FALSE(model_.HasTooltip());
  EXPECT_EQ(model_.PickedIndex(), 0) << "the picked point keeps its highlight";
  EXPECT_FALSE(model_.Points()[0].picked);
  const ImageSurface released = DrawNow();
  // 20 px left of the dot, clear of its red, so the light green of the highlight is visible there.
  EXPECT_EQ(released.PixelAt(dx - 20, dy - 5), (SurfacePixel{128, 255, 128, 255})) << "the highlight";

  // 16 px away from every point picks nothing; the highlight goes.
  model_.OnMouseDown(static_cast<int>(x) + 16, static_cast<int>(y));
  EXPECT_EQ(model_.PickedIndex(), -1);
  EXPECT_FALSE(model_.HasTooltip());
  EXPECT_EQ(model_.TooltipText(), "");
  const ImageSurface missed = DrawNow();
  EXPECT_NE(missed.PixelAt(dx - 20, dy - 5), (SurfacePixel{128, 255, 128, 255}));
  // Outside the plot nothing is picked even on a point's column.
  int rect[4];
  model_.PlotRect(rect);
  // Five pixels below the bottom edge of the plot, given by rect[3].
  EXPECT_EQ(model_.PickPoint(static_cast<int>(x), rect[3] + 5), nullptr);
}

TEST_F(ViewMultiRangeTest, TheStripsChooseTheShownWindow) {
  CAxisRangeCtrl horz, vert;
  CGraphMultiRangeDlg dlg;
  // Links both strips and the model to the dialog and sets the ranges for an empty graph; the
  // strips are declared before the dialog, so they outlive its pointers.
  dlg.SetupStrips(&horz, &vert, &model_);
  EXPECT_DOUBLE_EQ(horz.GetHigh(), 20);
  EXPECT_DOUBLE_EQ(vert.GetLow(), 0);
  EXPECT_DOUBLE_EQ(vert.GetHigh(), 3);
  dlg.AddPoint("1 L1", "2 L2", 5, 0.01, 0.001, 14);
  EXPECT_DOUBLE_EQ(horz.GetHigh(), 5.25) << "the x strip follows the points";
  // The RMSE strip's handles at 1 and 2 (the strip is inverted: larger values lie towards the top).
  vert.SetLow(1);
  vert.SetHigh(2);
  dlg.OnVertRangeChanged();
  horz.SetHigh(10);
  dlg.OnHorzRangeChanged();
  EXPECT_EQ(Fixed7(model_.YLow()), "0.0006669");
  EXPECT_EQ(Fixed7(model_.YHigh()), "0.0444704");
  EXPECT_DOUBLE_EQ(model_.XMax(), 10);
  EXPECT_GT(view_.redraws, 0);
  DrawNow();
  ASSERT_FALSE(model_.DrawnYLabels().empty());
  EXPECT_EQ(model_.DrawnYLabels().front(), "0.0006669");
  EXPECT_EQ(model_.DrawnYLabels().back(), "0.0444704");
  EXPECT_EQ(model_.DrawnXLabels().back(), "10");
  // A new point puts the RMSE strip back to 0 ... 3.
  dlg.AddPoint("1 L1", "2 L2", 6, 0.01, 0.001, 14);
  // The handles had been left at 1 and 2, so this shows that AddPoint resets the strip as well as
  // the model's window.
  EXPECT_DOUBLE_EQ(vert.GetHigh(), 3);
  EXPECT_EQ(Fixed7(model_.YHigh()), "2.9655605");
}

TEST_F(ViewMultiRangeTest, WithoutPointsOnlyTheNoDataText) {
  const ImageSurface surface = DrawNow();
  EXPECT_EQ(surface.PixelAt(5, 5), (SurfacePixel{0, 0, 0, 255}));
  EXPECT_EQ(surface.PixelAt(790, 490), (SurfacePixel{0, 0, 0, 255}));
  bool white = false;
  // The exact glyph pixels depend on the font, so the test looks for one bright pixel in a 200 by
  // 20 block around the view's centre at (400, 250).
  for (int x = 300; x < 500 && !white; ++x) {
    for (int y = 240; y < 260 && !white; ++y) white = surface.PixelAt(x, y).red > 200;
  }
  EXPECT_TRUE(white) << "\"No data available.\" in white";
  EXPECT_TRUE(model_.DrawnXLabels().empty());
  EXPECT_EQ(model_.PickPoint(400, 250), nullptr);
}

}  // namespace
