// The X/Y graph drawn into a surface and written as PNG: points at their mapped pixels, the plot
// border rule, labels, the crosshair at the mouse and the threshold mark.
#include <gtest/gtest.h>

#include <vector>

#include "core/appearance.h"
#include "fake_plot_graph_window.h"
#include "support/test_paths.h"
#include "surface_probe.h"
#include "ui/plot_graph_dlg.h"

using uitest::FakePlotGraphWindow;
using uitest::FindInk;
using uitest::IsWhite;
using uitest::Near;

namespace {

// A graph over x 0..10 and y 0..10 in a view of width × height (plot left 50, top 50).
struct RenderedGraph {
  RenderedGraph(int width, int height, const std::vector<PLOT_POINT>& points) {
    window.width = width;
    window.height = height;
    dlg.SetWnd(nullptr, &window);
    for (const PLOT_POINT& p : points) dlg.AddPoint(p.x, p.y);
    dlg.SetAxisNames("X", "Y");
    dlg.ComputeDataRange();
    dlg.SetMinX(false, 0);
    dlg.SetMaxX(false, 10);
    dlg.SetMinY(false, 0);
    dlg.SetMaxY(false, 10);
  }
  ImageSurface Render() {
    ImageSurface s(window.width, window.height);
    s.Draw([this] { dlg.Draw(); });
    return s;
  }
  FakePlotGraphWindow window;
  CPlotGraphDlg dlg;
};

// A pixel shaded by the half of a width-1 black line.
bool HalfBlack(const SurfacePixel& p) { return Near(p, 128, 128, 128, 3); }

}  // namespace

TEST(PlotGraphRender, PngShowsThePointsAtTheirPixelsAndTheBorderRule) {
  // In a 400 × 300 view the plot spans x 50..400 and y 0..250: px = 50 + trunc(35 x),
  // py = 250 - trunc(25 y).
  RenderedGraph g(400, 300,
                  {{2, 4},         // (120, 150)
                   {0, 5},         // (50, 125): on the left border
                   {4.3, 0},       // (200, 250): on the bottom border
                   {7.3, -0.05},   // (305, 251): one pixel below, not drawn
                   {10, 8},        // (400, 50): on the right border
                   {6, 10.05}});   // (260, -1): one pixel above, not drawn
  g.window.mouseX = 380.6;
  g.window.mouseY = 240.3;
  g.dlg.OnMouseMove();
  g.dlg.SetThresholdParams(false, PLOT_SWEEP_LEFT_TO_RIGHT, 1, 8, 0.5);
  g.dlg.EvaluateThreshold();
  ASSERT_TRUE(g.dlg.IsFound());
  ASSERT_DOUBLE_EQ(g.dlg.ResultPosition(), 4.3);

  testsupport::TempDir dir;
  const std::string path = (dir / "graph.png").string();
  ASSERT_TRUE(g.Render().WritePng(path));
  std::unique_ptr<ImageSurface> png = ImageSurface::LoadPng(path);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->Width(), 400);
  ASSERT_EQ(png->Height(), 300);

  // A marker is a 4 × 4 square framed in black around its point and filled white.
  EXPECT_TRUE(HalfBlack(png->PixelAt(120, 147)));  // top edge y = 148
  EXPECT_TRUE(HalfBlack(png->PixelAt(117, 150)));  // left edge x = 118
  EXPECT_TRUE(IsWhite(png->PixelAt(120, 150)));    // inside
  EXPECT_TRUE(IsWhite(png->PixelAt(120, 145)));
  EXPECT_TRUE(IsWhite(png->PixelAt(125, 150)));
  EXPECT_TRUE(HalfBlack(png->PixelAt(51, 122)));   // left border point, top edge y = 123
  EXPECT_TRUE(HalfBlack(png->PixelAt(197, 251)));  // bottom border point, left edge x = 198
  EXPECT_TRUE(HalfBlack(png->PixelAt(397, 51)));   // right border point, left edge x = 398
  EXPECT_TRUE(IsWhite(png->PixelAt(302, 252)));    // below the plot: no marker
  EXPECT_TRUE(IsWhite(png->PixelAt(257, 1)));      // above the plot: no marker

  // Crosshair at the mouse position truncated to (380, 240).
  EXPECT_TRUE(HalfBlack(png->PixelAt(379, 100)));
  EXPECT_TRUE(HalfBlack(png->PixelAt(380, 100)));
  EXPECT_TRUE(HalfBlack(png->PixelAt(100, 239)));

  // Threshold mark: a red line dashed 15/15 from the top at px = 200.
  EXPECT_TRUE(Near(png->PixelAt(200, 5), 255, 128, 128, 3));
  EXPECT_TRUE(Near(png->PixelAt(199, 40), 255, 128, 128, 3));
  EXPECT_TRUE(IsWhite(png->PixelAt(200, 20)));

  // X labels below the axis from x = 50, every 50 pixels; Y labels right-aligned left of it.
  EXPECT_FALSE(FindInk(*png, 50, 257, 75, 275).Empty());
  EXPECT_FALSE(FindInk(*png, 100, 257, 125, 275).Empty());
  EXPECT_TRUE(FindInk(*png, 80, 257, 98, 275).Empty());
  const uitest::InkBox yLabel = FindInk(*png, 0, 240, 48, 249);
  ASSERT_FALSE(yLabel.Empty());
  EXPECT_GE(yLabel.right, 40);
  // Read-out and result texts share the line at H + 30.
  EXPECT_FALSE(FindInk(*png, 5, 280, 120, 296).Empty());
  EXPECT_FALSE(FindInk(*png, 250, 280, 396, 296).Empty());
}

