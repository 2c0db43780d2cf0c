// The frame-values window offscreen, opened from the viewer's View menu on a small image: its grid
// holds the pixels around the view centre, follows the centre while open, is grabbed to PNG, and
// its logic goes when it closes.
#include "viewer/windows/wnd_frame_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/fits_bytes.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "ui/my_frame_values_ctrl.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

constexpr int kRampSide = 64;

class WndFrameValuesTest : public windowtest::NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    // A ramp stored with BZERO 32768: value 1 + x + 100 y at pixel (x, y).
    std::vector<uint16_t> pixels(kRampSide * kRampSide);
    for (int y = 0; y < kRampSide; ++y)
      for (int x = 0; x < kRampSide; ++x) pixels[static_cast<size_t>(y) * kRampSide + x] = static_cast<uint16_t>(1 + x + 100 * y);
    const std::string path = (dir_ / "ramp.fits").string();
    testsupport::WriteBinaryFile(path, testsupport::UnsignedInt16FitsBytes(kRampSide, kRampSide, pixels));
    ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    core().ShowCatalogWindow("WndFrameValues", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{kRampSide, kRampSide};
};

TEST_F(WndFrameValuesTest, ViewMenuOpensTheGridAroundTheCentreAndItFollows) {
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->getDlgImgViewer()->CenterOnXY(10, 20);
  ASSERT_TRUE(viewer->menuBar()->getMenuItemWithSelector("onViewFrameValues")->invokeIfEnabled());
  Flush();
  auto* wnd = dynamic_cast<WndFrameValues*>(core().FindWindow("WndFrameValues"));
  ASSERT_NE(wnd, nullptr) << "the frame-values window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_frame_values");
  const CMyFrameValuesCtrl* grid = wnd->getViewFrameValues()->getMyFrameValuesCtrl();
  const int half = CMyFrameValuesCtrl::kColumns / 2;
  for (int j = 0; j < CMyFrameValuesCtrl::kRows; ++j)
    for (int i = 0; i < CMyFrameValuesCtrl::kColumns; ++i)
      EXPECT_EQ(grid->Value(i, j), 1 + (10 + i - half) + 100 * (20 + j - half)) << i << "," << j;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "frame_values.png").string());
  EXPECT_GT(grabbed.width(), 100);

  // The view centre moves: the open window follows.
  viewer->getDlgImgViewer()->OnArrowDown();
  EXPECT_EQ(grid->Value(half, half), 1 + 10 + 100 * 21);

  core().ShowCatalogWindow("WndFrameValues", false);
  Flush();
  EXPECT_EQ(core().WindowLogicWnd("WndFrameValues"), nullptr);
  viewer->getDlgImgViewer()->OnArrowDown();  // nothing to update once closed
}

}  // namespace
