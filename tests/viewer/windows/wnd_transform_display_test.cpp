// The display-transform window in the program: opened from the viewer's Settings > "Transform...",
// a flip handed to the viewer at once (the bitmap mirrored column for column, or row for row), the
// enabling of its controls, its placement, and Close saving at once.
#include "viewer/windows/wnd_transform_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

// The image fills the 1x bitmap.
constexpr int kTransformSide = 768;

// Each test starts with one generated image loaded and handed to the core. The core is given a
// pointer to the image inside harness_, so the fixture owns that image and has to take it out of
// the core again before the members are destroyed.
class TransformDisplayWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    std::vector<uint16_t> pixels(static_cast<size_t>(kTransformSide) * kTransformSide);
    // The value climbs by 3 per column, so a mirrored row differs from the original; y % 7 adds a
    // small change between rows. The largest value is 100 + 3 * 767 + 6 = 2407, well within 16
    // bits.
    for (int y = 0; y < kTransformSide; ++y)
      for (int x = 0; x < kTransformSide; ++x) pixels[static_cast<size_t>(y) * kTransformSide + x] = static_cast<uint16_t>(100 + 3 * x + y % 7);
    const std::string path = (dir_ / "ramp.fits").string();
    testsupport::WriteBinaryFile(path, testsupport::UnsignedInt16FitsBytes(kTransformSide, kTransformSide, pixels));
    // A failed load returns from here, and GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  // The order matters: the viewer is hidden and flushed while its image still exists, then the
  // core drops the pointer, and harness_ goes only after TearDown has returned.
  void TearDown() override {
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // Returns a copy of the bitmap, row by row, so that a picture taken earlier can still be
  // compared after later renders.
  static std::vector<uint32_t> Rendered(CImgViewerDlg* dlg) {
    dlg->GetViewCtrl()->RenderMain(false);
    const uint32_t* words = dlg->GetViewCtrl()->GetMainBuffer();
    return std::vector<uint32_t>(words, words + static_cast<size_t>(kMainBitmapSize) * kMainBitmapSize);
  }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{kTransformSide, kTransformSide};
};

