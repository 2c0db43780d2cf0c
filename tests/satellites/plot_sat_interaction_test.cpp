// The satellite plot's interaction logic: segment distances, hover, selection, Goto Selection and
// the cursor read-out with its target and ETA lines.
#include <gtest/gtest.h>

#include "core/time_utils.h"
#include "satellites/fake_plot_sat_host.h"
#include "satellites/view_plot_sat.h"
#include "support/recording_message_box.h"

namespace {
using testsupport::FakePlotSatHost;

TEST(PlotSatDistanceTest, DistanceToSegment) {
  const struct {
    double px, py, ax, ay, bx, by, d;
  } cases[] = {
      {5, 3, 0, 0, 10, 0, 3},     // above the middle
      {-3, 4, 0, 0, 10, 0, 5},    // before A: to A
      {13, -4, 0, 0, 10, 0, 5},   // past B: to B
      {5, 0, 0, 0, 10, 0, 0},     // on the segment
      {3, 4, 0, 0, 0, 0, 5},      // a segment without length
      {0, 10, 0, 0, 10, 10, 7.0710678118654755},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(DistanceToSegment(c.px, c.py, c.ax, c.ay, c.bx, c.by), c.d, 1e-12) << c.px << "," << c.py;
}

class PlotSatInteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plot.SetHost(&host);
    plot.SetViewSize(800, 600);
    host.now = static_cast<double>(MakeUnixTime(2026, 12, 18, 6, 0, 0));
  }
  // One satellite "ISS" with two points whose second records the segment (x1, y1)-(x2, y2).
  PLOT_SAT_POINT* AddSegment(int x1, int y1, int x2, int y2, double time, bool newSatellite = true) {
    plot.AddSatellitePoint(newSatellite, false, false, "ISS", 0, 0, 6778.137, 12.5, 45, 30, -10, 0, 0,
                           20, 300, time);
    PLOT_SAT_POINT* p = plot.Satellites().back()->points.back().get();
    p->x1 = x1, p->y1 = y1, p->x2 = x2, p->y2 = y2;
    return p;
  }

  testsupport::RecordingMessageBox alerts;
  FakePlotSatHost host;
  CViewPlotSat plot;
};

TEST_F(PlotSatInteractionTest, HoverPicksTheNearestSegmentAndSelectTakesIt) {
  PLOT_SAT_POINT* a = AddSegment(0, 0, 100, 0, 1);
  PLOT_SAT_POINT* b = AddSegment(0, 50, 100, 50, 2);
  int redraws = 0;
  plot.SetView([&] { ++redraws; });
  plot.UpdateHover(50, 30);
  EXPECT_FALSE(a->hovered);
  EXPECT_TRUE(b->hovered);
  EXPECT_EQ(redraws, 1);
  plot.UpdateHover(50, 31);  // same point: no redraw
  EXPECT_EQ(redraws, 1);
  plot.UpdateHover(500, -400);  // no distance limit
  EXPECT_TRUE(a->hovered);
  plot.SelectHovered();
  EXPECT_TRUE(a->selected);
  a->hovered = false;
  plot.SelectHovered();  // nothing hovered: the selection is only cleared
  EXPECT_FALSE(a->selected);
  EXPECT_FALSE(b->selected);
}

TEST_F(PlotSatInteractionTest, GotoSelectionCentresTheSegmentMiddle) {
  PLOT_SAT_POINT* p = AddSegment(100, 50, 120, 70, 1);
  p->selected = true;
  plot.GotoSelection();
  // View (110, 60) at zoom 32 around (2048, 2048) in 800 x 600 is map (1758, 1808).
  EXPECT_EQ(host.centreX, 1758);
  EXPECT_EQ(host.centreY, 1808);
}

TEST_F(PlotSatInteractionTest, ReadOutOfTheCursor) {
  const struct {
    int kind, x, y;
    const char* text;
  } cases[] = {
      // Map x 0 is view x -1648 at zoom 32; the read-out stops at the map's edges.
      {PLOT_KIND_WORLD_MAP, -1648, 300, "Lat=[0.000]\r\nLon=[-180.000]"},
      {PLOT_KIND_WORLD_MAP, -5000, -5000, "Lat=[90.000]\r\nLon=[-180.000]"},
      {PLOT_KIND_WORLD_MAP, 400, 300, "Lat=[0.000]\r\nLon=[0.000]"},
      {PLOT_KIND_RA_DEC, 400, 300, " RA=[12 00 00.00]\r\nDec=[+00 00 00.0]"},
      {PLOT_KIND_ALT_AZ, 400 - 1024, 300 - 1024, "Alt=[45.000]\r\n Az=[270.000]"},
      {PLOT_KIND_TOP_VIEW, 400, 300, "No target\r\n"},
      {PLOT_KIND_SIDE_VIEW, 400, 300, "No target\r\n"},
  };
  for (const auto& c : cases) {
    host.kind = c.kind;
    plot.UpdateCursorInfo(c.x, c.y);
    ASSERT_FALSE(host.readOuts.empty());
    EXPECT_EQ(host.readOuts.back(), c.text) << c.kind << " " << c.x << "," << c.y;
  }
}

TEST_F(PlotSatInteractionTest, TargetLinesWithTheEta) {
  const struct {
    double dt;
    int kind;
    const char* text;
  } cases[] = {
      {30, PLOT_KIND_WORLD_MAP,
       "Lat=[12.500]\r\nLon=[45.000]\r\nETA=[2026-12-18]\r\nETA=[06:00:30] UTC\r\nETA=[+30.00] seconds\r\nTgt=[ISS]"},
      {-7200, PLOT_KIND_ALT_AZ,
       "Alt=[20.000]\r\n Az=[300.000]\r\nETA=[2026-12-18]\r\nETA=[04:00:00] UTC\r\nETA=[-2.000] hours\r\nTgt=[ISS]"},
      {-90, PLOT_KIND_TOP_VIEW,
       "Alt=[400.00] km\r\n\r\nETA=[2026-12-18]\r\nETA=[05:58:30] UTC\r\nETA=[-1.50] minutes\r\nTgt=[ISS]"},
  };
  for (const auto& c : cases) {
    plot.ClearSatellites();
    PLOT_SAT_POINT* p = AddSegment(0, 0, 10, 10, host.now + c.dt);
    p->selected = true;
    p->latitude = 0;  // on the equator the height is over a = 6378.137 km
    host.kind = c.kind;
    plot.UpdateCursorInfo(1, 1);
    std::string expected = c.text;
    if (c.kind == PLOT_KIND_WORLD_MAP) expected.replace(0, 12, "Lat=[0.000]");
    EXPECT_EQ(host.readOuts.back(), expected) << c.dt;
  }
}

TEST_F(PlotSatInteractionTest, TargetHeightAtThePole) {
  PLOT_SAT_POINT* p = AddSegment(0, 0, 10, 10, 1);
  p->hovered = true;  // the hovered point is the target without a selection
  p->latitude = 90;
  double h = 0;
  ASSERT_TRUE(plot.GetTargetHeight(&h));
  EXPECT_NEAR(h, 6778.137 - 6356.752, 1e-9);
}

TEST_F(PlotSatInteractionTest, WithoutPlotControlNoReadOutAndNoHover) {
  PLOT_SAT_POINT* p = AddSegment(0, 0, 10, 10, 1);
  host.plotControl = false;
  plot.UpdateCursorInfo(1, 1);
  plot.UpdateHover(1, 1);
  EXPECT_TRUE(host.readOuts.empty());
  EXPECT_FALSE(p->hovered);
}
}  // namespace
