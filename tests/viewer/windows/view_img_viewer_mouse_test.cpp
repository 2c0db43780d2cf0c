// The viewer's mouse tools driven by Qt events on the view, the shift-dragged region and the
// edited aperture drawn over the picture, and the sample set stacked from two markers placed
// through the view's context menu, grabbed to PNG.
#include "viewer/windows/view_img_viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/demofield_set.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSide = testsupport::DemoFieldSet::kSide;

// The twelve sample frames in one processor-only context, the first holding the frame table.
class ViewerMouseTest : public windowtest::NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    set_ = std::make_unique<testsupport::DemoFieldSet>();
    core().SetImages(set_->Images());
    core().ShowDlgImgViewer();
    Flush();
    wnd_ = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
    ASSERT_NE(wnd_, nullptr);
    wnd_->window()->resize(900, 960);
    Flush();
    view_ = wnd_->getViewImgViewer();
    dlg_ = wnd_->getDlgImgViewer();
    dlg_->SetZoom(32);
    dlg_->SetCenter(256, 256);
    CImgViewerCtrl::ResetWheelClock();
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, view_->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(view_, &event);
  }
  void Click(QPointF at, Qt::KeyboardModifiers modifiers) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  void Wheel(int64_t ms, bool trackpad) {
    QWheelEvent event(QPointF(50, 50), view_->mapToGlobal(QPointF(50, 50)), trackpad ? QPoint(0, 10) : QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(static_cast<quint64>(ms));
    QCoreApplication::sendEvent(view_, &event);
  }
  int CentreX() const {
    int x = 0, y = 0;
    dlg_->GetCenter(&x, &y);
    return x;
  }
  void MoverA(int k, int* x, int* y) const { set_->MoverPosition(0, k, x, y); }
  void TriggerContext(const char* action) {
    QAction* entry = view_->contextMenu()->findChild<QAction*>(action);
    ASSERT_NE(entry, nullptr) << action;
    entry->trigger();
    Flush();
  }

  std::unique_ptr<testsupport::DemoFieldSet> set_;
  WndImgViewer* wnd_ = nullptr;
  ViewImgViewer* view_ = nullptr;
  CImgViewerDlg* dlg_ = nullptr;
};