TEST(PlotGraphRender, NoThresholdDrawsNoMarkAndAMarkOutsideTheRangeIsNotDrawn) {
  for (double threshold : {50.0, 8.0}) {
    RenderedGraph g(400, 300, {{2, 4}, {12, 9}, {13, 9}});
    g.dlg.SetThresholdParams(false, PLOT_SWEEP_LEFT_TO_RIGHT, 1, threshold, 1.0);
    g.dlg.EvaluateThreshold();
    EXPECT_EQ(g.dlg.IsFound(), threshold == 8.0);  // found at x = 12, beyond max X
    const ImageSurface s = g.Render();
    int reddish = 0;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 400; ++x) {
        const SurfacePixel p = s.PixelAt(x, y);
        if (p.red > p.green + 40) ++reddish;
      }
    }
    EXPECT_EQ(reddish, 0) << threshold;
    EXPECT_FALSE(FindInk(s, 250, 280, 396, 296).Empty()) << threshold;  // the text is there
  }
}

TEST(PlotGraphRender, LabelsNeedFiftyPixelsOfWidthAndTwentyOfHeight) {
  struct Case {
    int width, height;
    bool xLabels, yLabels;
  } cases[] = {{99, 300, false, true}, {100, 300, true, true}, {400, 69, true, false}, {400, 70, true, true}};
  for (const Case& c : cases) {
    RenderedGraph g(c.width, c.height, {});
    const ImageSurface s = g.Render();
    const int h = c.height - 50;
    EXPECT_EQ(!FindInk(s, 52, h + 6, c.width - 2, h + 22).Empty(), c.xLabels) << c.width << "x" << c.height;
    EXPECT_EQ(!FindInk(s, 2, 1, 47, h + 5).Empty(), c.yLabels) << c.width << "x" << c.height;
  }
}

TEST(PlotGraphRender, EmptyRangesDrawNoPoints) {
  RenderedGraph g(400, 300, {{5, 5}});
  g.dlg.SetMaxX(false, 0);
  g.dlg.SetMinX(false, 0);
  const ImageSurface s = g.Render();
  for (int x = 52; x < 380; ++x) ASSERT_TRUE(IsWhite(s.PixelAt(x, 125))) << x;
}

TEST(PlotGraphRender, DarkAppearanceDrawsWhiteOnBlack) {
  SetDarkAppearanceCheck([] { return true; });
  RenderedGraph g(400, 300, {{2, 4}});
  const ImageSurface s = g.Render();
  SetDarkAppearanceCheck(nullptr);
  EXPECT_TRUE(Near(s.PixelAt(300, 100), 0, 0, 0, 0));
  EXPECT_TRUE(Near(s.PixelAt(120, 150), 0, 0, 0, 0));  // marker filled with the background
  EXPECT_TRUE(Near(s.PixelAt(120, 147), 128, 128, 128, 3));
}
