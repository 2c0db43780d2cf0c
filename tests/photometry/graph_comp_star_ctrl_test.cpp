// The comparison-star graph: tick layout, scaling, the legend's rows, the mapping of points to
// pixels (zero spans included), the click selection with its ties and right-click rule, and a
// drawn surface whose symbols sit at their mapped pixels.
#include "photometry/graph_comp_star_ctrl.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "photometry/graph_comp_star_host.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "ui/draw_context.h"
#include "ui/image_surface.h"

namespace {

// The size is kept in plain fields, so a test can resize the view between two draws, as the legend
// test does.
struct GraphTestView : GraphCompStarView {
  int width = 640, height = 400, redraws = 0;
  int ViewWidth() const override { return width; }
  int ViewHeight() const override { return height; }
  void SetNeedsDisplay() override { ++redraws; }
};

// Stands in for the main program: image times go in through the times field, and each call the
// graph makes is appended to a list, so tests can check both its arguments and how often it came.
struct GraphTestHost : GraphCompStarHost {
  std::vector<double> times;
  std::vector<int> selectedImages;
  std::vector<std::pair<double, double>> centred, added;
  std::vector<double> GetImageTimes() override { return times; }
  void SelectImageAlone(int index) override { selectedImages.push_back(index); }
  void GotoRADec(double ra, double dec) override { centred.emplace_back(ra, dec); }
  void AddCompStarAt(double ra, double dec) override { added.emplace_back(ra, dec); }
};

// The graph is given the addresses of view_ and host_, so graph_ is declared after them: members
// are destroyed in reverse order, and the graph goes first.
class GraphCompStarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    graph_.SetView(&view_);
    graph_.SetHost(&host_);
  }
  // Paints into a fresh surface of the view's current size. Tests that need only the recorded
  // points, labels or status drop the returned surface.
  ImageSurface Draw() {
    ImageSurface surface(view_.width, view_.height);
    surface.Draw([this] { graph_.Draw(); });
    return surface;
  }
  testsupport::RecordingMessageBox alerts_;
  GraphTestView view_;
  GraphTestHost host_;
  CGraphCompStarCtrl graph_;
};

// The limit is strict, so channels from 251 to 255 pass as white.
bool IsWhite(const SurfacePixel& p) { return p.red > 250 && p.green > 250 && p.blue > 250; }

TEST(CompGraphLayout, TicksAndLegendRows) {
  // A 400-pixel plot with 30-pixel labels: int(370 / 60) = 6, so 7 ticks from 15 pixels in.
  const CompGraphTicks x = CompGraphXTicks(100, 500, 30);
  // n counts intervals, not ticks, which is why the last tick is first + n * 60 = 475.
  EXPECT_EQ(x.n, 6);
  EXPECT_EQ(x.first, 115);
  EXPECT_EQ(x.last, 115 + 6 * 60);
  // Too narrow for two intervals: one tick; far too narrow: none.
  EXPECT_EQ(CompGraphXTicks(100, 180, 30).n, 0);
  // 40 - 100 - 30 = -90, and -90 / 60 = -1.5 is truncated toward zero to -1.
  EXPECT_EQ(CompGraphXTicks(100, 40, 30).n, -1);
  // With n = -1 the plain formula would give 115 - 60 = 55; the last tick stays on the first
  // instead.
  EXPECT_EQ(CompGraphXTicks(100, 40, 30).last, 115);
  const CompGraphTicks y = CompGraphYTicks(40, 340, 12, 10);
  // Y ticks count upward from the bottom while pixel rows grow downward: first is 324, n is 278 /
  // 24 = 11, and last is 324 - 264 = 60.
  EXPECT_EQ(y.first, 340 - 10 - 6);
  EXPECT_EQ(y.n, (300 - 12 - 10) / 24);
  EXPECT_EQ(y.last, y.first - 2 * y.n * 12);
  // Thirty series in 200 pixels of 15-pixel lines: 12 lines fit, the heading takes one.
  const CompGraphLegend legend = CompGraphLegendRows(30, 200, 15);
  EXPECT_EQ(legend.rows, 11);
  // The height includes the heading: (11 + 1) * 15 = 180, and for five series (5 + 1) * 15 = 90.
  EXPECT_EQ(legend.height, 180);
  EXPECT_EQ(CompGraphLegendRows(5, 200, 15).rows, 5);
  EXPECT_EQ(CompGraphLegendRows(5, 200, 15).height, 90);
}