TEST_F(ViewerMouseTest, DragPansOnceTheMovementExceedsOnePixel) {
  const double y = 100;
  Mouse(QEvent::MouseButtonPress, QPointF(100, y), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, QPointF(100.8, y), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(CentreX(), 256);
  Mouse(QEvent::MouseMove, QPointF(101.1, y), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(CentreX(), 255);  // the image follows the mouse to the right
  Mouse(QEvent::MouseButtonRelease, QPointF(101.1, y), Qt::LeftButton, Qt::NoButton);
  // At 32x a drag moves by view points / 8: 16 points pan two pixels.
  dlg_->SetZoom(1024);
  Mouse(QEvent::MouseButtonPress, QPointF(100, y), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, QPointF(116, y), Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, QPointF(116, y), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(CentreX(), 253);
}

TEST_F(ViewerMouseTest, ShiftClickRegionAndTheOptionKey) {
  CImgViewerCtrl* ctrl = dlg_->GetViewCtrl();
  Click(QPointF(200, 200), Qt::ShiftModifier);
  DRAWN_REGION r{};
  ctrl->GetDrawnRegion(&r);
  EXPECT_EQ(r.complete, 1);
  EXPECT_EQ(r.shown, 1);
  EXPECT_EQ(r.endX - r.startX, 6);
  EXPECT_EQ(r.endY - r.startY, 6);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r.cornerX[k], 0);
    EXPECT_EQ(r.cornerY[k], 0);
  }
  for (Qt::KeyboardModifier option : {Qt::AltModifier, Qt::ControlModifier}) {
    Click(QPointF(300, 300), option);
    ctrl->GetDrawnRegion(&r);
    EXPECT_EQ(r.complete, 1) << option;
  }
  Click(QPointF(300, 300), Qt::NoModifier);
  ctrl->GetDrawnRegion(&r);
  EXPECT_EQ(r.complete, 0);
  EXPECT_EQ(r.shown, 0);
  // A shift-drag gives whole corners around start and end.
  Mouse(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseMove, QPointF(200, 150), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseButtonRelease, QPointF(200, 150), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
  ctrl->GetDrawnRegion(&r);
  EXPECT_EQ(r.complete, 1);
  EXPECT_LT(r.cornerX[0], r.cornerX[1]);
  EXPECT_EQ(r.cornerX[0], r.cornerX[3]);
  EXPECT_LT(r.cornerY[0], r.cornerY[2]);
  EXPECT_EQ(r.cornerX[0], std::trunc(std::min(r.startX, r.endX) + 0.5));
}

// Orange of the drawn region, also where its thin outline is smoothed into the dark background.
bool IsOrange(const QColor& c) {
  return c.red() >= 60 && c.blue() * 4 < c.red() && c.green() * 10 >= c.red() * 4 && c.green() * 10 <= c.red() * 8;
}
bool IsRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

int CountOrange(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += IsOrange(image.pixelColor(x, y));
  }
  return count;
}

TEST_F(ViewerMouseTest, TheShiftDraggedRegionIsOutlinedInOrange) {
  EXPECT_EQ(CountOrange(view_->grab().toImage()), 0);
  Mouse(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseMove, QPointF(200, 150), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseButtonRelease, QPointF(200, 150), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
  const QImage drawn = view_->grab().toImage();
  // The outline runs along the dragged rectangle, 2 x (100 + 50) view points, a pixel or two wide.
  const int orange = CountOrange(drawn);
  EXPECT_GT(orange, 250);
  EXPECT_LT(orange, 1000);
  EXPECT_TRUE(IsOrange(drawn.pixelColor(150, 100))) << "the top edge where the drag began";
  EXPECT_TRUE(IsOrange(drawn.pixelColor(100, 125))) << "the left edge";
  EXPECT_FALSE(IsOrange(drawn.pixelColor(150, 125))) << "only the outline";
  Click(QPointF(300, 300), Qt::NoModifier);
  EXPECT_EQ(CountOrange(view_->grab().toImage()), 0) << "a plain click clears the region";
}

TEST_F(ViewerMouseTest, TheApertureIsDrawnWhileItsSettingsWindowIsOpen) {
  // The outer circle of the default aperture (radius 4 + dead zone 2 + annulus 9) along the
  // diagonals, and the centre mark's vertical line well above the centre.
  auto look = [&](int* ring, bool* markLine) {
    const QImage image = view_->grab().toImage();
    const double kx = image.width() / 768.0, ky = image.height() / 768.0;
    const double cx = (384 + 0.5) * kx, cy = (384 + 0.5) * ky;
    *ring = 0;
    for (double dx : {-1.0, 1.0}) {
      for (double dy : {-1.0, 1.0}) {
        const int px = static_cast<int>(cx + dx * 15 * kx / std::sqrt(2.0));
        const int py = static_cast<int>(cy + dy * 15 * ky / std::sqrt(2.0));
        bool hit = false;
        for (int oy = -1; oy <= 1; ++oy) {
          for (int ox = -1; ox <= 1; ++ox) hit = hit || IsRed(image.pixelColor(px + ox, py + oy));
        }
        *ring += hit;
      }
    }
    *markLine = false;
    for (int ox = -2; ox <= 2; ++ox) *markLine = *markLine || IsRed(image.pixelColor(static_cast<int>(384 * kx) + ox, 40));
  };
  int ring = 0;
  bool markLine = false;
  look(&ring, &markLine);
  EXPECT_EQ(ring, 0);
  EXPECT_TRUE(markLine) << "the sample's centre mark is a cross over the view";
  wnd_->performMenuAction("onPhotometryModifyAperture");
  Flush();
  ASSERT_NE(wnd_->getCompanion("WndApertureSettings"), nullptr);
  look(&ring, &markLine);
  EXPECT_EQ(ring, 4) << "the outer circle at every diagonal";
  EXPECT_FALSE(markLine) << "the aperture in place of the centre mark";
  core().ShowCatalogWindow("WndApertureSettings", false);
  Flush();
  look(&ring, &markLine);
  EXPECT_EQ(ring, 0);
  EXPECT_TRUE(markLine);
}

TEST_F(ViewerMouseTest, WheelStepsATenthApartCountFromAWheelOnly) {
  Wheel(1000, false);
  Wheel(1100, false);
  EXPECT_EQ(dlg_->GetZoom(), 128);
  Wheel(5000, true);
  Wheel(5100, true);
  EXPECT_EQ(dlg_->GetZoom(), 256);
  Wheel(5300, true);
  EXPECT_EQ(dlg_->GetZoom(), 512);
}

TEST_F(ViewerMouseTest, DoubleClickCentresOnTheStarAndStaysInsideTheImage) {
  // A double click outside the image without rotation does nothing.
  dlg_->SetCenter(5, 5);
  const QPointF corner(2, 2);
  Mouse(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
  Mouse(QEvent::MouseButtonDblClick, corner, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
  int cx = 0, cy = 0;
  dlg_->GetCenter(&cx, &cy);
  EXPECT_EQ(cx, 5);
  EXPECT_EQ(cy, 5);
  // With snapping the search starts inside the image even for a point outside it.
  dlg_->CenterOn(true, &cx, &cy, -40, 600);
  EXPECT_GE(cx, 0);
  EXPECT_LT(cy, kSide);
}

TEST_F(ViewerMouseTest, StackFromMarkersPlacedThroughTheContextMenu) {
  EXPECT_EQ(ViewImgViewer::contextEntries().size(), 20u);  // sixteen entries, four separators
  SETTINGS_MARKER& look = dlg_->GetMarkerSettings();
  look.displayMode = 0;
  look.lineMode = 0;
  dlg_->GetOverlaySettings().centreMark = 0;
  dlg_->GetOverlaySettings().magnifierLevel = 0;
  int x0, y0, x11, y11;
  MoverA(0, &x0, &y0);
  MoverA(11, &x11, &y11);
  dlg_->ShowFrame(0, 0);
  dlg_->CenterOnXY(x0, y0);
  TriggerContext("onCreateMarker1");
  dlg_->ShowFrame(11, 11);
  dlg_->CenterOnXY(x11, y11);
  TriggerContext("onCreateMarker2");
  const USER_MARKER& m1 = dlg_->GetMarker(1);
  const USER_MARKER& m2 = dlg_->GetMarker(2);
  ASSERT_EQ(m1.set, 1);
  ASSERT_EQ(m2.set, 1);
  EXPECT_NEAR(m1.x, x0, 1);
  EXPECT_NEAR(m1.y, y0, 1);
  EXPECT_NEAR(m2.x, x11, 1);
  EXPECT_EQ(m2.firstImage, 11);
  wnd_->performMenuAction("onCreateStackFromMarkers");
  Flush();
  ASSERT_TRUE(dlg_->IsShowStack());
  EXPECT_EQ(dlg_->GetStackLayer(), kStackTracked);

  const testsupport::TempDir grabs;
  const fs::path png = grabs / "stack_from_markers.png";
  ASSERT_TRUE(wnd_->window()->grab().save(QString::fromStdString(png.string()), "PNG"));
  const QImage grabbed(QString::fromStdString(png.string()));
  ASSERT_FALSE(grabbed.isNull());
  const QPoint origin = view_->mapTo(wnd_->window(), QPoint(0, 0));
  const double kx = view_->width() / 768.0, ky = view_->height() / 768.0;
  int cx = 0, cy = 0;
  dlg_->GetCenter(&cx, &cy);
  // Image point to window pixel at zoom 1.
  auto at = [&](double x, double y) {
    return QPoint(origin.x() + static_cast<int>((384 + (x - cx)) * kx), origin.y() + static_cast<int>((384 + (y - cy)) * ky));
  };
  // The mover is a point at the view centre of the picture, far above the sky beside it, and in
  // the grab beside the marker line that crosses it.
  const uint32_t* bitmap = dlg_->GetViewCtrl()->GetMainBuffer();
  const int mover = bitmap[384 * 768 + 384] & 0xFF, sky = bitmap[384 * 768 + 384 + 8] & 0xFF;
  EXPECT_GT(mover, sky + 100) << mover << " " << sky;
  EXPECT_GT(qGray(grabbed.pixel(at(cx + 1, cy + 1))), qGray(grabbed.pixel(at(cx + 8, cy + 8))) + 60);
  // Marker 1 (a circle of radius 8.5 bitmap pixels, red 128, green 255) and marker 2 (a diamond in
  // red 255, green 201, blue 14): their outlines right of their points, blended with the sky where
  // the picture is scaled.
  auto near = [&](QPoint p, QRgb want) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const QRgb c = grabbed.pixel(p + QPoint(dx, dy));
        if (std::abs(qRed(c) - qRed(want)) < 60 && std::abs(qGreen(c) - qGreen(want)) < 60 &&
            std::abs(qBlue(c) - qBlue(want)) < 60)
          return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(near(at(m1.x + 8.5, m1.y), qRgb(128, 255, 0)));
  EXPECT_TRUE(near(at(m2.x + 8.5, m2.y), qRgb(255, 201, 14)));
  // The line between them (red 181, green 230, blue 29) passes a quarter of the way along.
  EXPECT_TRUE(near(at(m1.x + (m2.x - m1.x) / 4, m1.y + (m2.y - m1.y) / 4), qRgb(181, 230, 29)));
  if (!std::getenv("NORVEX_KEEP_PNG")) fs::remove(png);
}

}  // namespace
