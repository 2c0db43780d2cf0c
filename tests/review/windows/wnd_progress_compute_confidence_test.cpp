// The confidence progress window: opened through the controller, its bar and text, and Cancel
// and closing reaching the run's cancel flag.
#include "review/windows/wnd_progress_compute_confidence.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>
#include <memory>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "controller/review/track_navigator_host.h"
#include "review/progress_compute_confidence_dlg.h"

namespace windowtest {
namespace {

// The progress window is opened and closed through the controller or the navigator's host, while a
// shared atomic flag carries the cancel request from the window to the run. The tests keep their
// own reference to the flag, so it can still be read after the dialog is gone. The flag has to be
// handed over before Cancel or closing can reach it. The window is looked up by name at each use
// and is null when it is not open.
class ProgressComputeConfidenceWindowTest : public NorvexTest {
 protected:
  WndProgressComputeConfidence* Wnd() {
    return dynamic_cast<WndProgressComputeConfidence*>(norvex().getWindow("WndProgressComputeConfidence"));
  }
};

TEST_F(ProgressComputeConfidenceWindowTest, ShowsTheTrackStartedAndCancelsTheRun) {
  core().ShowWndProgressComputeConfidence(true);
  WndProgressComputeConfidence* wnd = Wnd();
  ASSERT_NE(wnd, nullptr);
  CProgressComputeConfidenceDlg* dlg = core().GetDlgProgressComputeConfidence();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_progress_compute_confidence");
  EXPECT_EQ(wnd->progress()->minimum(), 0);
  EXPECT_EQ(wnd->progress()->maximum(), 100);
  EXPECT_EQ(wnd->progress()->value(), 0);

  // The text names the track in work, while the bar counts those before it: track 3 of 7 gives the
  // value 2. The maximum changes from the opening 100 to the number of tracks.
  dlg->ShowProgress(3, 7);
  EXPECT_EQ(wnd->txtProgress()->text().toStdString(), "Track 3/7");
  EXPECT_EQ(wnd->progress()->maximum(), 7);
  EXPECT_EQ(wnd->progress()->value(), 2);

  auto flag = std::make_shared<std::atomic<bool>>(false);
  dlg->AttachCancelFlag(flag);
  wnd->btnCancel()->click();
  EXPECT_TRUE(flag->load());

  core().ShowWndProgressComputeConfidence(false);
  Flush();
  EXPECT_EQ(core().GetDlgProgressComputeConfidence(), nullptr);
  // The request outlives the window: closing it must not clear the flag.
  EXPECT_TRUE(flag->load());
}

TEST_F(ProgressComputeConfidenceWindowTest, ClosingTheWindowCancelsTheRun) {
  core().ShowWndProgressComputeConfidence(true);
  ASSERT_NE(Wnd(), nullptr);
  auto flag = std::make_shared<std::atomic<bool>>(false);
  core().GetDlgProgressComputeConfidence()->AttachCancelFlag(flag);
  // Closes the window itself, as its title bar would, instead of going through the controller.
  Wnd()->window()->close();
  Flush();
  EXPECT_TRUE(flag->load());
}

// The navigator's host over the controller opens the window for a run, hands it the run's cancel
// flag, shows the progress and closes the window at the end.
TEST_F(ProgressComputeConfidenceWindowTest, NavigatorHostDrivesTheWindow) {
  AppCoreTrackNavigatorHost host;
  ASSERT_TRUE(host.HasConfidenceProgress());
  auto flag = std::make_shared<std::atomic<bool>>(false);
  // The flag goes in with the call that opens the window, so no separate AttachCancelFlag is
  // needed.
  host.ShowConfidenceProgress(true, flag);
  ASSERT_NE(Wnd(), nullptr);
  ASSERT_NE(core().GetDlgProgressComputeConfidence(), nullptr);
  host.UpdateConfidenceProgress(4, 9);
  EXPECT_EQ(Wnd()->txtProgress()->text().toStdString(), "Track 4/9");
  EXPECT_EQ(Wnd()->progress()->maximum(), 9);
  // Track 4 is in work, so 3 lie before it.
  EXPECT_EQ(Wnd()->progress()->value(), 3);
  Wnd()->btnCancel()->click();
  EXPECT_TRUE(flag->load());
  // Hiding the window needs no flag.
  host.ShowConfidenceProgress(false, nullptr);
  Flush();
  EXPECT_EQ(core().GetDlgProgressComputeConfidence(), nullptr);
}

}  // namespace
}  // namespace windowtest
