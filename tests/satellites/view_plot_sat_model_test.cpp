// The satellite plot's model: projections, map and view pixels, the space views' turn, current
// points, seeking, the present-time mode and the comparison hand-over.
#include <gtest/gtest.h>

#include <cmath>

#include "satellites/fake_plot_sat_host.h"
#include "satellites/view_plot_sat.h"
#include "support/recording_message_box.h"

namespace {
using testsupport::FakePlotSatHost;

// Drives the plot without a window: the fake host supplies zoom, map centre and present time, and
// records the slider fractions and comparison closes the plot reports. The host is declared before
// the plot because the plot holds a pointer to it.
class PlotSatModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plot.SetHost(&host);
    plot.SetViewSize(800, 600);
  }
  // A satellite with points every `step` seconds from t0 over `count` points.
  void AddTrack(const char* name, double t0, int count, double step) {
    for (int i = 0; i < count; ++i)
      plot.AddSatellitePoint(i == 0, false, false, name, 7000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, t0 + i * step);
  }
  // Gives the first point marked current, or null when there is none. The point stays owned by its
  // satellite.
  const PLOT_SAT_POINT* Current(size_t satellite) const {
    for (const auto& p : plot.Satellites()[satellite]->points)
      if (p->current) return p.get();
    return nullptr;
  }

  testsupport::RecordingMessageBox alerts;
  FakePlotSatHost host;
  CViewPlotSat plot;
};

TEST_F(PlotSatModelTest, ProjectionsOnTheDefaultMap) {
  enum Kind { kLatLon, kRADec, kHorizontal };
  // X grows with the angle over 4096 pixels for 360 degrees and Y falls with height over 180.
  // Longitude 90 gives (90 + 180) / 360 * 4096 = 3072, and altitude 45 gives (90 - 45) / 180 *
  // 4096 = 1024. Longitude 180 wraps to X 0 like -180, while right ascension starts at X 0.
  const struct {
    Kind kind;
    double first, second, X, Y;
  } cases[] = {
      {kLatLon, 0, 0, 2048, 2048},     {kLatLon, 0, -180, 0, 2048},  {kLatLon, 0, 180, 0, 2048},
      {kLatLon, 90, 90, 3072, 0},      {kRADec, 0, 0, 0, 2048},      {kRADec, 359.9, -90, 4094.862222, 4096},
      {kHorizontal, 90, 0, 2048, 0},   {kHorizontal, 0, 180, 0, 2048}, {kHorizontal, 0, -180, 0, 2048},
      {kHorizontal, 45, 90, 3072, 1024},
  };
  EXPECT_EQ(plot.MapWidth(), 4096);
  EXPECT_EQ(plot.MapHeight(), 4096);
  for (const auto& c : cases) {
    // Starts outside the expected range, so a projection that writes nothing fails the comparison.
    double X = -1, Y = -1;
    if (c.kind == kLatLon) plot.ProjectLatLon(c.first, c.second, &X, &Y);
    if (c.kind == kRADec) plot.ProjectRADec(c.first, c.second, &X, &Y);
    if (c.kind == kHorizontal) plot.ProjectHorizontal(c.first, c.second, &X, &Y);
    EXPECT_NEAR(X, c.X, 1e-5) << c.kind << " " << c.first << " " << c.second;
    EXPECT_NEAR(Y, c.Y, 1e-5) << c.kind << " " << c.first << " " << c.second;
  }
}

TEST_F(PlotSatModelTest, MapToViewConversions) {
  // Zoom 32 means one view pixel per map pixel. At 64, ten map pixels right of the centre are 20
  // view pixels, 400 + 20 = 420; at 16 they are 5, giving 405.
  const struct {
    int viewW, zoom, X, Y, vx, vy;
  } cases[] = {
      {800, 32, 2048, 2048, 400, 300}, {800, 64, 2058, 2048, 420, 300}, {800, 32, 2049, 2047, 401, 299},
      {801, 32, 2048, 2048, 400, 300},  // odd width: the integer half 400
      {801, 64, 2058, 2048, 420, 300},  {800, 16, 2048, 2048, 400, 300}, {800, 16, 2058, 2048, 405, 300},
  };
  for (const auto& c : cases) {
    host.zoom = c.zoom;
    plot.SetViewSize(c.viewW, 600);
    int vx = 0, vy = 0;
    plot.MapToView(c.X, c.Y, &vx, &vy);
    EXPECT_EQ(vx, c.vx) << c.viewW << " zoom " << c.zoom << " X " << c.X;
    EXPECT_EQ(vy, c.vy) << c.viewW << " zoom " << c.zoom << " Y " << c.Y;
    int X = 0, Y = 0;
    // The reverse conversion must return the same map pixel; these cases are chosen so that no
    // rounding is lost, even at zoom 16.
    plot.ViewToMap(c.vx, c.vy, &X, &Y);
    EXPECT_EQ(X, c.X);
    EXPECT_EQ(Y, c.Y);
  }
}

