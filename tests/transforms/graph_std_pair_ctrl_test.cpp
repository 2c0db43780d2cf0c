// The standard-pair graph on a drawn surface: click and rectangle selection with Shift, the
// centring on the last selected star, the spread lines, a fit line outside the y range, the
// marker colours of active and deactivated pairs, single-pixel markers and the menu.
#include "transforms/graph_std_pair_ctrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/main_thread.h"
#include "transforms/graph_std_pair_host.h"
#include "ui/image_surface.h"

namespace {

struct PairTestView : GraphPlotView {
  int width = 640, height = 400, redraws = 0;
  int ViewWidth() const override { return width; }
  int ViewHeight() const override { return height; }
  void SetNeedsDisplay() override { ++redraws; }
};

struct PairTestHost : GraphStdPairHost {
  std::vector<std::pair<double, double>> centred;
  std::vector<std::pair<bool, bool>> flags;
  void GotoRADec(double ra, double dec) override { centred.emplace_back(ra, dec); }
  void SetSelectedPairFlags(bool deactivated, bool deleted) override { flags.emplace_back(deactivated, deleted); }
};

STD_MAG_PAIR GraphPair(double x, double y, double ra) {
  STD_MAG_PAIR p;
  std::memset(&p, 0, sizeof p);
  p.x = x;
  p.y = y;
  p.ra1 = ra;
  p.dec1 = -ra;
  return p;
}

constexpr SurfacePixel kFit{255, 127, 39, 255};
constexpr SurfacePixel kSpread{142, 55, 238, 255};

class GraphStdPairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    graph_.SetView(&view_);
    graph_.SetHost(&host_);
  }
  // Shows the pairs over x and y from 0 to 1 (the dialog's ranges), with the line when given.
  void Show(std::vector<STD_MAG_PAIR>& pairs, bool line = false, double slope = 0, double intercept = 0) {
    graph_.Reset();
    for (STD_MAG_PAIR& p : pairs) graph_.AddPoint(&p);
    if (line) graph_.SetLine(slope, intercept);
    graph_.SetXMin(0);
    graph_.SetXMax(1);
    graph_.SetYMin(0);
    graph_.SetYMax(1);
    graph_.SetStatus(false, "Loading complete");
  }
  ImageSurface Draw() {
    ImageSurface surface(view_.width, view_.height);
    surface.Draw([this] { graph_.Draw(); });
    return surface;
  }
  std::pair<int, int> PixelOf(const STD_MAG_PAIR& p) const {
    int px = 0, py = 0;
    graph_.DataToPixel(p.x, p.y, &px, &py);
    return {px, py};
  }
  int Count(const ImageSurface& s, const SurfacePixel& colour) const {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) n += s.PixelAt(x, y) == colour;
    return n;
  }
  void Drag(int x0, int y0, int x1, int y1, bool shift) {
    graph_.OnMouseDown(x0, y0);
    graph_.OnMouseMoved(x1, y1);
    graph_.OnMouseUp(shift);
  }
  static std::vector<bool> Selected(const std::vector<STD_MAG_PAIR>& pairs) {
    std::vector<bool> s;
    for (const auto& p : pairs) s.push_back(p.selected);
    return s;
  }

  PairTestView view_;
  PairTestHost host_;
  CGraphStdPairCtrl graph_;
};

TEST_F(GraphStdPairTest, WithoutPointsTheStatusSaysNoData) {
  graph_.SetStatus(false, "Loading complete");
  Draw();
  EXPECT_EQ(graph_.Status(), "No data available.");
  EXPECT_FALSE(graph_.IsStatusShown());
  graph_.SetStatus(true, "Populating list control...");
  Draw();
  EXPECT_EQ(graph_.Status(), "Populating list control...");
}

