// The satellite plot's overlay, probed on a Cairo surface drawn without antialiasing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "satellites/earth_polygons.h"
#include "satellites/fake_plot_sat_host.h"
#include "satellites/view_plot_sat.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "ui/draw_context.h"

namespace {
using testsupport::FakePlotSatHost;

const SurfacePixel kGround{50, 50, 50, 255};
const SurfacePixel kTrack0{225, 244, 72, 255};
const SurfacePixel kTrack1{52, 237, 77, 255};
const SurfacePixel kRed{255, 0, 0, 255};

class PlotSatOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plot.SetHost(&host);
    plot.SetViewSize(800, 600);
    host.options.terminator = false;
    host.options.objectLabels = false;
  }
  void Draw() {
    surface.Clear(50 / 255.0, 50 / 255.0, 50 / 255.0, 1);
    surface.Draw([this] {
      cairo_set_antialias(CurrentDrawContext(), CAIRO_ANTIALIAS_NONE);
      plot.Draw();
    });
  }
  // One satellite along the equator of the world map through the given longitudes, 60 s apart.
  void AddEquatorTrack(std::initializer_list<double> longitudes, double latitude = 0) {
    bool first = true;
    double t = 1000;
    for (double lon : longitudes) {
      plot.AddSatellitePoint(first, false, false, "SAT", 0, 0, 0, latitude, lon, 0, 0, 0, 0, 0, 0, t);
      first = false;
      t += 60;
    }
  }
  // A point in the inertial frame for the space views.
  void AddSpacePoint(bool first, double x, double y, double z, double t) {
    plot.AddSatellitePoint(first, false, false, "SAT", x, y, z, 0, 0, 0, 0, 0, 0, 0, 0, t);
  }

  testsupport::RecordingMessageBox alerts;
  FakePlotSatHost host;
  CViewPlotSat plot;
  ImageSurface surface{800, 600};
};

TEST_F(PlotSatOverlayTest, TrackAcrossTheDateLineBreaks) {
  host.zoom = 4;  // the whole 4096-pixel map in 512 view pixels: x 144 to 656
  AddEquatorTrack({170, 175, 179, -179, -175, -170});
  Draw();
  int between = 0, ends = 0;
  for (int x = 0; x < 800; ++x) {
    const bool on = surface.PixelAt(x, 300) == kTrack0 || surface.PixelAt(x, 299) == kTrack0;
    if (on && x > 170 && x < 630) ++between;
    if (on) ++ends;
  }
  EXPECT_EQ(between, 0);
  EXPECT_GT(ends, 20);
  EXPECT_EQ(surface.PixelAt(650, 300), kTrack0);
  EXPECT_EQ(surface.PixelAt(150, 300), kTrack0);
  // The point after the break records no segment; the one before it does.
  EXPECT_NE(plot.Satellites()[0]->points[2]->x1, -1);
  EXPECT_EQ(plot.Satellites()[0]->points[3]->x1, -1);
  EXPECT_EQ(plot.Satellites()[0]->points[0]->x1, -1);  // a first point records nothing
}

TEST_F(PlotSatOverlayTest, SelectedSegmentIsFourPixelsRed) {
  AddEquatorTrack({-20, 0, 20});  // view x 172, 400, 628 on row 300
  plot.Satellites()[0]->points[1]->selected = true;
  Draw();
  int red = 0;
  for (int y = 290; y < 310; ++y) red += surface.PixelAt(300, y) == kRed;
  EXPECT_EQ(red, 4);
  int track = 0;
  for (int y = 290; y < 310; ++y) track += surface.PixelAt(500, y) == kTrack0;
  EXPECT_EQ(track, 2);  // the segment after it is back in the track colour
  const PLOT_SAT_POINT& p = *plot.Satellites()[0]->points[1];
  EXPECT_EQ(p.x1, 172);
  EXPECT_EQ(p.x2, 400);
  EXPECT_EQ(p.previousTime, 1000);
}

TEST_F(PlotSatOverlayTest, TrackColoursRepeatEveryFiveSatellites) {
  for (int s = 0; s < 6; ++s) AddEquatorTrack({-20, 20}, 10.0 - 4 * s);
  Draw();
  auto colourOnRow = [this](double latitude) {
    double X = 0, Y = 0;
    plot.ProjectLatLon(latitude, 0, &X, &Y);
    int vx = 0, vy = 0;
    plot.MapToView(X, Y, &vx, &vy);
    return surface.PixelAt(vx, vy) == kGround ? surface.PixelAt(vx, vy - 1) : surface.PixelAt(vx, vy);
  };
  EXPECT_EQ(colourOnRow(10), kTrack0);
  EXPECT_EQ(colourOnRow(6), kTrack1);
  EXPECT_EQ(colourOnRow(10 - 4 * 5), kTrack0);
}