TEST_F(GraphCompStarTest, ScalingAutomaticAndBySpan) {
  // A lone point has no span of its own; the range reaches half a unit to each side of it on both
  // axes.
  graph_.AddPoint(-1, 100, 12.3, 0, 0);
  graph_.SetScaling(true, 0);
  EXPECT_DOUBLE_EQ(graph_.GetYMin(), 11.8);
  EXPECT_DOUBLE_EQ(graph_.GetYMax(), 12.8);
  EXPECT_DOUBLE_EQ(graph_.GetXMin(), 99.5);
  EXPECT_DOUBLE_EQ(graph_.GetXMax(), 100.5);

  graph_.ClearPoints();
  // The values are out of order on purpose of the median: sorted, the middle one is 10.2, and a
  // span of 1 around it gives 9.7 to 10.7. The mean, 11.07, would give 10.57 to 11.57. The x range
  // still runs over all the data, 10 to 13.
  for (double y : {13.0, 10.0, 10.2}) graph_.AddPoint(-1, y, y, 0, 0);
  graph_.SetScaling(false, 1);
  EXPECT_DOUBLE_EQ(graph_.GetYMin(), 9.7);
  EXPECT_DOUBLE_EQ(graph_.GetYMax(), 10.7);
  EXPECT_DOUBLE_EQ(graph_.GetXMin(), 10.0);
  EXPECT_DOUBLE_EQ(graph_.GetXMax(), 13.0);
}

TEST_F(GraphCompStarTest, ANewGraphShowsReadyInWhiteUntilTheStatusIsCleared) {
  ImageSurface surface = Draw();
  EXPECT_TRUE(graph_.IsStatusShown());
  EXPECT_EQ(graph_.Status(), "Ready.");
  EXPECT_TRUE(graph_.DrawnPoints().empty());
  EXPECT_TRUE(IsWhite(surface.PixelAt(50, 50)));
  EXPECT_TRUE(IsWhite(surface.PixelAt(600, 350)));
  graph_.SetProgress(false, 0, true);
  // The status is read after a new Draw each time; with no points, its text depends on the click
  // mode.
  Draw();
  EXPECT_EQ(graph_.Status(), "No data for this item.  Go to Graph->Generate Data");
  graph_.SetClickMode(kCompGraphClickFinder);
  Draw();
  EXPECT_EQ(graph_.Status(), "No data.  Please use a photometry catalog such as ATLAS.");
}

TEST_F(GraphCompStarTest, SymbolsSitAtTheirMappedPixelsInThePicture) {
  // Tests that expect drawn points make this call first, because a new graph starts with its
  // status shown.
  graph_.SetProgress(false, 0, false);
  graph_.AddPoint(-1, 0, 10, 1, 1);
  graph_.AddPoint(-1, 50, 11, 2, 2);
  graph_.AddPoint(-1, 100, 12, 3, 3);
  ImageSurface surface = Draw();
  ASSERT_EQ(graph_.DrawnPoints().size(), 3u);
  // The ranges run from the first to the last tick; magnitudes grow upward without invertY.
  const int xFirst = graph_.XFirstTick(), xLast = graph_.XLastTick();
  const int yTop = graph_.YTopTick(), yBottom = graph_.YBottomTick();
  // The middle point is halfway in both ranges, 50 of 0 to 100 and 11 of 10 to 12. Its x repeats
  // the truncating cast and is compared exactly; its y may differ by one pixel through rounding.
  const int expected[3][2] = {{xFirst, yBottom},
                              {static_cast<int>(xFirst + (xLast - xFirst) * 0.5), (yTop + yBottom) / 2},
                              {xLast, yTop}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(graph_.DrawnPoints()[i].x, expected[i][0]);
    EXPECT_NEAR(graph_.DrawnPoints()[i].y, expected[i][1], 1);
    // 25 is the symbol of an unselected point that belongs to no series (-1).
    EXPECT_EQ(graph_.DrawnPoints()[i].symbol, 25);
    // Ink within a pixel of the centre, none a symbol's width away.
    bool inked = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) inked |= !IsWhite(surface.PixelAt(expected[i][0] + dx, expected[i][1] + dy));
    }
    EXPECT_TRUE(inked);
    EXPECT_TRUE(IsWhite(surface.PixelAt(expected[i][0] - 6, expected[i][1] - 6)));
    EXPECT_TRUE(IsWhite(surface.PixelAt(expected[i][0] + 6, expected[i][1] - 6)));
  }
  // Y labels are listed from the bottom tick upward, so front() is the lowest label in the
  // picture.
  EXPECT_EQ(graph_.DrawnYLabels().front(), "10.00");
  EXPECT_EQ(graph_.DrawnYLabels().back(), "12.00");
  EXPECT_EQ(graph_.DrawnXLabels().front(), "0.00");
  EXPECT_EQ(graph_.DrawnXLabels().back(), "100.00");
  testsupport::ScopedAppData dir;
  EXPECT_TRUE(surface.WritePng(dir.File("graph.png")));

  // Inverting flips the mapping, not the label order: front() still belongs to the bottom tick,
  // which now carries 12.00.
  graph_.SetInvertY(true);
  Draw();
  EXPECT_EQ(graph_.DrawnPoints()[0].y, graph_.YTopTick());
  EXPECT_EQ(graph_.DrawnYLabels().front(), "12.00");
  EXPECT_EQ(graph_.DrawnYLabels().back(), "10.00");
}

