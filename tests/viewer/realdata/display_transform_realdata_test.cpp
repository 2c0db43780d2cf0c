// The display transform on a real plate-solved frame of (3122) Florence (turned about 10.8 degrees
// on the sky): with rotate and north up the point astropy puts 20" north of the centre is drawn
// straight above it, and a horizontal flip mirrors the drawn bitmap column for column.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"
#include "viewer/windows/wnd_transform_display.h"

namespace windowtest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

class DisplayTransformRealDataTest : public NorvexTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  static std::vector<uint32_t> Rendered(CImgViewerDlg* dlg) {
    dlg->GetViewCtrl()->RenderMain(false);
    const uint32_t* words = dlg->GetViewCtrl()->GetMainBuffer();
    return std::vector<uint32_t>(words, words + static_cast<size_t>(kMainBitmapSize) * kMainBitmapSize);
  }

  testsupport::ImageHarness harness_{kWidth, kHeight};
};

TEST_F(DisplayTransformRealDataTest, NorthUpAndHorizontalFlip) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string path =
      (testsupport::SharedDataDir() / "fits" / "3122_Florence_20241127" / "3122_mpc_4.3_00001.fits").string();
  ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
  core().SetImages({&harness_.image()});
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  CImgViewerDlg* dlg = viewer->getDlgImgViewer();
  const std::vector<uint32_t> plain = Rendered(dlg);

  viewer->performMenuAction("onSettingsTransform");
  Flush();
  auto* wnd = dynamic_cast<WndTransformDisplay*>(core().FindWindow("WndTransformDisplay"));
  ASSERT_NE(wnd, nullptr);

  // A horizontal flip mirrors the picture column for column.
  wnd->chkFlipHorizontal()->click();
  const std::vector<uint32_t> flipped = Rendered(dlg);
  for (int i = 0; i < kMainBitmapSize; i += 11) {
    // Bitmap column j shows what column 767 - j showed.
    for (int j = 0; j < kMainBitmapSize; ++j) {
      ASSERT_EQ(flipped[static_cast<size_t>(i) * kMainBitmapSize + j],
                plain[static_cast<size_t>(i) * kMainBitmapSize + (kMainBitmapSize - 1 - j)])
          << j << "," << i;
    }
  }
  wnd->chkFlipHorizontal()->click();

  // North up: the point 20" north of the centre is drawn straight above it.
  wnd->chkRotate()->click();
  ASSERT_EQ(dlg->GetDisplayTransform().rotate, 1);
  ASSERT_EQ(dlg->GetDisplayTransform().rotationMode, kRotateNorthUp);
  const double cx = kWidth / 2.0, cy = kHeight / 2.0;
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "viewer" / "north_offset_pixel.py",
                                              {path, std::to_string(cx), std::to_string(cy)});
  ASSERT_TRUE(r.Succeeded()) << r.err;
  const std::vector<double> north = testsupport::NumbersOf(r.out);
  ASSERT_EQ(north.size(), 2u);
  double x0 = cx, y0 = cy, x1 = north[0], y1 = north[1];
  // Unturned, north lies about 10.8 degrees off the vertical.
  EXPECT_GT(std::fabs(std::atan2(x1 - x0, y0 - y1) * 180 / M_PI), 5);
  dlg->ImageToDisplay(x0, y0);
  dlg->ImageToDisplay(x1, y1);
  const double angle = std::atan2(x1 - x0, y0 - y1) * 180 / M_PI;  // 0 = straight up on screen
  EXPECT_LT(std::fabs(angle), 1.0) << angle;
  EXPECT_LT(y1, y0);
}

}  // namespace
}  // namespace windowtest
