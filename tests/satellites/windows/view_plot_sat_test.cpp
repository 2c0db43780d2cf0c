// The satellite plot view offscreen: drags pan and turn, wheel zoom steps, the context menu, and
// two propagated tracks drawn on the world map and in the top view.
#include <gtest/gtest.h>

#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "core/angle_math.h"
#include "core/time_utils.h"
#include "satellites/fake_plot_sat_host.h"
#include "satellites/sgp4.h"
#include "satellites/tle_record.h"
#include "satellites/windows/view_plot_sat.h"
#include "support/offscreen_qt_test.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {
using testsupport::FakePlotSatHost;

class ViewPlotSatTest : public testsupport::OffscreenQtTest {
 protected:
  void SetUp() override {
    OffscreenQtTest::SetUp();
    view = std::make_unique<ViewPlotSat>();
    view->resize(800, 600);
    view->getViewPlotSat()->SetHost(&host);
    view->renderNow();
  }
  void TearDown() override {
    view.reset();
    OffscreenQtTest::TearDown();
  }
  void Button(QEvent::Type type, QPoint p, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, QPointF(p), view->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
    QApplication::sendEvent(view.get(), &event);
  }
  void Move(QPoint p, bool dragging, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(QEvent::MouseMove, QPointF(p), view->mapToGlobal(QPointF(p)), Qt::NoButton,
                      dragging ? Qt::LeftButton : Qt::NoButton, modifiers);
    QApplication::sendEvent(view.get(), &event);
  }
  void Wheel(ulong milliseconds, QPoint pixelDelta, QPoint angleDelta) {
    QWheelEvent event(QPointF(400, 300), view->mapToGlobal(QPointF(400, 300)), pixelDelta, angleDelta,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(milliseconds);
    QApplication::sendEvent(view.get(), &event);
  }

  testsupport::RecordingMessageBox alerts;
  FakePlotSatHost host;
  std::unique_ptr<ViewPlotSat> view;
};

TEST_F(ViewPlotSatTest, DraggingPansByMapPixels) {
  const struct {
    int zoom, drag, panned;
  } cases[] = {{32, 3, 3}, {512, 16, 2}, {64, 6, 3}, {8, 1, 4}};
  for (const auto& c : cases) {
    host.zoom = c.zoom;
    host.centreX = 2048;
    host.centreY = 2048;
    Button(QEvent::MouseButtonPress, QPoint(100, 100));
    Move(QPoint(100 + c.drag, 100), true);
    EXPECT_EQ(host.centreX, 2048 - c.panned) << "zoom " << c.zoom;
    EXPECT_EQ(host.centreY, 2048);
    Button(QEvent::MouseButtonRelease, QPoint(100 + c.drag, 100));
  }
}

TEST_F(ViewPlotSatTest, SmallDragsAccumulate) {
  Button(QEvent::MouseButtonPress, QPoint(100, 100));
  Move(QPoint(101, 100), true);
  EXPECT_EQ(host.centreX, 2048);
  Move(QPoint(102, 101), true);  // 2 pixels since the press: more than one map pixel
  EXPECT_EQ(host.centreX, 2046);
  EXPECT_EQ(host.centreY, 2047);  // the 1-pixel part goes along with a step
  Move(QPoint(103, 100), true);  // measured from the last step now
  EXPECT_EQ(host.centreX, 2046);
  Move(QPoint(50, 50), false);  // a plain move never pans
  EXPECT_EQ(host.centreX, 2046);
}

TEST_F(ViewPlotSatTest, ShiftDragTurnsTheSpaceViews) {
  CViewPlotSat* plot = view->getViewPlotSat();
  plot->SetTopView();
  Button(QEvent::MouseButtonPress, QPoint(200, 200), Qt::ShiftModifier);
  Move(QPoint(210, 200), true, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(plot->Rotation(), 2);
  EXPECT_DOUBLE_EQ(plot->Tilt(), 180);
  EXPECT_EQ(host.centreX, 2048);  // no panning while turning
}

TEST_F(ViewPlotSatTest, WheelStepsAreRateLimited) {
  Wheel(10000, {}, {0, 120});
  Wheel(10050, {}, {0, 120});  // 0.05 s later on a wheel: ignored
  Wheel(10120, {}, {0, -120});  // 0.07 s after the step: down
  ASSERT_EQ(host.zoomSteps, (std::vector<int>{1, -1}));
  Wheel(10200, {0, 4}, {0, 4});    // trackpad, 0.08 s after the step: ignored
  Wheel(10300, {0, 4}, {0, 4});    // 0.18 s: up
  Wheel(10400, {0, -4}, {0, -4});  // 0.1 s: enough for a wheel, not for a trackpad
  Wheel(10450, {0, -4}, {0, -4});  // 0.15 s: down
  EXPECT_EQ(host.zoomSteps, (std::vector<int>{1, -1, 1, -1}));
}

TEST_F(ViewPlotSatTest, BufferGrowsWithAMargin) {
  CViewPlotSat* plot = view->getViewPlotSat();
  int w = 0, h = 0;
  plot->GetBufferSize(&w, &h);
  EXPECT_EQ(w, 1000);  // 800 x 600 fits the first buffer
  EXPECT_EQ(h, 1000);
  view->resize(1200, 900);
  view->renderNow();
  plot->GetBufferSize(&w, &h);
  EXPECT_EQ(w, 1600);
  EXPECT_EQ(h, 1000);  // the height still fits
  plot->GetViewSize(&w, &h);
  EXPECT_EQ(w, 1200);
  EXPECT_EQ(h, 900);
  view->resize(1100, 700);  // smaller: the buffer stays
  view->renderNow();
  plot->GetBufferSize(&w, &h);
  EXPECT_EQ(w, 1600);
}

TEST_F(ViewPlotSatTest, ContextMenu) {
  QStringList titles;
  for (QAction* a : view->contextMenu()->actions()) titles << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(titles, (QStringList{"World map", "RA/Dec", "Alt/Az", "Top View", "Side View", "-", "Select",
                                 "Goto Selection", "Reset Selection"}));
  view->contextMenu()->actions()[3]->trigger();
  EXPECT_EQ(host.kindsSelected, (std::vector<int>{PLOT_KIND_TOP_VIEW}));
}

// Adds a satellite's positions every minute over `minutes` from t0, the first current.
void AddPropagatedTrack(CViewPlotSat* plot, const char* name, const char* line1, const char* line2,
                        double t0, int minutes) {
  TLE_RECORD tle{};
  ASSERT_GE(ParseTLE(line1, line2, &tle), 0);
  SGP4_STATE state{};
  ASSERT_EQ(SGP4Init(&state, tle), 0);
  double epochJD = tle.epoch;
  double t0JD = 0;
  UnixTimeToJD(&t0JD, t0);
  for (int m = 0; m <= minutes; ++m) {
    double pos[3], vel[3];
    const double since = (t0JD - epochJD) * 1440.0 + m;
    const int result = SGP4(tle, &state, pos, vel, since);
    ASSERT_TRUE(result == 0 || result == -4) << result;
    double jd = 0, gmst = 0;
    UnixTimeToJD(&jd, t0 + 60.0 * m);
    ComputeGMST(&gmst, jd);
    const double r = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1] + pos[2] * pos[2]);
    const double lat = std::asin(pos[2] / r) / kDegToRad;
    const double lon = std::remainder(std::atan2(pos[1], pos[0]) / kDegToRad - gmst, 360.0);
    plot->AddSatellitePoint(m == 0, false, m == 10, name, pos[0], pos[1], pos[2], lat, lon, 0, 0, 0, 0, 0,
                            0, t0 + 60.0 * m);
  }
}

