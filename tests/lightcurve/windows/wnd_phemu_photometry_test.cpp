// The mutual-event photometry window in the program offscreen, over ten frames with two movers of
// flux ratio 0.4: opened from the viewer's Photometry > "PHEMU Photometry", the target, reference
// and a shift-dragged sky region taken on frame 5, a run that ends in the "TARGET" and "REF" sets
// of the photometry window with the movers followed on every frame, Go To and the CSV export
// through the save panel; a folder run that loads the frames before and after the loaded ones
// through the image manager and the median-combine run; closing the window during a pass adds
// nothing and leaves the program running.
#include "lightcurve/windows/wnd_phemu_photometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/windows/file_chooser.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "lightcurve/photometry_dlg.h"
#include "processing/windows/viewer_region_drag.h"
#include "reports/windows/demofield_window_fixture.h"
#include "support/file_bytes.h"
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
  }
  // Writes frames 0 .. count - 1 and views those of `loaded`.
  void ViewFrames(int count, const std::vector<int>& loaded) {
    for (int i = 0; i < count; ++i) {
      paths_.push_back((dir_ / ("phemu" + std::to_string(i) + ".fits")).string());
      movers_.WriteFrame(paths_.back(), i);
    }
    std::vector<std::string> shown;
    for (int i : loaded) shown.push_back(paths_[i]);
    EnterFiles(*core().GetImageManagerDlg(), shown);
    norvex().doActionViewImages();
    ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
    viewer_ = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
    ASSERT_NE(viewer_, nullptr);
    ASSERT_EQ(core().GetImageCount(), static_cast<int>(loaded.size()));
  }
  void TearDown() override {
    core().ShowWndPhotometry(false);
    Flush();
    DemofieldWindowTest::TearDown();
  }

  // The window from the viewer's menu item, with target, reference and sky region set on the
  // loaded image `image`, which shows frame `frame`.
  WndPhemuPhotometry* OpenAndMark(int image = 5, int frame = 5) {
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
    dlg->ShowFrame(image, image);
    dlg->CenterOnXY(static_cast<int>(movers_.TargetX(frame)), static_cast<int>(PhemuMovers::kTargetY));
    phemu->btnApplyTarget()->click();
    dlg->CenterOnXY(static_cast<int>(movers_.ReferenceX(frame)), static_cast<int>(PhemuMovers::kReferenceY));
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
  std::vector<std::string> paths_;
  WndImgViewer* viewer_ = nullptr;
};

TEST_F(WndPhemuPhotometryTest, ARunFromTheViewersMenuEndsInTheTargetAndReferenceSets) {
  ViewFrames(10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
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

  // Go To shows the target's image centred on the reference; the aperture button opens its window.
  CImgViewerDlg* dlg = viewer_->getDlgImgViewer();
  dlg->ShowFrame(0, 0);
  phemu->btnGotoReference()->click();
  int current = -1, other = -1, x = 0, y = 0;
  dlg->GetFrameIndexes(&current, &other);
  dlg->GetCenter(&x, &y);
  EXPECT_EQ(current, 5);
  EXPECT_EQ(x, static_cast<int>(movers_.ReferenceX(5)));
  EXPECT_EQ(y, static_cast<int>(PhemuMovers::kReferenceY));
  phemu->btnUpdateApertures()->click();
  Flush();
  EXPECT_NE(norvex().getWindow("WndApertureSettings"), nullptr);

  // The export through the save panel; "No" leaves the file unopened.
  const std::string csv = (dir_ / "phemu_out.csv").string();
  FileChooserPanel asked;
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    asked = panel;
    return std::vector<std::string>{csv};
  });
  alerts_.QueueAnswers({1});
  phemu->btnExportCSV()->click();
  FileChooser::setPanelRunner(nullptr);
  EXPECT_EQ(asked.kind, FileChooserPanel::Kind::kSave);
  EXPECT_EQ(asked.proposedName, "phemu_result.csv");
  EXPECT_EQ(asked.allowedExtensions, std::vector<std::string>{"csv"});
  EXPECT_EQ(alerts_.LastAlert(), "Success: Export OK; would you like to open the file for viewing?");
  const std::string text = testsupport::ReadBinaryFile(csv);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << "the header and ten rows";
}

TEST_F(WndPhemuPhotometryTest, ClosingTheWindowDuringAPassAddsNothing) {
  ViewFrames(10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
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

TEST_F(WndPhemuPhotometryTest, AFolderRunLoadsTheOtherFramesThroughTheImageManager) {
  movers_.step = 3;
  ViewFrames(12, {5, 6, 7});
  PhemuMovers odd = movers_;
  odd.width += 1;
  odd.WriteFrame(dir_ / "phemu_odd.fits", 3);
  WndPhemuPhotometry* phemu = OpenAndMark(1, 6);
  ASSERT_NE(phemu, nullptr);
  phemu->txtSchRadius()->setText("9");
  phemu->chkProcAll()->click();
  EXPECT_TRUE(phemu->txtMaxSize()->isEnabled());
  EXPECT_EQ(phemu->txtSchRadius()->text(), "9") << "the box leaves the typed fields alone";
  phemu->txtMaxSize()->setText("0.1");
  phemu->btnGenMeasurements()->click();
  ASSERT_TRUE(PumpUntil([&] { return !phemu->getDlgPhemuPhotometry()->IsRunning(); }, 120)) << alerts_.LastAlert();

  // The loaded frames, then the earlier ones from the nearest, then the later ones.
  const int order[] = {6, 5, 7, 4, 3, 2, 1, 0, 8, 9, 10, 11};
  const std::vector<PhemuResultRow>& rows = phemu->getDlgPhemuPhotometry()->GetRows();
  ASSERT_EQ(rows.size(), 12u) << alerts_.LastAlert();
  const double start = rows[0].time;  // frame 6
  for (size_t k = 0; k < rows.size(); ++k) {
    const int i = 6 + static_cast<int>(std::lround((rows[k].time - start) / movers_.interval));
    EXPECT_EQ(i, order[k]);
    EXPECT_LT(std::hypot(rows[k].targetX - movers_.TargetX(i), rows[k].targetY - PhemuMovers::kTargetY), 0.5) << i;
    EXPECT_LT(std::hypot(rows[k].refX - movers_.ReferenceX(i), rows[k].refY - PhemuMovers::kReferenceY), 0.5) << i;
  }
  // The last batch stays loaded; the odd frame was never listed.
  CImageManagerDlg* manager = core().GetImageManagerDlg();
  ASSERT_EQ(manager->GetCount(), 4);
  for (int k = 0; k < 4; ++k) {
    std::string path;
    manager->GetPath(k, path);
    EXPECT_EQ(path, paths_[8 + k]);
  }
  CPhotometryDlg* photometry = core().GetDlgPhotometry();
  ASSERT_NE(photometry, nullptr);
  ASSERT_EQ(photometry->Sets().Sets().size(), 2u);
  EXPECT_EQ(photometry->Sets().Sets()[1]->entries.size(), 12u);
  EXPECT_EQ(phemu->btnGotoTarget()->text(), "[ Not Set ]");
  EXPECT_EQ(phemu->txtSkyBkgnd()->text(), "");
}

}  // namespace
}  // namespace windowtest