TEST_F(GraphStdPairTest, ClickAndRectangleSelection) {
  // Two pairs a fraction of a pixel apart, one far away.
  std::vector<STD_MAG_PAIR> pairs = {GraphPair(0.5, 0.5, 10), GraphPair(0.5005, 0.5005, 11), GraphPair(0.9, 0.1, 12)};
  Show(pairs);
  Draw();
  const auto [x0, y0] = PixelOf(pairs[0]);
  const auto [x2, y2] = PixelOf(pairs[2]);

  // A click 3 pixels off in x and y still catches both; the viewer goes to the last in list order.
  graph_.OnMouseDown(x0 + 3, y0 - 3);
  EXPECT_TRUE(graph_.IsSelecting());
  graph_.OnMouseUp(false);
  EXPECT_FALSE(graph_.IsSelecting());
  EXPECT_EQ(Selected(pairs), (std::vector<bool>{true, true, false}));
  ASSERT_EQ(host_.centred.size(), 1u);
  EXPECT_EQ(host_.centred[0], std::make_pair(11.0, -11.0));

  // A rectangle round the far pair: alone without Shift, added with it.
  Drag(x2 - 5, y2 - 5, x2 + 5, y2 + 5, false);
  EXPECT_EQ(Selected(pairs), (std::vector<bool>{false, false, true}));
  graph_.OnMouseDown(x0 - 6, y0 - 6);
  graph_.OnMouseUp(false);
  Drag(x2 + 5, y2 + 5, x2 - 5, y2 - 5, true);  // dragged up and left
  graph_.OnMouseDown(x0 + 4, y0 + 4);
  graph_.OnMouseMoved(x0 - 4, y0 - 4);
  graph_.OnMouseUp(true);
  EXPECT_EQ(Selected(pairs), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(host_.centred.back(), std::make_pair(11.0, -11.0));

  // A rectangle that catches nothing clears everything, Shift or not, and centres nothing.
  const size_t centred = host_.centred.size();
  Drag(x0 + 30, y0 + 30, x0 + 40, y0 + 40, true);
  EXPECT_EQ(Selected(pairs), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(host_.centred.size(), centred);

  // A press outside the plot frame starts nothing: the release changes nothing.
  graph_.OnMouseDown(x0, y0);
  graph_.OnMouseUp(false);
  int rect[4];
  graph_.PlotRect(rect);
  graph_.OnMouseDown(rect[0] - 2, y0);
  EXPECT_FALSE(graph_.IsSelecting());
  graph_.OnMouseMoved(x2, y2);
  graph_.OnMouseUp(false);
  EXPECT_EQ(Selected(pairs), (std::vector<bool>{true, true, false}));

  // The menu: flags through the host; Reset Selection clears here only.
  graph_.OnMenuDeactivate();
  graph_.OnMenuDelete();
  graph_.OnMenuRestore();
  EXPECT_EQ(host_.flags, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, false}}));
  graph_.ResetSelection();
  EXPECT_EQ(Selected(pairs), (std::vector<bool>{false, false, false}));

  // Adding a pair again clears its selection.
  pairs[0].selected = true;
  Show(pairs);
  EXPECT_FALSE(pairs[0].selected);
}

TEST_F(GraphStdPairTest, SpreadLinesAndTheLineOutsideTheRange) {
  // On the line y = 0.5 x + 0.25: spread 0, both spread lines lie on the fit line and cover it.
  std::vector<STD_MAG_PAIR> onLine = {GraphPair(0.2, 0.35, 1), GraphPair(0.4, 0.45, 2), GraphPair(0.8, 0.65, 3)};
  Show(onLine, true, 0.5, 0.25);
  ImageSurface surface = Draw();
  EXPECT_DOUBLE_EQ(graph_.Spread(), 0);
  EXPECT_GT(Count(surface, kSpread), 100);
  EXPECT_EQ(Count(surface, kFit), 0);

  // Residuals 0.05, 0.05 and 0.1 (the deactivated pair's 0.3 is left out): spread
  // sample-stddev(0.05, 0.05, 0.1) = 0.028868; the fit line shows between the spread lines.
  std::vector<STD_MAG_PAIR> spread = {GraphPair(0.2, 0.40, 1), GraphPair(0.4, 0.40, 2), GraphPair(0.6, 0.65, 3),
                                      GraphPair(0.5, 0.2, 4)};
  spread[3].deactivated = true;
  Show(spread, true, 0.5, 0.25);
  surface = Draw();
  EXPECT_NEAR(graph_.Spread(), 0.0288675, 1e-6);
  EXPECT_GT(Count(surface, kFit), 100);
  EXPECT_GT(Count(surface, kSpread), 200);

  // Wholly above or below the y range: no line at all; the points are still drawn.
  for (double intercept : {1.5, -2.0}) {
    Show(onLine, true, 0.5, intercept);
    surface = Draw();
    EXPECT_EQ(Count(surface, kFit) + Count(surface, kSpread), 0) << intercept;
    const auto [px, py] = PixelOf(onLine[1]);
    EXPECT_EQ(surface.PixelAt(px, py), (SurfacePixel{0, 128, 0, 255})) << intercept;
  }
  // Crossing the range (steep, either sign): cut at the bottom and top of the range.
  for (double slope : {3.0, -3.0}) {
    Show(onLine, true, slope, slope > 0 ? -1.0 : 2.0);
    surface = Draw();
    int ends[4];
    ASSERT_TRUE(graph_.LinePixels(slope, slope > 0 ? -1.0 : 2.0, ends)) << slope;
    EXPECT_EQ(std::min(ends[1], ends[3]), graph_.YTopTick());
    EXPECT_EQ(std::max(ends[1], ends[3]), graph_.YBottomTick());
    EXPECT_GT(Count(surface, kFit), 50) << slope;
  }
}

