// The mutual-event photometry window in the program offscreen, over ten frames with two movers of
// flux ratio 0.4: opened from the viewer's Photometry > "PHEMU Photometry", the target, reference
// and a shift-dragged sky region taken on frame 5, a run that ends in the "TARGET" and "REF" sets
// of the photometry window with the movers followed on every frame; closing the window during a
// pass adds nothing and leaves the program running.
#include "lightcurve/windows/wnd_phemu_photometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "image/image_file_adder.h"
#include "lightcurve/photometry_dlg.h"
#include "processing/windows/viewer_region_drag.h"
#include "reports/windows/demofield_window_fixture.h"
#include "support/phemu_movers.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

using testsupport::PhemuMovers;

class WndPhemuPhotometryTest : public DemofieldWindowTest {
 protected:
  void SetUp() override {
    DemofieldWindowTest::SetUp();
    if (HasFatalFailure()) return;
    movers_.width = 200;
    movers_.height = 150;
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) {
      paths.push_back((dir_ / ("phemu" + std::to_string(i) + ".fits")).string());
      movers_.WriteFrame(paths.back(), i);
    }
    EnterFiles(*core().GetImageManagerDlg(), paths);
    norvex().doActionViewImages();
    ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
    viewer_ = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
    ASSERT_NE(viewer_, nullptr);
    ASSERT_EQ(core().GetImageCount(), 10);
  }
  void TearDown() override {
    core().ShowWndPhotometry(false);
    Flush();
    DemofieldWindowTest::TearDown();
  }

  // The window from the viewer's menu item, with target, reference and sky region set on frame 5.
  WndPhemuPhotometry* OpenAndMark() {
    MyMenuItem* item = viewer_->menuBar()->getMenuItemWithSelector("onPhotometryPhemu");
    EXPECT_NE(item, nullptr);
    if (item == nullptr || !item->invokeIfEnabled()) return nullptr;
    Flush();
    auto* phemu = dynamic_cast<WndPhemuPhotometry*>(norvex().getWindow("WndPhemuPhotometry"));
    EXPECT_NE(phemu, nullptr) << "the mutual-event window, not a placeholder";
    if (phemu == nullptr) return nullptr;
    EXPECT_FALSE(phemu->btnGotoTarget()->isEnabled());
    EXPECT_EQ(phemu->txtSchRadius()->text(), "10");
    EXPECT_EQ(phemu->txtMaxSize()->text(), "2.00");
    EXPECT_FALSE(phemu->txtMaxSize()->isEnabled());
    CImgViewerDlg* dlg = viewer_->getDlgImgViewer();
    dlg->ShowFrame(5, 5);
    dlg->CenterOnXY(static_cast<int>(movers_.TargetX(5)), static_cast<int>(PhemuMovers::kTargetY));
    phemu->btnApplyTarget()->click();
    dlg->CenterOnXY(static_cast<int>(movers_.ReferenceX(5)), static_cast<int>(PhemuMovers::kReferenceY));
    phemu->btnApplyReference()->click();
    ShiftDragRegion(*viewer_, 120, 100, 150, 125);
    phemu->btnUpdateSkyBkgnd()->click();
    Flush();
    EXPECT_EQ(phemu->txtSkyBkgnd()->text(), "SET") << alerts_.LastAlert();
    EXPECT_EQ(phemu->btnGotoTarget()->text(), "Go To");
    EXPECT_EQ(phemu->btnGotoReference()->text(), "Go To");
    return phemu;
  }

  PhemuMovers movers_;
  WndImgViewer* viewer_ = nullptr;
};

TEST_F(WndPhemuPhotometryTest, ARunFromTheViewersMenuEndsInTheTargetAndReferenceSets) {
  WndPhemuPhotometry* phemu = OpenAndMark();
  ASSERT_NE(phemu, nullptr);
  phemu->btnGenMeasurements()->click();
  EXPECT_EQ(phemu->btnGenMeasurements()->text(), "Abort");
  EXPECT_FALSE(phemu->btnApplyTarget()->isEnabled());
  ASSERT_TRUE(PumpUntil([&] { return !phemu->getDlgPhemuPhotometry()->IsRunning(); }, 60));
  EXPECT_EQ(phemu->btnGenMeasurements()->text(), "Generate Measurements");
  EXPECT_TRUE(phemu->btnApplyTarget()->isEnabled());
  EXPECT_TRUE(phemu->btnGotoTarget()->isEnabled());

  const std::vector<PhemuResultRow>& rows = phemu->getDlgPhemuPhotometry()->GetRows();
  ASSERT_EQ(rows.size(), 10u);
  const int order[] = {5, 4, 3, 2, 1, 0, 6, 7, 8, 9};
  for (size_t k = 0; k < rows.size(); ++k) {
    const int i = rows[k].imageIndex;
    EXPECT_EQ(i, order[k]);
    EXPECT_LT(std::hypot(rows[k].targetX - movers_.TargetX(i), rows[k].targetY - PhemuMovers::kTargetY), 0.5) << i;
    EXPECT_LT(std::hypot(rows[k].refX - movers_.ReferenceX(i), rows[k].refY - PhemuMovers::kReferenceY), 0.5) << i;
    EXPECT_NEAR(rows[k].targetFlux / rows[k].refFlux, 0.4, 0.02) << i;
    EXPECT_NEAR(rows[k].sky, movers_.sky, 3) << i;
  }

  CPhotometryDlg* photometry = core().GetDlgPhotometry();
  ASSERT_NE(photometry, nullptr) << "the run shows the photometry window";
  auto& sets = photometry->Sets().Sets();
  ASSERT_EQ(sets.size(), 2u);
  const char* names[] = {"TARGET", "REF"};
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(sets[s]->entries.size(), 10u);
    EXPECT_STREQ(sets[s]->entries[0]->observation->provID, names[s]);
    EXPECT_STREQ(sets[s]->entries[0]->band, "R");
  }
  EXPECT_GT(GrabWindowToPng(*phemu, (pngs_ / "phemu_photometry.png").string()).width(), 50);
}

TEST_F(WndPhemuPhotometryTest, ClosingTheWindowDuringAPassAddsNothing) {
  WndPhemuPhotometry* phemu = OpenAndMark();
  ASSERT_NE(phemu, nullptr);
  phemu->btnGenMeasurements()->click();
  phemu->requestClose();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPhemuPhotometry"), nullptr);
  // Long enough for the pass to end and its message to find no receiver.
  PumpUntil([] { return false; }, 1.5);
  CPhotometryDlg* photometry = core().GetDlgPhotometry();
  ASSERT_NE(photometry, nullptr);
  EXPECT_TRUE(photometry->Sets().Sets().empty());
  EXPECT_NE(core().GetImgViewerDlg(), nullptr);
}

}  // namespace
}  // namespace windowtest