TEST_F(ViewPlotSatTest, TwoPropagatedTracksOnTheWorldMapAndInTheTopView) {
  CViewPlotSat* plot = view->getViewPlotSat();
  const double t0 = static_cast<double>(MakeUnixTime(2008, 9, 20, 12, 0, 0));
  AddPropagatedTrack(plot, "ISS", "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927",
                     "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537", t0, 60);
  AddPropagatedTrack(plot, "TEST", "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
                     "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058", t0, 60);
  ASSERT_EQ(plot->Satellites().size(), 2u);
  for (const auto& s : plot->Satellites()) plot->SetCurrentPoint(s.get(), true, false, 0);
  testsupport::ScopedAppData out;
  const struct {
    int kind;
    const char* file;
  } kinds[] = {{PLOT_KIND_WORLD_MAP, "world_map.png"}, {PLOT_KIND_TOP_VIEW, "top_view.png"}};
  for (const auto& k : kinds) {
    host.kind = k.kind;
    // The whole default map in 512 x 512 view pixels; the top view 2 view pixels a map pixel.
    host.zoom = k.kind == PLOT_KIND_WORLD_MAP ? 4 : 64;
    if (k.kind == PLOT_KIND_TOP_VIEW) plot->SetTopView();
    view->renderNow();
    const ImageSurface* surface = view->renderNow();  // the second pass draws icons on recorded segments
    ASSERT_NE(surface, nullptr);
    std::string error;
    ASSERT_TRUE(surface->WritePng(out.File(k.file), &error)) << error;
    EXPECT_TRUE(QImage(QString::fromStdString(out.File(k.file))).width() == 800);
    for (const auto& s : plot->Satellites()) {
      const PLOT_SAT_POINT* current = nullptr;
      for (const auto& p : s->points)
        if (p->current) current = p.get();
      ASSERT_NE(current, nullptr);
      EXPECT_EQ(current->offset, 0);  // on a point: no offset along the segment
      const PlotCoordinates c = plot->GetPlotCoordinates(k.kind, *current);
      double X = 0, Y = 0;
      if (k.kind == PLOT_KIND_WORLD_MAP)
        plot->ProjectLatLon(c.first, c.second, &X, &Y);
      else
        plot->ProjectSpace(c.first, c.second, &X, &Y);
      int vx = 0, vy = 0;
      plot->MapToView(X, Y, &vx, &vy);
      // The icon's light body covers the pixel it is centred on.
      EXPECT_EQ(surface->PixelAt(vx, vy), (SurfacePixel{230, 230, 230, 255})) << s->name << " " << k.file;
    }
  }
}
}  // namespace