TEST_F(GraphStdPairTest, MarkersByStateAndSize) {
  std::vector<STD_MAG_PAIR> pairs = {GraphPair(0.25, 0.25, 1), GraphPair(0.75, 0.75, 2)};
  pairs[1].deactivated = true;
  Show(pairs);
  graph_.SetMarkerSize(6);  // radius 11
  ImageSurface surface = Draw();
  const auto [ax, ay] = PixelOf(pairs[0]);
  const auto [dx, dy] = PixelOf(pairs[1]);
  EXPECT_EQ(surface.PixelAt(ax + 8, ay), (SurfacePixel{0, 128, 0, 255}));
  EXPECT_EQ(surface.PixelAt(dx, dy - 8), (SurfacePixel{224, 224, 224, 255}));
  EXPECT_EQ(surface.PixelAt(ax + 14, ay), (SurfacePixel{255, 255, 255, 255}));

  // Size 1: one black pixel each, active or not, nothing around it.
  graph_.SetMarkerSize(1);
  surface = Draw();
  for (const auto& p : pairs) {
    const auto [px, py] = PixelOf(p);
    for (int oy = -2; oy <= 2; ++oy) {
      for (int ox = -2; ox <= 2; ++ox) {
        const SurfacePixel expected = ox == 0 && oy == 0 ? SurfacePixel{0, 0, 0, 255} : SurfacePixel{255, 255, 255, 255};
        EXPECT_EQ(surface.PixelAt(px + ox, py + oy), expected) << p.ra1 << " " << ox << "," << oy;
      }
    }
  }

  // A selected pair gets the red ring round it.
  pairs[0].selected = true;
  graph_.SetMarkerSize(2);
  surface = Draw();
  const auto reddish = [&](int x, int y) {
    const SurfacePixel p = surface.PixelAt(x, y);
    return p.red > 200 && p.green < 160 && p.blue < 160;
  };
  bool ring = false;
  for (int y = ay - 5; y <= ay - 3; ++y) ring |= reddish(ax, y);
  EXPECT_TRUE(ring);

  // While the mouse is held the rubber band is drawn between the press and the mouse, kept one
  // pixel inside the plot frame; it goes with the release.
  int rect[4];
  graph_.PlotRect(rect);
  graph_.OnMouseDown(ax + 20, ay + 20);
  graph_.OnMouseMoved(rect[2] + 50, ay + 60);
  surface = Draw();
  bool band = false, beyond = false;
  for (int y = ay + 19; y <= ay + 21; ++y) band |= reddish(ax + 40, y);
  for (int x = rect[2] - 2; x <= rect[2] + 3; ++x) beyond |= reddish(x, ay + 40) && x > rect[2];
  EXPECT_TRUE(band);
  EXPECT_FALSE(beyond);
  graph_.OnMouseUp(false);
  surface = Draw();
  band = false;
  for (int y = ay + 19; y <= ay + 21; ++y) band |= reddish(ax + 40, y);
  EXPECT_FALSE(band);
  EXPECT_FALSE(reddish(PixelOf(pairs[1]).first, PixelOf(pairs[1]).second - 4));
}

}  // namespace
