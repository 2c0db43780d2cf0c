// The observation position editor through the real main object with the viewer on the sample
// field: opened as the viewer's child, each nudge moves the position 0.1 display pixel the screen
// way under flips and a 90-degree rotation, and
// the viewer's arrow actions reach it while move centroid is on.
#include <gtest/gtest.h>

#include <cmath>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/image_file_adder.h"
#include "review/windows/wnd_modify_observation.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/settings_transform_display.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

// The editor is driven against a live viewer: the sample frames are entered in SetUp, the viewer
// is opened and processing awaited, and the editor is then shown as the viewer window's companion.
// Each case sets a display transform, starts an edit at a fixed image point, nudges once and
// compares the position in both image and display coordinates. The last part sends arrow actions
// to the viewer, which moves either the edited position or its own centre, depending on the
// editor's move centroid state.
class ModifyObservationWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    EnterFiles(*core().GetImageManagerDlg(), testsupport::CopyDemoFieldFrames(dir_.path()));
  }
  // Waits for image processing to end before closing the windows. The result of the wait is
  // ignored, so the teardown goes on even when it runs out.
  void TearDown() override {
    PumpUntil([&] { return !core().IsProcessingImages(); }, 60);
    core().ShowCatalogWindow("WndModifyObservation", false);
    Flush();
    NorvexTest::TearDown();
  }
  // Holds the copied frames. Members are destroyed after TearDown, so the files are still there
  // while it waits for processing.
  testsupport::TempDir dir_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
};

TEST_F(ModifyObservationWindowTest, NudgesFollowTheScreenUnderFlipsAndRotation) {
  norvex().doActionViewImages();
  // The null test comes first because the viewer may not exist yet when the waiting starts.
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  auto* viewerWnd = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewerWnd, nullptr);
  viewerWnd->showCompanion("WndModifyObservation", true);
  Flush();
  auto* wnd = dynamic_cast<WndModifyObservation*>(core().FindWindow("WndModifyObservation"));
  ASSERT_NE(wnd, nullptr);
  CModifyObservationDlg* dlg = wnd->getDlgModifyObservation();
  ASSERT_TRUE(dlg->IsMoveCentroid());

  struct Case {
    const char* name;
    uint8_t flipH, flipV, rotate;
    int direction;
    double dx, dy;  // image-pixel change
  };
  // Image y grows downward, so up is -0.1 in y. A horizontal flip turns screen right into -x. With
  // the 90-degree rotation screen right runs along -y and screen down along +x.
  const Case cases[] = {
      {"plain right", 0, 0, 0, kNudgeRight, 0.1, 0},   {"plain up", 0, 0, 0, kNudgeUp, 0, -0.1},
      {"flipped x right", 1, 0, 0, kNudgeRight, -0.1, 0}, {"flipped x up", 1, 0, 0, kNudgeUp, 0, -0.1},
      {"flipped y up", 0, 1, 0, kNudgeUp, 0, 0.1},     {"flipped y left", 0, 1, 0, kNudgeLeft, -0.1, 0},
      {"rotated right", 0, 0, 1, kNudgeRight, 0, -0.1}, {"rotated down", 0, 0, 1, kNudgeDown, 0.1, 0},
  };
  for (const Case& c : cases) {
    // Starts from a zeroed record for each case, so no flip or rotation carries over from the case
    // before.
    SETTINGS_TRANSFORM_DISPLAY transform{};
    transform.flipHorizontal = c.flipH;
    transform.flipVertical = c.flipV;
    transform.rotate = c.rotate;
    transform.rotationMode = kRotateCustom;
    transform.customAngle = 90;
    viewer->SetDisplayTransform(transform);
    // Puts the position back to the start, so nudges do not add up over the cases.
    dlg->BeginEdit(100, 120);
    // ImageToDisplay overwrites its arguments, so the start point is converted in copies, under
    // the same transform as the end point.
    double sx = 100, sy = 120;
    viewer->ImageToDisplay(sx, sy);
    ASSERT_TRUE(dlg->NudgeCentroid(c.direction)) << c.name;
    double x = 0, y = 0;
    dlg->GetPosition(&x, &y);
    EXPECT_NEAR(x - 100, c.dx, 1e-9) << c.name;
    EXPECT_NEAR(y - 120, c.dy, 1e-9) << c.name;
    double ex = x, ey = y;
    viewer->ImageToDisplay(ex, ey);
    // Measures the length on the display whatever the direction, which the separate x and y checks
    // do not do.
    EXPECT_NEAR(std::hypot(ex - sx, ey - sy), 0.1, 1e-9) << c.name << ": 0.1 display pixel";
  }
  // The viewer's arrow actions go to the editor while move centroid is on, else they pan.
  viewer->SetDisplayTransform(SETTINGS_TRANSFORM_DISPLAY{});
  // The position starts at x = 100 again, so one arrow to the right gives 100.1.
  dlg->BeginEdit(100, 120);
  int cx = 0, cy = 0, cx2 = 0, cy2 = 0;
  viewer->GetCenter(&cx, &cy);
  viewer->OnArrowRight();
  double x = 0, y = 0;
  dlg->GetPosition(&x, &y);
  EXPECT_NEAR(x, 100.1, 1e-9);
  viewer->GetCenter(&cx2, &cy2);
  EXPECT_EQ(cx2, cx) << "no pan while the editor takes the arrows";
  // From here the same arrow action must leave the position at 100.1 and move the view's centre by
  // 1 instead.
  wnd->chkMoveCentroid()->click();
  EXPECT_FALSE(dlg->IsMoveCentroid());
  viewer->OnArrowRight();
  dlg->GetPosition(&x, &y);
  EXPECT_NEAR(x, 100.1, 1e-9);
  viewer->GetCenter(&cx2, &cy2);
  EXPECT_EQ(cx2, cx + 1) << "the view pans";

  testsupport::TempDir grabs;
  EXPECT_GT(GrabWindowToPng(*wnd, (grabs.path() / "modify_observation.png").string()).width(), 50);
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(core().FindWindow("WndModifyObservation"), nullptr);
}

}  // namespace
}  // namespace windowtest
