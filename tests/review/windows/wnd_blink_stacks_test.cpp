// The blink-stacks window offscreen: opened through the controller with its logic, the table of
// stacks, the rate list driving the timer, Pause and Resume, and the closing that frees the list.
#include "review/windows/wnd_blink_stacks.h"

#include <gtest/gtest.h>

#include <QThread>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "viewer/img_viewer_dlg.h"

namespace windowtest {
namespace {

// Exercises the blink-stacks window and its logic object together: stacks added to the logic
// appear as table rows, and the rate list sets the timer that feeds them to the viewer. The core
// is given a pointer to the fixture's image, which as a member stays alive until the teardown has
// closed the windows and emptied the list. Tests open the viewer before the blink window and then
// read its external image.
class WndBlinkStacksTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    image_.SetSize(16, 8);
    image_.SetPixels(pixels_.data());
    core().SetImages({&image_});
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndBlinkStacks", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // Gives null when the window is missing or of another type, so callers assert on the result.
  WndBlinkStacks* Open() {
    core().ShowWndBlinkStacks();
    Flush();
    return dynamic_cast<WndBlinkStacks*>(core().FindWindow("WndBlinkStacks"));
  }

  std::vector<uint16_t> pixels_ = std::vector<uint16_t>(16 * 8, 1000);
  CImgData image_;
};

TEST_F(WndBlinkStacksTest, TableRowsRateTimerAndPause) {
  core().ShowDlgImgViewer();
  WndBlinkStacks* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CBlinkStacksDlg* dlg = core().GetDlgBlinkStacks();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_blink_stacks");
  EXPECT_EQ(wnd->comboBlinkRate()->count(), 15);
  EXPECT_EQ(wnd->comboBlinkRate()->currentText().toStdString(), "250 ms");
  EXPECT_TRUE(wnd->isTimerActive());
  EXPECT_EQ(wnd->timerInterval(), 250);

  dlg->AddStack(pixels_.data(), 0, 2, 5, 6);
  dlg->AddStack(pixels_.data(), 2, 3, 7, 1);
  ASSERT_EQ(wnd->tableStacks()->rowCount(), 2);
  // The first column is the row index; the other four repeat the AddStack arguments after the
  // pixels, in order.
  const char* expected[2][5] = {{"0", "0", "2", "5", "6"}, {"1", "2", "3", "7", "1"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(wnd->tableStacks()->item(r, c)->text().toStdString(), expected[r][c]);
  }

  // Choosing entry 0 stops the timer, yet the logic still records the choice.
  wnd->comboBlinkRate()->setCurrentIndex(0);  // "None"
  EXPECT_FALSE(wnd->isTimerActive());
  EXPECT_EQ(dlg->GetRateIndex(), 0);
  wnd->comboBlinkRate()->setCurrentIndex(2);
  EXPECT_TRUE(wnd->isTimerActive());
  EXPECT_EQ(wnd->timerInterval(), 100);
  EXPECT_TRUE(core().GetImgViewerDlg()->IsUseExternalImage());

  wnd->btnPause()->click();
  EXPECT_EQ(wnd->btnPause()->text().toStdString(), "Resume");
  EXPECT_FALSE(wnd->isTimerActive());
  wnd->btnPause()->click();
  EXPECT_EQ(wnd->btnPause()->text().toStdString(), "Pause");
  EXPECT_TRUE(wnd->isTimerActive());

  wnd->chkFollow()->click();
  EXPECT_TRUE(dlg->IsFollow());
  // Reset empties the table and also makes the viewer give up the external image.
  wnd->btnReset()->click();
  EXPECT_EQ(wnd->tableStacks()->rowCount(), 0);
  EXPECT_FALSE(core().GetImgViewerDlg()->IsUseExternalImage());
}

// The timer shows the stacks in turn in the viewer.
TEST_F(WndBlinkStacksTest, TimerTicksShowTheNextStack) {
  core().ShowDlgImgViewer();
  WndBlinkStacks* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CBlinkStacksDlg* dlg = core().GetDlgBlinkStacks();
  // The pixel value tells the stacks apart: 1000 for the first, 2000 for the second.
  std::vector<uint16_t> other(pixels_.size(), 2000);
  dlg->AddStack(pixels_.data(), 0, 1, 1, 1);
  dlg->AddStack(other.data(), 1, 1, 1, 1);
  wnd->comboBlinkRate()->setCurrentIndex(1);  // 50 ms
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  // Waits for the second stack for at least 2 s (400 passes of 5 ms), far longer than one 50 ms
  // tick. The null test comes first because no external image may be set yet. Running out of
  // passes is not an error here; the checks after the loop decide.
  for (int i = 0; i < 400 && (viewer->GetExternalImage() == nullptr || viewer->GetExternalImage()->pixels[0] != 2000);
       ++i) {
    // The timer's ticks arrive through the event loop, so sleeping alone would never advance the
    // stack.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(5);
  }
  ASSERT_NE(viewer->GetExternalImage(), nullptr);
  EXPECT_EQ(viewer->GetExternalImage()->pixels[0], 2000);
  EXPECT_EQ(dlg->GetCurrentIndex(), 1);
}

}  // namespace
}  // namespace windowtest
