// The minimum-threshold window as the program makes it, over a loaded three-frame set: the stored
// sensitivity shown on opening, the slider and preset boxes, the double-click reset, the curve
// drawn by the view with the chosen level in red, OK saving the settings and Cancel saving nothing.
#include "tracking/windows/wnd_min_threshold.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "registered_window.h"
#include "core/little_endian.h"
#include "image/img_data.h"
#include "support/stack_test_set.h"
#include "tracking/windows/view_min_threshold.h"

namespace windowtest {
namespace {

// Runs the window over synthetic frames held by the fixture, so the threshold curve is measured on
// known samples. SetUp fills the frames, attaches them to image_ and hands that image to the core
// before a window is made; TearDown takes it back. The tests then follow one value, the
// sensitivity, through the slider, the preset boxes, the label, the drawn bar and the settings
// file.
class MinThresholdWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    // A checkerboard whose frames lie 0, 10 and 20 above each other: a falling curve.
    set_.Fill([](int k, int x, int y) { return static_cast<uint16_t>(1000 + 100 * ((x + y) % 2) + 10 * k); });
    image_.AttachBuffer(&set_.Context());
    core().SetImages({&image_});
  }
  void TearDown() override {
    // The core was given a pointer to a member of this fixture, so the list is emptied while that
    // member still exists.
    core().SetImages({});
    NorvexTest::TearDown();
  }
  void StoreSensitivity(int32_t sensitivity) {
    // The file is a 4-byte version followed by a 72-byte record. The sensitivity is at offset 4
    // and the preset at offset 12, counted from 0, so the 1 written here means box 2. The
    // threshold at offset 8 is left at 0.
    std::vector<uint8_t> bytes(4 + 72, 0);
    WriteLE<uint32_t>(&bytes[0], 0x1FFFF);
    WriteLE<int32_t>(&bytes[4], sensitivity);
    WriteLE<int32_t>(&bytes[12], 1);
    std::ofstream out(appData_.File("settings_min_threshold.dat"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::unique_ptr<WndMinThreshold> MakeWindow() {
    return MakeRegisteredWindow<WndMinThreshold>(norvex(), "WndMinThreshold");
  }
  static int CheckedBox(const WndMinThreshold& wnd) {
    // Joins the numbers of the checked boxes as digits: box 2 alone gives 2, boxes 1 and 3 give 13
    // and none gives 0. Comparing with one digit therefore also proves that the other boxes are
    // off.
    int checked = 0;
    for (int box = 1; box <= 3; ++box) {
      if (wnd.chkPreset(box)->isChecked()) checked = checked * 10 + box;
    }
    return checked;
  }

  // Declared before image_ and so destroyed after it, because image_ is attached to this set's
  // context.
  testsupport::StackTestSet set_{64, 64, 3};
  CImgData image_;
};

TEST_F(MinThresholdWindowTest, OpensWithTheStoredSensitivityAndDrawsTheCurve) {
  StoreSensitivity(70);
  std::unique_ptr<WndMinThreshold> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  const CMinThresholdDlg& dlg = *wnd->getDlgMinThreshold();
  // The slider runs against the sensitivity: its value is 100 less the sensitivity, here 100 - 70
  // = 30.
  EXPECT_EQ(wnd->sliderMinThreshold()->value(), 30);
  EXPECT_EQ(wnd->txtMinThreshold()->text().toStdString(), "Sensitivity: 70%");
  EXPECT_EQ(CheckedBox(*wnd), 2);
  ASSERT_GT(dlg.GetCurve().at(0), 0) << "the curve is measured on the loaded set";
  EXPECT_GT(dlg.GetBackground(), 999);

  ViewMinThreshold* view = wnd->viewThreshold();
  // A fixed size makes the pixel positions below predictable.
  view->resize(400, 200);
  const ImageSurface* surface = view->renderNow();
  ASSERT_NE(surface, nullptr);
  const int chosen = dlg.GetMinThreshold();
  ASSERT_GE(chosen, 0);
  // Each level is drawn two pixels wide, so a level below 150 starts left of x = 300 in the
  // 400-pixel view.
  ASSERT_LT(chosen, 150) << "the red bar lies left of the legend";
  // Level n starts at x = 2n; y = 100 is half the height of the view.
  const SurfacePixel red = surface->PixelAt(2 * chosen, 100);
  EXPECT_EQ(red, (SurfacePixel{255, 0, 0, 255}));
  // Level 0 holds every sample: a full-height black bar (unless it is the chosen one).
  if (chosen > 1) {
    EXPECT_EQ(surface->PixelAt(1, 100), (SurfacePixel{0, 0, 0, 255}));
  }
  // The legend's black box in the top right corner.
  EXPECT_EQ(surface->PixelAt(396, 4), (SurfacePixel{0, 0, 0, 255}));
  EXPECT_NE(dlg.GetLegendText().find("MT=" + std::to_string(chosen)), std::string::npos);

  const std::string png = (appData_.dir() / "min_threshold.png").string();
  EXPECT_FALSE(GrabWindowToPng(*wnd, png).isNull());
  wnd->doClose();
}

TEST_F(MinThresholdWindowTest, SliderPresetsAndDoubleClick) {
  std::unique_ptr<WndMinThreshold> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  const CMinThresholdDlg& dlg = *wnd->getDlgMinThreshold();
  EXPECT_EQ(wnd->sliderMinThreshold()->value(), 50) << "no file: sensitivity 50";
  const struct {
    // The pairs lie on both sides of each border: sensitivity 76 and above selects box 1, 75 down
    // to 26 box 2, and 25 and below box 3. The two ends of the slider close the list.
    int slider;
    int sensitivity;
    int box;
  } moves[] = {{24, 76, 1}, {25, 75, 2}, {74, 26, 2}, {75, 25, 3}, {0, 100, 1}, {100, 0, 3}};
  for (const auto& m : moves) {
    wnd->sliderMinThreshold()->setValue(m.slider);
    EXPECT_EQ(dlg.GetSensitivity(), m.sensitivity) << "slider " << m.slider;
    EXPECT_EQ(CheckedBox(*wnd), m.box) << "slider " << m.slider;
    EXPECT_EQ(wnd->txtMinThreshold()->text().toStdString(), "Sensitivity: " + std::to_string(m.sensitivity) + "%");
  }
  const struct {
    int box;
    int sensitivity;
  } presets[] = {{1, 80}, {2, 50}, {3, 0}};
  for (const auto& p : presets) {
    wnd->chkPreset(p.box)->click();
    EXPECT_EQ(dlg.GetSensitivity(), p.sensitivity) << "box " << p.box;
    // The preset also moves the slider, and the position it gives falls in the range of the same
    // box: 80 belongs to box 1, 50 to box 2 and 0 to box 3. So the box that was clicked stays
    // checked.
    EXPECT_EQ(wnd->sliderMinThreshold()->value(), 100 - p.sensitivity) << "box " << p.box;
    EXPECT_EQ(CheckedBox(*wnd), p.box) << "only that box is on";
  }
  // The threshold follows the sensitivity: a lower one never picks a lower level.
  const int atZero = dlg.GetMinThreshold();
  wnd->chkPreset(1)->click();
  EXPECT_LE(dlg.GetMinThreshold(), atZero);

  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
  // The sensitivity is 80 at this point, so the 50 expected below can come only from the
  // double-click.
  QCoreApplication::sendEvent(wnd->sliderMinThreshold(), &doubleClick);
  EXPECT_EQ(dlg.GetSensitivity(), 50);
  EXPECT_EQ(wnd->sliderMinThreshold()->value(), 50);
  EXPECT_EQ(CheckedBox(*wnd), 2);
  wnd->doClose();
}

TEST_F(MinThresholdWindowTest, OkSavesAndEndsWithOneCancelSavesNothing) {
  const std::filesystem::path file = appData_.File("settings_min_threshold.dat");
  {
    // The inner scope destroys the first window before the second is made.
    std::unique_ptr<WndMinThreshold> wnd = MakeWindow();
    ASSERT_NE(wnd, nullptr);
    wnd->chkPreset(3)->click();
    wnd->btnOK()->click();
    EXPECT_EQ(wnd->getReturnCode(), 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 76u);
    EXPECT_EQ(ReadLE<uint32_t>(&bytes[0]), 0x1FFFFu);
    EXPECT_EQ(ReadLE<int32_t>(&bytes[4]), 0);
    // Offset 8 holds the level derived from the sensitivity, so it is compared with the dialog's
    // own value and not with a fixed number.
    EXPECT_EQ(ReadLE<int32_t>(&bytes[8]), wnd->getDlgMinThreshold()->GetMinThreshold());
    EXPECT_EQ(ReadLE<int32_t>(&bytes[12]), 2);
    wnd->doClose();
  }
  // Without this the file saved above would still be there, and its absence could not show that
  // closing saves nothing.
  std::filesystem::remove(file);
  std::unique_ptr<WndMinThreshold> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  wnd->chkPreset(1)->click();
  // Closing the window by its frame has to count as Cancel, even with a preset changed.
  wnd->window()->close();
  EXPECT_EQ(wnd->getReturnCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  wnd->doClose();
}

}  // namespace
}  // namespace windowtest