TEST_F(TransformDisplayWindowTest, FlipReachesTheViewerAtOnceAndCloseSaves) {
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  CImgViewerDlg* dlg = viewer->getDlgImgViewer();
  // The baseline without any transform, which the horizontal flip is compared against below.
  const std::vector<uint32_t> plain = Rendered(dlg);

  viewer->performMenuAction("onSettingsTransform");
  Flush();
  auto* wnd = dynamic_cast<WndTransformDisplay*>(core().FindWindow("WndTransformDisplay"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->getParent(), viewer);
  // The window's left edge sits at the viewer's horizontal middle, and its top lies a quarter of
  // its own height below the viewer's top.
  const QRect v = viewer->window()->geometry();
  const QRect w = wnd->window()->geometry();
  EXPECT_EQ(w.left(), v.left() + v.width() / 2);
  EXPECT_EQ(w.top(), v.top() + w.height() / 4);

  // Rotate off: everything below it disabled.
  EXPECT_FALSE(wnd->btnNorthUp()->isEnabled());
  EXPECT_FALSE(wnd->txtCustomAmount()->isEnabled());
  EXPECT_EQ(wnd->txtCustomAmount()->text(), "0.00");
  wnd->chkRotate()->click();
  EXPECT_TRUE(wnd->btnNorthUp()->isEnabled());
  EXPECT_TRUE(wnd->btnCustomAmount()->isEnabled());
  // Enabling has two levels: Rotate frees the choice of angle, but the degrees label and step
  // buttons wait for the custom amount.
  EXPECT_FALSE(wnd->lblDegrees()->isEnabled());
  EXPECT_FALSE(wnd->stepButton(4)->isEnabled());
  wnd->btnCustomAmount()->click();
  EXPECT_TRUE(wnd->stepButton(4)->isEnabled());
  // Stepping back from 0 wraps round the circle: 15 degrees below zero reads 345, not -15.
  wnd->stepButton(0)->click();
  EXPECT_EQ(wnd->txtCustomAmount()->text(), "345.00");
  EXPECT_EQ(dlg->GetDisplayTransform().customAngle, 345);
  // Rotation must be off again here, since the comparison with the unrotated baseline holds only
  // for a pure flip.
  wnd->btnLoadDefaults()->click();
  EXPECT_FALSE(wnd->chkRotate()->isChecked());
  EXPECT_EQ(wnd->txtCustomAmount()->text(), "0.00");

  // A horizontal flip mirrors the bitmap column for column.
  wnd->chkFlipHorizontal()->click();
  EXPECT_EQ(dlg->GetDisplayTransform().flipHorizontal, 1);
  const std::vector<uint32_t> flipped = Rendered(dlg);
  for (int i = 0; i < kMainBitmapSize; i += 17) {
    // Bitmap column j shows what column 767 - j showed: no column black, none lost.
    EXPECT_NE(flipped[static_cast<size_t>(i) * kMainBitmapSize], 0xFF000000u);
    for (int j = 0; j < kMainBitmapSize; ++j) {
      ASSERT_EQ(flipped[static_cast<size_t>(i) * kMainBitmapSize + j],
                plain[static_cast<size_t>(i) * kMainBitmapSize + (kMainBitmapSize - 1 - j)])
          << j << "," << i;
    }
  }
  // Markers and the read-out follow the drawn picture: image pixel 10 is drawn in column 757.
  double mx = 10, my = 20;
  // ImageToDisplay overwrites its arguments: 10 becomes 768 - 1 - 10 = 757, while the row stays
  // 20. DisplayToPixel is then checked as the way back.
  dlg->ImageToDisplay(mx, my);
  EXPECT_DOUBLE_EQ(mx, kTransformSide - 1 - 10);
  EXPECT_DOUBLE_EQ(my, 20);
  int px = 0, py = 0;
  dlg->DisplayToPixel(kTransformSide - 1 - 10, 20, &px, &py);
  EXPECT_EQ(px, 10);
  EXPECT_EQ(py, 20);

  // A vertical flip as well reverses the rows the same way.
  wnd->chkFlipVertical()->click();
  EXPECT_EQ(dlg->GetDisplayTransform().flipVertical, 1);
  // Compared with the horizontally flipped picture rather than the baseline, so only the row
  // reversal is tested: row 0 must equal the last row of flipped.
  const std::vector<uint32_t> both = Rendered(dlg);
  for (int i = 0; i < kMainBitmapSize; ++i) {
    for (int j = 0; j < kMainBitmapSize; j += 13) {
      ASSERT_EQ(both[static_cast<size_t>(i) * kMainBitmapSize + j],
                flipped[static_cast<size_t>(kMainBitmapSize - 1 - i) * kMainBitmapSize + j])
          << j << "," << i;
    }
  }
  // Set again because the earlier conversion changed both; row 20 now lands on 747.
  mx = 10;
  my = 20;
  dlg->ImageToDisplay(mx, my);
  EXPECT_DOUBLE_EQ(mx, kTransformSide - 1 - 10);
  EXPECT_DOUBLE_EQ(my, kTransformSide - 1 - 20);
  dlg->DisplayToPixel(kTransformSide - 1 - 10, kTransformSide - 1 - 20, &px, &py);
  EXPECT_EQ(px, 10);
  EXPECT_EQ(py, 20);
  // Leaves only the horizontal flip on, which is the state that Close has to save.
  wnd->chkFlipVertical()->click();
  EXPECT_EQ(dlg->GetDisplayTransform().flipVertical, 0);
  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "transform_display.png").string());
  EXPECT_GT(grabbed.width(), 150);

  // The file must be absent here, or finding it after Close would prove nothing.
  const std::string common = BuildSettingsFilePath(kTransformDisplayFile, false);
  EXPECT_FALSE(std::filesystem::exists(common)) << "saved half a second after the last change";
  wnd->btnClose()->click();
  Flush();
  ASSERT_TRUE(std::filesystem::exists(common)) << "Close saves at once";
  EXPECT_EQ(core().FindWindow("WndTransformDisplay"), nullptr);
  SETTINGS_TRANSFORM_DISPLAY read{};
  // Reading the file back checks its content as well as its existence.
  ASSERT_TRUE(CTransformDisplayDlg::LoadSettings(read));
  EXPECT_EQ(read.flipHorizontal, 1);
  EXPECT_EQ(dlg->GetDisplayTransform().flipHorizontal, 1) << "the viewer keeps its copy";
}

}  // namespace
}  // namespace windowtest
