// The apply-background window as the viewer's Edit > Apply Background... opens it over the first
// frames of the sample field: a region drawn by shift-drag round a field star becomes sky noise
// about the frame's background in every image, which cannot be reverted; a double click resets the
// noise slider.
#include "processing/windows/wnd_img_apply_bkgnd.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "image/img_data.h"
#include "processing/windows/demofield_frames_test.h"
#include "processing/windows/viewer_region_drag.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

using ApplyBkgndWindowTest = DemofieldFramesTest;

constexpr int kApplyBkgndSide = 512;

TEST_F(ApplyBkgndWindowTest, AllImagesLoseTheStarInTheDrawnRegion) {
  ListFrames(3);
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  WaitIdle();
  ASSERT_EQ(core().GetImageCount(), 3);
  auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);

  // The field star at (117, 146) (found with numpy on the sample).
  ShiftDragRegion(*viewer, 107, 136, 128, 157);
  DRAWN_REGION region{};
  viewer->getDlgImgViewer()->GetViewCtrl()->GetDrawnRegion(&region);
  const int x1 = static_cast<int>(region.cornerX[0] + 0.5), x2 = static_cast<int>(region.cornerX[1] + 0.5);
  const int y1 = static_cast<int>(region.cornerY[0] + 0.5), y2 = static_cast<int>(region.cornerY[2] + 0.5);
  ASSERT_TRUE(x1 <= 112 && x2 >= 122 && y1 <= 141 && y2 >= 151) << x1 << " " << x2 << " " << y1 << " " << y2;

  viewer->performMenuAction("onEditApplyBkgnd");
  Flush();
  auto* wnd = dynamic_cast<WndImgApplyBkgnd*>(viewer->getCompanion("WndImgApplyBkgnd"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  wnd->sliderNoise()->setValue(1000);
  EXPECT_EQ(wnd->txtNoise()->text(), "100.0%");
  const QPointF middle(wnd->sliderNoise()->width() / 2.0, wnd->sliderNoise()->height() / 2.0);
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, middle, wnd->sliderNoise()->mapToGlobal(middle),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(wnd->sliderNoise(), &doubleClick);
  EXPECT_EQ(wnd->txtNoise()->text(), "50.0%");
  EXPECT_EQ(wnd->sliderNoise()->value(), 500);

  std::vector<std::vector<uint16_t>> before;
  for (int k = 0; k < 3; ++k) {
    const uint16_t* p = core().GetImage(k)->GetPixels();
    before.emplace_back(p, p + kApplyBkgndSide * kApplyBkgndSide);
    ASSERT_GT(p[146 * kApplyBkgndSide + 117], 2000) << "the star in frame " << k;
  }
  wnd->chkImgAll()->click();
  wnd->btnApplyBkgnd()->click();
  Flush();
  for (int k = 0; k < 3; ++k) {
    const uint16_t* p = core().GetImage(k)->GetPixels();
    // The sky is 1000 with an interquartile range of 14: noise of sd 7 about it.
    int far = 0;
    for (int y = 0; y < kApplyBkgndSide; ++y) {
      for (int x = 0; x < kApplyBkgndSide; ++x) {
        const size_t i = static_cast<size_t>(y) * kApplyBkgndSide + x;
        if (x >= x1 && x < x2 && y >= y1 && y < y2) {
          far += std::abs(p[i] - 1000) > 5 * 7;
        } else {
          ASSERT_EQ(p[i], before[static_cast<size_t>(k)][i]) << "frame " << k << " at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(far, 0) << "frame " << k;
  }
  EXPECT_FALSE(wnd->btnRevert()->isEnabled());
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "apply_bkgnd.png").string()).isNull());
  EXPECT_FALSE(GrabWindowToPng(*viewer, (dir_ / "apply_bkgnd_viewer.png").string()).isNull());
}

}  // namespace
}  // namespace windowtest
