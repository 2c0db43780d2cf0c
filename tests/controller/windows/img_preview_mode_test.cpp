// Command-line mode 3 in the offscreen program: `norvex 3 FRAME` lists the frame, and its median
// combine opens the image viewer on it; a file that is not there fails the job with its reason.
#include <filesystem>
#include <string>
#include <vector>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "support/recording_message_box.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class ImgPreviewModeTest : public NorvexTest {
 protected:
  // path_ is initialised together with the fixture object, so it is ready by the time set-up asks
  // for the arguments.
  std::vector<std::string> Arguments() const override { return {"norvex", "3", path_}; }
  void TearDown() override {
    // Processing can outlast the checks, so it has to finish before the main object that it works
    // for is taken down.
    PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 60);
    NorvexTest::TearDown();
  }

  std::string path_ = (testsupport::SamplesDir() / "demofield" / "frame002.fit").string();
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(ImgPreviewModeTest, ModeThreeOpensTheViewerOnTheFrame) {
  // Started means only that the job is under way; the viewer and the loaded image appear later,
  // while events are pumped.
  ASSERT_EQ(core().DispatchCmdLine(), CAppCore::CmdLineOutcome::kStarted);
  ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && core().GetImageCount() == 1; }, 60))
      << GetLastStatusLine();
  EXPECT_EQ(core().GetImage(0)->GetPath(), path_);
  EXPECT_NE(norvex().getWindow("WndImgViewer"), nullptr);
  EXPECT_EQ(alerts_.Count(), 0u);
}

class ImgPreviewMissingFileTest : public ImgPreviewModeTest {
 protected:
  std::vector<std::string> Arguments() const override { return {"norvex", "3", "/nonexistent/frame.fit"}; }
};

TEST_F(ImgPreviewMissingFileTest, MissingFileFailsTheJobWithItsReason) {
  // The failure is known when the call returns, so no events are pumped. The reason goes to the
  // status line, not to a message box, and the image list stays empty.
  EXPECT_EQ(core().DispatchCmdLine(), CAppCore::CmdLineOutcome::kFailed);
  EXPECT_EQ(GetLastStatusLine(), "HandleCmdLine_ImgPreview: The file '/nonexistent/frame.fit' does not exist.");
  EXPECT_EQ(core().GetImageManagerCount(), 0);
  EXPECT_EQ(alerts_.Count(), 0u);
}

}  // namespace
}  // namespace windowtest