TEST_F(PlotSatOverlayTest, TopViewHidesPointsBehindTheDisc) {
  host.kind = PLOT_KIND_TOP_VIEW;
  plot.SetTopView();
  // In front, behind the disc, in front: the hidden point breaks the track.
  AddSpacePoint(true, 9000, 0, 1000, 1000);
  AddSpacePoint(false, 3000, 0, -2000, 1060);
  AddSpacePoint(false, -9000, 0, 1000, 1120);
  // The same kind of point far outside the disc is drawn.
  AddSpacePoint(true, 0, 20000, 500, 1000);
  AddSpacePoint(false, 0, 25000, -500, 1060);
  Draw();
  const auto& hidden = plot.Satellites()[0]->points;
  EXPECT_EQ(hidden[1]->x1, -1);
  EXPECT_EQ(hidden[2]->x1, -1);
  EXPECT_NE(plot.Satellites()[1]->points[1]->x1, -1);
  // The disc is blue at the map centre, with the coastlines of the near hemisphere on it.
  EXPECT_EQ(surface.PixelAt(400, 300), (SurfacePixel{0, 0, 255, 255}));
  int outline = 0;
  for (int y = 200; y < 400; ++y)
    for (int x = 300; x < 500; ++x) outline += surface.PixelAt(x, y) == (SurfacePixel{0, 162, 162, 255});
  EXPECT_GT(outline, 100);
}

TEST_F(PlotSatOverlayTest, SpaceViewsKeepTheEarthRoundOnASquareMap) {
  // No world map: the map is 4096 x 4096, twice as high per plot degree as it is wide.
  const SurfacePixel blue{0, 0, 255, 255};
  for (int kind : {PLOT_KIND_TOP_VIEW, PLOT_KIND_SIDE_VIEW}) {
    SCOPED_TRACE(kind);
    host.kind = kind;
    if (kind == PLOT_KIND_TOP_VIEW) plot.SetTopView(); else plot.SetSideView();
    Draw();
    auto extent = [&](int dx, int dy) {
      int n = 0;
      while (n < 300 && surface.PixelAt(400 + n * dx, 300 + n * dy) != kGround) ++n;
      return n;
    };
    ASSERT_EQ(surface.PixelAt(400, 300), blue);
    // 6371 km at 4096 / 360 pixels per 1000 km: a radius of 72 pixels each way.
    EXPECT_NEAR(extent(1, 0), 73, 2);
    EXPECT_NEAR(extent(0, 1), extent(1, 0), 2);
    EXPECT_NEAR(extent(0, -1), extent(-1, 0), 2);
  }
}

TEST_F(PlotSatOverlayTest, WorldMapNightSideSunAndHome) {
  host.options.terminator = true;
  host.options.home = true;
  host.home = true;
  host.homeLat = 0;
  host.homeLon = 10;  // view (514, 300) at zoom 32
  plot.SetTime(static_cast<double>(1781906400));  // 2026-06-19 22:00 UTC: the Sun over the Pacific
  Draw();
  // Longitude 0 at the equator is in the night: red at half opacity over the grey ground.
  const SurfacePixel night = surface.PixelAt(300, 250);
  EXPECT_GT(night.red, 120);
  EXPECT_LT(night.green, 40);
  // The home icon's roof (red) sits above its centre.
  const SurfacePixel roof = surface.PixelAt(514, 297);
  EXPECT_EQ(roof, (SurfacePixel{200, 40, 40, 255}));
  // The equator runs along view row 300, its 1-pixel line on one side of that edge: magenta under
  // the night's half-opaque red.
  const SurfacePixel magentaInNight{255, 0, 127, 255};
  EXPECT_TRUE(surface.PixelAt(100, 299) == magentaInNight || surface.PixelAt(100, 300) == magentaInNight);
}