TEST_F(GraphCompStarTest, ZeroSpansMapToTheFirstTickAndOneEnd) {
  graph_.SetProgress(false, 0, false);
  graph_.AddPoint(-1, 5, 7, 0, 0);
  // Two equal points make both spans 0, where (value - min) / (max - min) would be 0 / 0. They
  // land where a fraction of 0 would put them.
  graph_.AddPoint(-1, 5, 7, 0, 0);
  Draw();
  ASSERT_EQ(graph_.DrawnPoints().size(), 2u);
  EXPECT_EQ(graph_.DrawnPoints()[0].x, graph_.XFirstTick());
  EXPECT_EQ(graph_.DrawnPoints()[0].y, graph_.YBottomTick());
}

TEST_F(GraphCompStarTest, ClicksPickTheFirstOfEqualPointsAndARightClickKeepsTheSelection) {
  // Point x values are seconds after the first image: x = 60 belongs to time 1060, hence image
  // index 1 below.
  host_.times = {1000.0, 1060.0, 1120.0};
  CATALOG_STAR star{};
  graph_.SetCurrentStar(&star);
  graph_.SetProgress(false, 0, false);
  graph_.AddPoint(-1, 0, 10, 11, 21);
  graph_.AddPoint(-1, 60, 11, 12, 22);
  // Same place as the point before but another ra and dec, so the test can tell which of the two
  // was picked.
  graph_.AddPoint(-1, 60, 11, 13, 23);
  graph_.AddPoint(-1, 120, 12, 14, 24);
  Draw();
  int px = 0, py = 0;
  graph_.DataToPixel(60, 11, &px, &py);
  // The click is slightly off the symbol, so an exact hit is not required.
  graph_.OnMouseDown(px + 2, py - 1);
  ASSERT_NE(graph_.SelectedPoint(), nullptr);
  EXPECT_DOUBLE_EQ(graph_.SelectedPoint()->ra, 12);
  EXPECT_EQ(host_.selectedImages, std::vector<int>{1});
  ASSERT_EQ(host_.centred.size(), 1u);

  // Beside every point: a left click clears, a right click keeps what was selected.
  int rect[4];
  graph_.PlotRect(rect);
  // This corner is clear of symbols because the values rise from lower left to upper right.
  graph_.OnRightMouseDown(rect[0] + 3, rect[1] + 3);
  ASSERT_NE(graph_.SelectedPoint(), nullptr);
  EXPECT_DOUBLE_EQ(graph_.SelectedPoint()->ra, 12);
  graph_.AddSelectedToActive();
  ASSERT_EQ(host_.added.size(), 1u);
  // 22 is the dec of the first of the two equal points, so the right click left the selection
  // intact.
  EXPECT_DOUBLE_EQ(host_.added[0].second, 22);
  graph_.OnMouseDown(rect[0] + 3, rect[1] + 3);
  EXPECT_EQ(graph_.SelectedPoint(), nullptr);
  // Without a selection nothing is added, and the count stays at 1.
  graph_.AddSelectedToActive();
  EXPECT_EQ(host_.added.size(), 1u);
  Draw();
  for (const auto& p : graph_.DrawnPoints()) EXPECT_EQ(p.symbol, 25);
}

TEST_F(GraphCompStarTest, TheLegendListsOnlyTheSeriesThatFit) {
  view_.height = 220;
  graph_.SetProgress(false, 0, false);
  graph_.SetMultiSeries(true);
  graph_.SetSeriesCount(30);
  for (int s = 0; s < 30; ++s) graph_.AddPoint(s, s, 10 + 0.01 * s, 0, 0);
  Draw();
  EXPECT_GT(graph_.LegendNumbersShown(), 0);
  EXPECT_LT(graph_.LegendNumbersShown(), 30);
  // Series 29 is drawn with symbol 30 although the legend has no room for all the rows.
  EXPECT_EQ(graph_.DrawnPoints().back().symbol, 30);

  view_.height = 600;
  // All thirty points remain; the legend follows the series count, not the points.
  graph_.SetSeriesCount(3);
  Draw();
  EXPECT_EQ(graph_.LegendNumbersShown(), 3);
}

}  // namespace
