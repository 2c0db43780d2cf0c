// The line fixer window offscreen: opened through the controller and by the calibration window's
// Fix lines button, its controls from the stored settings, OK with a changed value saving it, a PNG
// grab of the window, and Refresh and Revert of the image viewer's preview.
#include "processing/windows/wnd_line_fixer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/processing/calibrate_host.h"
#include "controller/windows/norvex_fixture.h"
#include "processing/calibrate_dlg.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"

namespace windowtest {
namespace {

// Exercises the line fixer's settings and preview from three entry points: the controller, the
// calibration dialog's handler and the image viewer. Wnd looks the window up by name at each call,
// which gives null once it has closed, and Stored reads the saved settings afresh, so the tests
// compare what the window shows with what was written. The preview test builds its own FITS frame
// with a known defect, hands it to the controller and reads the result from the viewer's stack
// buffer.
class LineFixerWindowTest : public NorvexTest {
 protected:
  WndLineFixer* Wnd() { return dynamic_cast<WndLineFixer*>(norvex().getWindow("WndLineFixer")); }
  static SETTINGS_LINE_FIXER Stored() {
    SETTINGS_LINE_FIXER s;
    ReadLineFixerSettings(&s);
    return s;
  }
};

TEST_F(LineFixerWindowTest, OpensFromTheControllerAndOkSavesTheChangedValues) {
  core().ShowWndLineFixer(true);
  WndLineFixer* wnd = Wnd();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  ASSERT_NE(core().WindowLogic<CLineFixerDlg>("WndLineFixer"), nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_line_fixer");
  EXPECT_FALSE(wnd->chkHorz()->isChecked());
  EXPECT_TRUE(wnd->chkVert()->isChecked());
  EXPECT_TRUE(wnd->chkFirstOrder()->isChecked());
  EXPECT_EQ(wnd->txtNumPasses()->text().toStdString(), "1");
  EXPECT_EQ(wnd->txtWindowSize()->text().toStdString(), "50");
  EXPECT_EQ(wnd->txtADUOffset()->text().toStdString(), "10");
  EXPECT_FALSE(wnd->btnRefresh()->isEnabled());
  EXPECT_FALSE(wnd->btnRevert()->isEnabled());

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "line_fixer.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  // The clicks toggle the boxes, so the values expected below depend on the state the window
  // opened in: chkHorz was off and is saved as 1.
  wnd->chkHorz()->click();
  wnd->chkCompareMin()->click();
  wnd->txtWindowSize()->setText("35");
  wnd->txtADUOffset()->setText("20");
  wnd->btnOK()->click();
  Flush();
  const SETTINGS_LINE_FIXER s = Stored();
  EXPECT_EQ(s.horizontal, 1);
  EXPECT_EQ(s.vertical, 1);
  EXPECT_EQ(s.compareMin, 0);
  EXPECT_EQ(s.windowSize, 35);
  EXPECT_EQ(s.aduOffset, 20);
  EXPECT_EQ(Wnd(), nullptr) << "OK closes the window";

  // Opened again, it shows what was saved; Cancel keeps the file.
  core().ShowWndLineFixer(true);
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_TRUE(Wnd()->chkHorz()->isChecked());
  EXPECT_EQ(Wnd()->txtWindowSize()->text().toStdString(), "35");
  Wnd()->txtWindowSize()->setText("99");
  Wnd()->btnCancel()->click();
  Flush();
  // Still 35 rather than 99, so typing alone does not write the settings.
  EXPECT_EQ(Stored().windowSize, 35);
}

TEST_F(LineFixerWindowTest, TheCalibrationWindowsFixLinesButtonOpensIt) {
  // The host is declared first so that it outlives the dialog that points to it. The handler is
  // called directly, without showing a calibration window.
  AppCoreCalibrateHost host;
  CCalibrateDlg calibrate(nullptr, &host);
  calibrate.OnLineFixerSettings();
  EXPECT_NE(Wnd(), nullptr);
}

// A 16-bit FITS frame (BZERO 32768) of 1000 with 1 of every 5 pixels at 900, and a dark column of 500 over
// rows 50 to 249 at x = 100.
constexpr int kViewerFrame = 300, kViewerColumn = 100;

std::string WriteLineFixerFits(const testsupport::TempDir& dir) {
  std::vector<int16_t> stored;
  for (int y = 0; y < kViewerFrame; ++y) {
    for (int x = 0; x < kViewerFrame; ++x) {
      // The factor 2 shifts the pattern from row to row: row 0 has 900 at x = 0, 5, 10, row 1 at x
      // = 3, 8, 13. Each full row and column thus holds one fifth of 900s, and its median stays
      // 1000.
      int v = (x + 2 * y) % 5 == 0 ? 900 : 1000;
      if (x == kViewerColumn && y >= 50 && y < 250) v = 500;
      // BZERO is added back on reading, so 1000 is stored as -31768 and 500 as -32268, both within
      // int16_t.
      stored.push_back(static_cast<int16_t>(v - 32768));
    }
  }
  using namespace testsupport;
  // The pixels take 300 x 300 x 2 = 180000 bytes, which is 62.5 FITS blocks of 2880, so the data
  // must be padded to 63 blocks.
  const std::string bytes =
      FitsHeaderBytes({FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"), FitsValueCard("NAXIS", "2"),
                       FitsValueCard("NAXIS1", std::to_string(kViewerFrame)),
                       FitsValueCard("NAXIS2", std::to_string(kViewerFrame)), FitsValueCard("BZERO", "32768"),
                       FitsValueCard("BSCALE", "1")}) +
      PadToFitsBlock(BigEndianInt16(stored));
  const std::string path = (dir / "column.fits").string();
  WriteBinaryFile(path, bytes);
  return path;
}

TEST_F(LineFixerWindowTest, RefreshShowsTheViewersFrameFixedWithTheDefaultsAndRevertShowsTheFrameAgain) {
  testsupport::TempDir dir;
  testsupport::ImageHarness harness(kViewerFrame, kViewerFrame);
  ASSERT_EQ(harness.Load(WriteLineFixerFits(dir)), IMG_LOAD_OK);
  core().SetImages({&harness.image()});
  core().ShowDlgImgViewer();
  Flush();
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);

  core().ShowWndLineFixer(true);
  ASSERT_NE(Wnd(), nullptr);
  // Both buttons are off when the window opens, as the first test shows, so they are switched on
  // here through the window's logic object.
  core().WindowLogic<CLineFixerDlg>("WndLineFixer")->EnableRefreshRevert(true);
  ASSERT_TRUE(Wnd()->btnRefresh()->isEnabled());
  // The preview runs the fixer's defaults (columns), whatever the window saves.
  Wnd()->chkVert()->click();
  Wnd()->btnRefresh()->click();
  EXPECT_EQ(Stored().vertical, 0) << "Refresh saved the window's settings";
  EXPECT_TRUE(viewer->IsShowStack());
  EXPECT_EQ(viewer->GetStackLayer(), kStackZeroMotion) << "shown as the zero-motion stack";
  const uint16_t* shown = viewer->GetStackBuffer(kStackZeroMotion);
  ASSERT_NE(shown, nullptr);
  // Comparing pointers shows that the viewer displays this very buffer, not the frame.
  EXPECT_EQ(viewer->GetDisplayedPixels(false), shown);
  // These rows lie inside the dark stretch of 50 to 249. They are multiples of 5, where the
  // pattern alone would give 900 at x = 100, but the column replaced it with 500, so 1000 is the
  // repaired level.
  for (const int y : {60, 150, 240}) EXPECT_EQ(shown[y * kViewerFrame + kViewerColumn], 1000) << "row " << y;
  // The pixel just right of the column, (101 + 300) % 5 = 1 and so 1000, must come through
  // unchanged.
  EXPECT_EQ(shown[150 * kViewerFrame + kViewerColumn + 1], harness.Pixels()[150 * kViewerFrame + kViewerColumn + 1]);
  EXPECT_EQ(harness.Pixels()[150 * kViewerFrame + kViewerColumn], 500) << "the frame itself is kept";

  Wnd()->btnRevert()->click();
  EXPECT_FALSE(viewer->IsShowStack());
  // The harness is local to this test while the controller belongs to the fixture, so the viewer
  // is closed and the image list emptied before the image is destroyed.
  core().ShowCatalogWindow("WndImgViewer", false);
  Flush();
  core().SetImages({});
}

}  // namespace
}  // namespace windowtest
