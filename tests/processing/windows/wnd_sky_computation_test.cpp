// The sky-background options window offscreen: opened from the image viewer's photometry menu, a
// changed choice reaches the controller's live record and the file, OK closes, and a PNG grab.
#include "processing/windows/wnd_sky_computation.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/fits_bytes.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

// Follows a sky-background choice from the check boxes to the controller's live record, then to
// the stored settings and back into a reopened window. SetUp gives the viewer a flat 64 x 64
// image, because the options are opened from the viewer's menu. The controller is handed a pointer
// to an image owned by the fixture, so TearDown must close the windows and clear the list while
// harness_ still exists.
class SkyComputationWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    const std::vector<uint16_t> pixels(64 * 64, 1000);
    const std::string path = (dir_ / "flat.fits").string();
    testsupport::WriteBinaryFile(path, testsupport::UnsignedInt16FitsBytes(64, 64, pixels));
    // A failed load returns from SetUp at once, so the image is not handed over, and GoogleTest
    // skips the test body.
    ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    // The options window goes first, then the viewer that opened it; Flush handles pending events
    // before the image is withdrawn.
    core().ShowCatalogWindow("WndSkyComputation", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  WndSkyComputation* Wnd() { return dynamic_cast<WndSkyComputation*>(core().FindWindow("WndSkyComputation")); }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{64, 64};
};

TEST_F(SkyComputationWindowTest, OpensFromTheViewerAndAppliesEveryChange) {
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onPhotometryModifySky");
  Flush();
  WndSkyComputation* wnd = Wnd();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_sky_computation");
  EXPECT_TRUE(wnd->chkExclude()->isChecked());
  EXPECT_TRUE(wnd->chkQuads()->isChecked());
  EXPECT_TRUE(wnd->chkMin()->isChecked());
  EXPECT_FALSE(wnd->chkMin2()->isChecked());
  EXPECT_TRUE(wnd->chkMedian()->isChecked());

  wnd->chkMin2()->click();
  EXPECT_TRUE(wnd->chkMin2()->isChecked());
  EXPECT_FALSE(wnd->chkMin()->isChecked());
  // Read before OK is clicked, so the click on the box alone has changed the record.
  EXPECT_EQ(core().CopySkyBkgndSettings().nQuadChoice, 1) << "the live record follows at once";
  // Switching quads off disables the choice without clearing it, which is why the file later holds
  // nQuadChoice 1 together with bQuads 0.
  wnd->chkQuads()->click();
  EXPECT_FALSE(wnd->chkMin2()->isEnabled());
  EXPECT_TRUE(wnd->chkMin2()->isChecked()) << "the choice stays shown while disabled";

  testsupport::TempDir pngDir;
  const QImage grabbed = GrabWindowToPng(*wnd, (pngDir / "sky_computation.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(Wnd(), nullptr) << "OK closes the window";
  SETTINGS_SKY_BKGND stored;
  ASSERT_TRUE(LoadSkyBkgndSettings(&stored));
  EXPECT_EQ(stored.nQuadChoice, 1);
  EXPECT_EQ(stored.bQuads, 0);

  // Reopened, it shows the saved record.
  viewer->performMenuAction("onPhotometryModifySky");
  Flush();
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_FALSE(Wnd()->chkQuads()->isChecked());
  EXPECT_TRUE(Wnd()->chkMin2()->isChecked());
  // Defaults acts on the live record without OK: bQuads returns from 0 to 1. The window stays open
  // here and TearDown closes it.
  Wnd()->btnDefaults()->click();
  EXPECT_TRUE(Wnd()->chkQuads()->isChecked());
  EXPECT_EQ(core().CopySkyBkgndSettings().bQuads, 1);
}

}  // namespace
}  // namespace windowtest