// From the finer grid to the coarser and back lands within one pixel of the start, at every zoom:
// view pixels when the map is shrunk, map pixels when it is magnified.
TEST_F(PlotSatModelTest, RoundTripsStayWithinOnePixel) {
  // A centre away from the default, with an odd view size, brings the integer halves into play.
  host.centreX = 1777;
  host.centreY = 913;
  plot.SetViewSize(801, 601);
  for (int zoom = 1; zoom <= 1024; zoom *= 2) {
    host.zoom = zoom;
    int worst = 0;
    // Starts left of the view and runs past its right edge, so negative and outside coordinates
    // are converted too.
    for (int v = -3; v < 805; v += 7) {
      int X = 0, Y = 0, vx = 0, vy = 0;
      if (zoom <= 32) {
        plot.ViewToMap(v, v * 3 / 4, &X, &Y);
        plot.MapToView(X, Y, &vx, &vy);
        worst = std::max({worst, std::abs(vx - v), std::abs(vy - v * 3 / 4)});
      } else {
        // At high zoom few map pixels fit the view, so the start points stay near the centre: X
        // runs from 1757 to 1797 and Y from 923 down to 903.
        const int mx = 1777 - 20 + v / 20, my = 913 + 10 - v / 40;
        plot.MapToView(mx, my, &vx, &vy);
        plot.ViewToMap(vx, vy, &X, &Y);
        worst = std::max({worst, std::abs(X - mx), std::abs(Y - my)});
      }
    }
    EXPECT_LE(worst, 1) << "zoom " << zoom;
  }
}

TEST_F(PlotSatModelTest, SpaceViewsTurnThePositions) {
  plot.AddSatellitePoint(true, false, false, "A", 7000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100);
  plot.AddSatellitePoint(false, false, false, "A", 0, 0, 7000, 0, 0, 0, 0, 0, 0, 0, 0, 160);
  const PLOT_SAT_POINT& equator = *plot.Satellites()[0]->points[0];
  const PLOT_SAT_POINT& pole = *plot.Satellites()[0]->points[1];
  // Each view's turn has to be set before coordinates of that kind are asked for. Coordinates come
  // out in thousands of the input unit, so 7000 becomes 7, and a negative depth lies nearer the
  // viewer.
  plot.SetTopView();
  PlotCoordinates c = plot.GetPlotCoordinates(PLOT_KIND_TOP_VIEW, equator);
  EXPECT_NEAR(c.first, -7, 1e-12);
  EXPECT_NEAR(c.second, 0, 1e-12);
  c = plot.GetPlotCoordinates(PLOT_KIND_TOP_VIEW, pole);
  EXPECT_NEAR(c.depth, -7, 1e-12);  // above the north pole: in front when looking down on it
  plot.SetSideView();
  c = plot.GetPlotCoordinates(PLOT_KIND_SIDE_VIEW, pole);
  EXPECT_NEAR(c.first, 7, 1e-12);
  EXPECT_NEAR(c.second, 0, 1e-12);
  // An unknown plot kind gives -1 in all three coordinates.
  c = plot.GetPlotCoordinates(99, pole);
  EXPECT_EQ(c.first, -1);
  EXPECT_EQ(c.second, -1);
  EXPECT_EQ(c.depth, -1);
}

