// The colour calibration window as the image viewer's Settings > "Color Calibration..." opens it
// in the program: the neutral position on a double click, a drag that updates the record, the
// texts and the viewer at every step, the logic the renderer takes while the window is open, and
// the defaults of a reopened window.
#include "processing/windows/wnd_color_calibration.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/windows/view_img_viewer.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

// SetUp's FITS file and harness_ both take this as width and height, so they agree on a picture of
// 64 x 64 = 4096 pixels.
constexpr int kSide = 64;

// Counts the paints of the viewer's picture.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Counting is the only effect. The base class filter returns false, so the paint still reaches
    // the view and the picture is really drawn.
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
  // Runs up for the whole test and is not reset; a caller takes a snapshot and compares against
  // it.
  int paints = 0;
};

class ColorCalibrationWindowTest : public NorvexTest {
 protected:
  // A failed load is fatal here, so googletest skips the test body but still runs TearDown. The
  // image goes to the core only after it has loaded.
  void SetUp() override {
    NorvexTest::SetUp();
    std::vector<uint16_t> pixels(kSide * kSide);
    // Values climb from 100 to 196 and start over: i = 96 gives 196, i = 97 gives 100 again. As 97
    // is no multiple of the width, the pattern shifts from row to row.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(100 + i % 97);
    const std::string path = (dir_ / "field.fits").string();
    testsupport::WriteBinaryFile(path, testsupport::UnsignedInt16FitsBytes(kSide, kSide, pixels));
    ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  // Both windows close, and Flush delivers what that queued, before the image list is emptied. The
  // list holds a pointer to harness_'s image, so it has to be cleared while the fixture's members
  // still exist.
  void TearDown() override {
    core().ShowCatalogWindow("WndColorCalibration", false);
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
  // Takes the menu action by its selector, the same path for the first opening and the reopening.
  // The result is null if no window of that name exists or it has another class, so callers assert
  // on it.
  WndColorCalibration* OpenFromViewerMenu(WndImgViewer* viewer) {
    viewer->performMenuAction("onSettingsColorCalibration");
    Flush();
    return dynamic_cast<WndColorCalibration*>(core().FindWindow("WndColorCalibration"));
  }
  // sendEvent delivers synchronously, so the slider has handled the double click when this returns
  // and no Flush is needed. No press or release is sent around it.
  static void DoubleClick(MySlider* slider) {
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &twice);
  }
  static std::string Text(WndColorCalibration* wnd, ColorSlider which) {
    return wnd->valueText(which)->text().toStdString();
  }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{kSide, kSide};
};

TEST_F(ColorCalibrationWindowTest, DoubleClickDragAndReopen) {
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  WndColorCalibration* wnd = OpenFromViewerMenu(viewer);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_color_calibration");
  CColorCalibrationDlg* dlg = wnd->getDlgColorCalibration();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(core().GetDlgColorCalibration(), dlg);
  for (int i = 0; i < kColorSliderCount; ++i) {
    // Works only while the multiply sliders lie next to each other in ColorSlider. A position
    // stands for thousandths, so their neutral 1000 means a factor of 1.000 in the middle of 0 to
    // 2000, while the others rest at 0.
    const bool multiply = i >= kColorSliderMulR && i <= kColorSliderMulB;
    EXPECT_EQ(wnd->slider(static_cast<ColorSlider>(i))->maximum(), multiply ? 2000 : 1000) << i;
    EXPECT_EQ(wnd->slider(static_cast<ColorSlider>(i))->value(), multiply ? 1000 : 0) << i;
  }
  EXPECT_EQ(Text(wnd, kColorSliderMulR), "1.000");
  EXPECT_TRUE(wnd->chkTopEndBalance()->isChecked());

  // The renderer takes the logic while the window is open.
  CImgViewerDlg* viewerDlg = viewer->getDlgImgViewer();
  // The channel state is read after an explicit render, so the check does not depend on a paint
  // having happened since the window opened.
  viewerDlg->GetViewCtrl()->RenderMain(false);
  EXPECT_EQ(viewerDlg->GetViewCtrl()->GetChannelState().colorCalibration, dlg);

  // A drag: record, text and viewer follow every step.
  PaintCounter counter;
  // counter is a local that dies before the viewer does; Qt drops an event filter by itself when
  // the filter object is destroyed.
  viewer->getViewImgViewer()->installEventFilter(&counter);
  // Each position differs from the one before, starting from 1000. That matters because a slider
  // emits valueChanged only on a real change; a repeated value would cause no redraw and fail the
  // paint check.
  for (const int position : {1700, 1710, 1725}) {
    const int paints = counter.paints;
    wnd->slider(kColorSliderMulR)->setValue(position);
    Flush();
    EXPECT_DOUBLE_EQ(dlg->GetSettings().mulR, position / 1000.0);
    char text[16];
    // Position 1725 becomes 1.725 and the text "1.725"; 1700 must keep its zeros as "1.700".
    std::snprintf(text, sizeof text, "%.3f", position / 1000.0);
    EXPECT_EQ(Text(wnd, kColorSliderMulR), text);
    EXPECT_GT(counter.paints, paints) << "the viewer redraws at " << position;
  }
  wnd->slider(kColorSliderI)->setValue(420);
  EXPECT_DOUBLE_EQ(dlg->GetSettings().intensity, 0.42);

  // A double click puts a slider at its neutral position.
  DoubleClick(wnd->slider(kColorSliderMulR));
  EXPECT_EQ(wnd->slider(kColorSliderMulR)->value(), 1000);
  EXPECT_DOUBLE_EQ(dlg->GetSettings().mulR, 1.0);
  EXPECT_EQ(Text(wnd, kColorSliderMulR), "1.000");
  DoubleClick(wnd->slider(kColorSliderI));
  EXPECT_EQ(wnd->slider(kColorSliderI)->value(), 0);
  EXPECT_DOUBLE_EQ(dlg->GetSettings().intensity, 0);
  EXPECT_EQ(Text(wnd, kColorSliderI), "0.000");

  // Moves one slider and clears one box, both away from their defaults, so that the reopened
  // window can tell defaults from remembered values.
  wnd->slider(kColorSliderAddB)->setValue(600);
  wnd->chkAdd()->click();
  EXPECT_EQ(dlg->GetSettings().addOn, 0);
  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "color_calibration.png").string());
  EXPECT_GT(grabbed.width(), 200);
  EXPECT_GT(grabbed.height(), 200);

  // Closed: no logic remains for the renderer; reopened: the defaults, whatever was set.
  core().ShowCatalogWindow("WndColorCalibration", false);
  // wnd and dlg belong to the closed window and are not dereferenced from here on; the reopened
  // window supplies fresh pointers.
  Flush();
  EXPECT_EQ(core().GetDlgColorCalibration(), nullptr);
  // Only another render replaces the logic pointer in the channel state, which still dates from
  // the render with the window open.
  viewerDlg->GetViewCtrl()->RenderMain(false);
  EXPECT_EQ(viewerDlg->GetViewCtrl()->GetChannelState().colorCalibration, nullptr);
  WndColorCalibration* reopened = OpenFromViewerMenu(viewer);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->slider(kColorSliderAddB)->value(), 0);
  EXPECT_EQ(Text(reopened, kColorSliderAddB), "0.000");
  EXPECT_TRUE(reopened->chkAdd()->isChecked());
  EXPECT_EQ(reopened->getDlgColorCalibration()->GetSettings().addOn, 1);
}

}  // namespace
}  // namespace windowtest