TEST_F(PlotSatOverlayTest, IconSitsBackAlongTheSegmentAndLabelsBelowIt) {
  // 40 map pixels (40 view pixels at zoom 32) to the right in 60 s.
  AddEquatorTrack({0, 40 * 360.0 / 4096});
  PLOT_SAT_OBJECT* satellite = plot.Satellites()[0].get();
  satellite->referenceTime = 1030;
  plot.SetCurrentPoint(satellite, false, false, 0);
  ASSERT_TRUE(satellite->points[1]->current);
  ASSERT_EQ(satellite->points[1]->offset, 30);
  Draw();  // records the segment
  Draw();
  // The icon's light body (x 7 to 8, y 6 to 9 of a 16 x 16 picture) centred at view (420, 300).
  const SurfacePixel body{230, 230, 230, 255};
  EXPECT_EQ(surface.PixelAt(419, 300), body);
  EXPECT_EQ(surface.PixelAt(420, 299), body);
  EXPECT_NE(surface.PixelAt(439, 300), body);
  EXPECT_EQ(surface.PixelAt(420, 303), kGround);  // no label without the option
  host.options.objectLabels = true;
  Draw();
  // Column 414 crosses the icon's panel (rows 298 to 301) and then the label's black box.
  int labelTop = -1;
  for (int y = 302; y < 320 && labelTop < 0; ++y)
    if (surface.PixelAt(414, y) == (SurfacePixel{0, 0, 0, 255})) labelTop = y;
  EXPECT_EQ(labelTop, 303);
  EXPECT_EQ(surface.PixelAt(414, 302), kGround);
}

TEST_F(PlotSatOverlayTest, StatusBoxOnlyWhileBusy) {
  Draw();
  EXPECT_NE(surface.PixelAt(400, 285), (SurfacePixel{0x80, 0, 0, 255}));
  host.status = "Refreshing plot...";
  Draw();
  int boxPixels = 0;
  for (int x = 250; x < 550; ++x) boxPixels += surface.PixelAt(x, 300) == (SurfacePixel{0x80, 0, 0, 255});
  EXPECT_GT(boxPixels, 4);
  // Without the plot control nothing is drawn.
  host.plotControl = false;
  Draw();
  EXPECT_EQ(surface.PixelAt(400, 300), kGround);
}

TEST(EarthPolygonsTest, LineParser) {
  const struct {
    const char* line;
    bool ok;
    double x, y, z;
  } cases[] = {
      {"1 2 3", true, 1, 2, 3},
      {"-6371.5   0.25 12\r\n", true, -6371.5, 0.25, 12},
      {"  1 2 3", true, 1, 2, 3},  // leading blanks give no empty token (the file reader skips such lines)
      {"1 2", false, 0, 0, 0},
      {"1 2 3 4", false, 0, 0, 0},
      {"1\t2 3", false, 0, 0, 0},  // a tab belongs to its token: two tokens
      {"", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(ParsePolygonLine(c.line, &x, &y, &z), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(z, c.z);
  }
  const std::string longToken = "1 2 " + std::string(256, '7');
  double x = 0, y = 0, z = 0;
  EXPECT_FALSE(ParsePolygonLine(longToken.c_str(), &x, &y, &z));
  EXPECT_TRUE(ParsePolygonLine(("1 2 " + std::string(255, '7')).c_str(), &x, &y, &z));
}

TEST(EarthPolygonsTest, ShippedOutlineLiesOnTheSphere) {
  testsupport::RecordingMessageBox alerts;
  CViewPlotSat plot;
  EXPECT_EQ(alerts.Count(), 0u);
  const auto& points = plot.EarthPolygons();
  ASSERT_GT(points.size(), 5000u);
  int starts = 0;
  for (const auto& p : points) {
    ASSERT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 6371, 0.2);
    starts += p.start;
  }
  EXPECT_GT(starts, 500);
  EXPECT_TRUE(points.front().start);
}

TEST(EarthPolygonsTest, FileReader) {
  testsupport::ScopedAppData dir;
  const std::string path = dir.File("outline.xyz");
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("# coastline\nNEW\n1 2 3\n4 5 6\n7 8\nEND\n 9 9 9\nNEW\r\n-1 -2 -3\r\n1 2 3 4\nEND\n", f);
  std::fclose(f);
  std::vector<EARTH_POLYGON_POINT> points;
  ASSERT_TRUE(ReadEarthPolygons(path, points));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(points[0].start);
  EXPECT_FALSE(points[1].start);
  EXPECT_EQ(points[1].z, 6);
  EXPECT_TRUE(points[2].start);
  EXPECT_EQ(points[2].x, -1);
  EXPECT_FALSE(ReadEarthPolygons(dir.File("missing.xyz"), points));
  EXPECT_TRUE(points.empty());
}
}  // namespace
