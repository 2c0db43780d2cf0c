// The image navigator beside the real image viewer in the program: placement, the zoom title,
// double clicks back to 1x and 0, the wheel's limits, the delayed save on a fake clock, the arrows
// and the stack controls, grabbed to PNG after a zoom step.
#include "viewer/windows/wnd_img_navigator.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/manual_timers.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

constexpr int kNavSide = 200;

class ImgNavigatorTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    std::vector<uint16_t> pixels(kNavSide * kNavSide);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(100 + i % 53);
    const std::string path = (dir_ / "field.fits").string();
    testsupport::WriteBinaryFile(path, testsupport::UnsignedInt16FitsBytes(kNavSide, kNavSide, pixels));
    ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  WndImgViewer* OpenViewer() {
    core().ShowDlgImgViewer();
    Flush();
    return dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  }
  static void DoubleClick(QWidget* widget) {
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &twice);
  }
  static std::string Text(QLabel* label) { return label->text().toStdString(); }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{kNavSide, kNavSide};
};

TEST_F(ImgNavigatorTest, ControlsDriveTheViewerBesideIt) {
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  CImgViewerDlg* dlg = viewer->getDlgImgViewer();
  WndImgNavigator* nav = viewer->getWndImgNavigator();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(core().FindWindow("WndImgNavigator"), nullptr) << "the viewer's own child, not in the catalogue";
  EXPECT_EQ(nav->getParent(), viewer);

  // Placement: left edge at the viewer's right edge, tops level (the window system may have moved
  // the viewer since; the viewer anchors the navigator again on a resize).
  viewer->window()->resize(viewer->window()->width(), viewer->window()->height() + 10);
  Flush();
  const QRect v = viewer->window()->geometry();
  const QRect n = nav->window()->geometry();
  EXPECT_EQ(n.left(), v.left() + v.width());
  EXPECT_EQ(n.top(), v.top());

  EXPECT_EQ(nav->sliderZoom()->value(), 5);
  EXPECT_EQ(Text(nav->titleZoomFactor()), "Zoom Factor (1x)");
  EXPECT_EQ(Text(nav->titleContrast()), "Contrast (" + std::to_string(dlg->GetContrast()) + ")");
  EXPECT_EQ(nav->comboStackMethod()->count(), 6);
  EXPECT_FALSE(nav->txtCrosshair()->text().isEmpty());

  nav->sliderZoom()->setValue(7);
  EXPECT_EQ(dlg->GetZoom(), 128);
  EXPECT_EQ(Text(nav->titleZoomFactor()), "Zoom Factor (4x)");
  const QImage grabbed = GrabWindowToPng(*nav, (dir_ / "navigator.png").string());
  EXPECT_GT(grabbed.height(), 200);
  DoubleClick(nav->sliderZoom());
  EXPECT_EQ(nav->sliderZoom()->value(), 5);
  EXPECT_EQ(dlg->GetZoom(), 32);

  nav->sliderContrast()->setValue(1400);
  nav->sliderIntensity()->setValue(700);
  EXPECT_EQ(dlg->GetContrast(), 400);
  EXPECT_EQ(dlg->GetIntensity(), -300);
  EXPECT_EQ(Text(nav->titleIntensity()), "Intensity (-300)");
  DoubleClick(nav->sliderContrast());
  DoubleClick(nav->sliderIntensity());
  EXPECT_EQ(dlg->GetContrast(), 0);
  EXPECT_EQ(dlg->GetIntensity(), 0);
  EXPECT_EQ(nav->sliderContrast()->value(), 1000);
  EXPECT_EQ(Text(nav->titleContrast()), "Contrast (0)");

  // A zoom set elsewhere that is no power of two.
  dlg->GetSettings().zoom = 48;
  nav->updateZoomFactor();
  EXPECT_EQ(Text(nav->titleZoomFactor()), "Zoom Factor (?x)");

  // The wheel stops at 32x and at 0.03125x.
  dlg->SetZoomIndex(10);
  nav->updateZoomFactor();
  nav->adjustZoom(true);
  EXPECT_EQ(dlg->GetZoom(), 1024);
  nav->adjustZoom(false);
  EXPECT_EQ(dlg->GetZoom(), 512);
  dlg->SetZoomIndex(0);
  nav->updateZoomFactor();
  nav->adjustZoom(false);
  EXPECT_EQ(dlg->GetZoom(), 1);
  EXPECT_EQ(Text(nav->titleZoomFactor()), "Zoom Factor (0.03125x)");
  // The wheel's rate limit remembers steps of earlier tests in this process.
  CImgViewerCtrl::ResetWheelClock();
  QWheelEvent wheel(QPointF(10, 10), viewer->getViewImgViewer()->mapToGlobal(QPointF(10, 10)), QPoint(0, 0),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewer->getViewImgViewer(), &wheel);
  EXPECT_EQ(dlg->GetZoom(), 2) << "the wheel steps through the navigator";

  // Arrows move the view.
  int cx = 0, cy = 0, x2 = 0, y2 = 0;
  dlg->GetCenter(&cx, &cy);
  nav->arrow(1)->click();
  dlg->GetCenter(&x2, &y2);
  EXPECT_GT(x2, cx);
  EXPECT_EQ(y2, cy);
}

TEST_F(ImgNavigatorTest, FiveMovesWithinHalfASecondSaveOnce) {
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  WndImgNavigator* nav = viewer->getWndImgNavigator();
  const std::filesystem::path file = appData_.dir() / "conf_img_viewer.dat";
  std::filesystem::remove(file);
  testsupport::ManualTimers timers(backend_.get());
  for (int i = 0; i < 5; ++i) {
    nav->sliderContrast()->setValue(1100 + 10 * i);
    timers.Advance(0.09);
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(nav->isSavePending());
  timers.Advance(0.45);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(nav->isSavePending());
  std::filesystem::remove(file);
  timers.Advance(5);
  EXPECT_FALSE(std::filesystem::exists(file)) << "one save for the run of moves";
}

}  // namespace
}  // namespace windowtest
