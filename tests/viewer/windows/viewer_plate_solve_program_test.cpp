// The image viewer after a plate solve, through the main object: frames shown without a plate
// solution take the solution written into their files as soon as the plate-solve window's run ends.
#include <QPushButton>
#include <filesystem>
#include <string>

#include "astrometry/plate_solver.h"
#include "astrometry/solve_service_account.h"
#include "astrometry/windows/wnd_plate_solve.h"
#include "image/img_data.h"
#include "processing/windows/demofield_frames_test.h"
#include "support/loopback_port.h"
#include "support/scoped_env.h"
#include "viewer/img_viewer_dlg.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

class ViewerPlateSolveTest : public DemofieldFramesTest {};

TEST_F(ViewerPlateSolveTest, TheEndOfASolveReloadsTheSolutionsOfTheOpenViewer) {
  ListFrames(3);
  PlateSolveEnv quiet;
  quiet.status = [](const std::string&) {};
  for (const std::string& frame : frames_) ASSERT_TRUE(RemoveWcsFromFile(quiet, frame));
  norvex().doActionViewImages();
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_FALSE(core().GetImage(0)->HasWCS());
  EXPECT_EQ(std::string(viewer->GetObsOverlay()->GetObserverInfo().plateScale), "-----");

  // The solutions land in the files while the viewer shows the frames; the run itself fails at the
  // service (nobody listens), and its end still reloads what the files hold.
  for (const std::string& frame : frames_) {
    fs::copy_file(testsupport::SamplesDir() / "demofield" / fs::path(frame).filename(), frame,
                  fs::copy_options::overwrite_existing);
  }
  testsupport::ScopedEnv solveHost(kSolveHostVariable, "127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort()));
  Choose("Action", "Plate Solve Images");
  auto* wnd = dynamic_cast<WndPlateSolve*>(norvex().getWindow("WndPlateSolve"));
  ASSERT_NE(wnd, nullptr);
  wnd->btnStart()->click();
  PlateSolver& solver = core().CreatePlateSolver();
  ASSERT_TRUE(PumpUntil([&] { return !solver.IsBusy(); }, 120));
  Flush();

  ASSERT_EQ(core().GetImgViewerDlg(), viewer);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(core().GetImage(i)->HasWCS()) << i;
  EXPECT_GT(core().GetImage(0)->GetPixelScale(), 1.0);
  EXPECT_NE(std::string(viewer->GetObsOverlay()->GetObserverInfo().plateScale), "-----");
  double ra = 0, dec = 0;
  EXPECT_TRUE(viewer->GetCenterRADec(&ra, &dec));
  EXPECT_EQ(viewer->FormatPixelReadout().find("no wcs"), std::string::npos);
}

}  // namespace
}  // namespace windowtest