TEST_F(PlotSatModelTest, AddingPoints) {
  plot.AddSatellitePoint(false, false, false, "orphan", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_TRUE(plot.Satellites().empty());  // no satellite to belong to
  const std::string longName(150, 'N');
  AddTrack(longName.c_str(), 1000, 3, 60);
  // The empty name does no harm: a point that does not start a satellite leaves the stored name
  // alone, as the check on s.name shows.
  plot.AddSatellitePoint(false, true, true, "", 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1300);
  const PLOT_SAT_OBJECT& s = *plot.Satellites()[0];
  // The stored name is cut, here from 150 characters to 103.
  EXPECT_EQ(std::string(s.name), std::string(103, 'N'));
  ASSERT_EQ(s.points.size(), 4u);
  EXPECT_EQ(s.referenceTime, 1300);  // a current point sets the reference time
  EXPECT_EQ(s.points[3]->owner, &s);
  EXPECT_TRUE(s.points[3]->inShadow);
  EXPECT_EQ(s.points[0]->x1, -1);
  EXPECT_EQ(s.points[0]->y2, -1);
}

TEST_F(PlotSatModelTest, CurrentPointIsTheFirstAtOrAfterTheDisplayTime) {
  // The points lie at 1000, 1060, 1120 and 1180. Reference 1000 plus offset 30 gives 1030, so the
  // point at 1060 is current, 30 s ahead. The fraction is index over count, 1/4 here, so the last
  // point reports 3/4 and not 1. From -3000 the next point is 4000 s away, over the 3600 s limit.
  const struct {
    double reference, offset;
    int current;  // index, -1 for none
    double pointOffset, fraction;
  } cases[] = {
      {1000, 0, 0, 0, 0},           // exactly on a point
      {1000, 30, 1, 30, 1.0 / 4},   // between points: the next one
      {1000, 180, 3, 0, 3.0 / 4},   // the last point
      {1000, 181, -1, 0, 0},        // all before the display time
      {-3000, 0, -1, 0, 0},         // the next point more than an hour ahead
      {-2600, 0, 0, 3600, 0},       // exactly an hour ahead still counts
  };
  AddTrack("A", 1000, 4, 60);
  PLOT_SAT_OBJECT* satellite = plot.Satellites()[0].get();
  for (const auto& c : cases) {
    // The host keeps adding to this list, so it is emptied for the size checks of each case.
    host.fractions.clear();
    satellite->referenceTime = c.reference;
    plot.SetCurrentPoint(satellite, false, true, c.offset);
    const PLOT_SAT_POINT* current = Current(0);
    // The case before 1181 left the last point marked, so a null here also proves that the old
    // mark is removed when no point qualifies.
    if (c.current < 0) {
      EXPECT_EQ(current, nullptr) << c.reference << " + " << c.offset;
      EXPECT_TRUE(host.fractions.empty());
      continue;
    }
    ASSERT_EQ(current, satellite->points[c.current].get()) << c.reference << " + " << c.offset;
    EXPECT_EQ(current->offset, c.pointOffset);
    ASSERT_EQ(host.fractions.size(), 1u);
    EXPECT_DOUBLE_EQ(host.fractions[0], c.fraction);
  }
}

TEST_F(PlotSatModelTest, WithoutTheViewerNothingBecomesCurrent) {
  AddTrack("A", 1000, 4, 60);
  plot.SetHost(nullptr);
  plot.SetCurrentPoint(plot.Satellites()[0].get(), false, true, 0);
  EXPECT_EQ(Current(0), nullptr);
}

TEST_F(PlotSatModelTest, SeekFractionMovesEverySatelliteIntoTheLongerSpan) {
  AddTrack("short", 10000, 11, 100);  // span 1000 s
  AddTrack("long", 10000, 21, 100);   // span 2000 s
  double span = 0;
  EXPECT_EQ(plot.FindLongestTrack(&span), plot.Satellites()[1].get());
  EXPECT_EQ(span, 2000);
  // Half of the longer span: 10000 + 0.5 * 2000 = 11000. That is also the last point of the short
  // track, so both satellites still have a current point.
  plot.SeekFraction(0.5);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(plot.Satellites()[s]->referenceTime, 11000);
    ASSERT_NE(Current(s), nullptr);
    EXPECT_EQ(Current(s)->time, 11000);
  }
  EXPECT_TRUE(host.fractions.empty());  // seeking does not move the slider back
  plot.JumpToTime(10450);
  // 10450 lies between points, so the next one, at 10500, is taken. It has index 5 in both tracks,
  // and the long track's 21 points make the reported fraction 5/21.
  EXPECT_EQ(Current(0)->time, 10500);
  ASSERT_EQ(host.fractions.size(), 1u);  // only the longest track reports
  EXPECT_DOUBLE_EQ(host.fractions[0], 5.0 / 21);
}

TEST_F(PlotSatModelTest, NowModeFollowsThePresentSecond) {
  AddTrack("A", 10000, 11, 100);
  AddTrack("B", 10000, 11, 100);
  host.now = 10250.7;
  plot.Animate(true, 5000);  // the offset is ignored
  for (int s = 0; s < 2; ++s) {
    // The present time is cut to whole seconds, 10250.7 to 10250; the next point at 10300 is then
    // 50 s ahead.
    EXPECT_EQ(plot.Satellites()[s]->referenceTime, 10250);
    ASSERT_NE(Current(s), nullptr);
    EXPECT_EQ(Current(s)->time, 10300);
    EXPECT_EQ(Current(s)->offset, 50);
  }
  EXPECT_EQ(host.fractions.size(), 1u);  // the first satellite moves the slider
  plot.Animate(false, 500);
  // Leaving the present-time mode keeps the reference time it set: 10250 + 500 = 10750, so the
  // point at 10800 is current.
  EXPECT_EQ(Current(0)->time, 10800);
}

TEST_F(PlotSatModelTest, ComparisonNeedsExactlyTwoSatellites) {
  const struct {
    int satellites;
    int closes;
  } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 1}};
  for (const auto& c : cases) {
    plot.ClearSatellites();
    // The counter lives in the host and would otherwise carry over from the case before.
    host.comparisonCloses = 0;
    for (int s = 0; s < c.satellites; ++s) AddTrack("S", 1000, 2, 60);
    plot.CompareSatellites();
    // With a count other than two the plot asks the host to close the comparison once; with two
    // satellites no close is requested.
    EXPECT_EQ(host.comparisonCloses, c.closes) << c.satellites;
  }
}
}  // namespace
