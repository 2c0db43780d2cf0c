// The threshold-evaluation progress window as the program makes it: the bar from 0 to 100, the
// loop text, and Abort, which stops the sweep, shows "Aborting..." and ignores later progress.
#include "tracking/windows/wnd_progress_eval_thresholds.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "registered_window.h"
#include "tracking/eval_thresholds.h"

namespace windowtest {
namespace {

using ProgressEvalThresholdsWindowTest = NorvexTest;

// Sends progress to the dialog object and reads it back from the label and the bar, then presses
// Abort. The click has to reach three places: the dialog, the sweep object and the core's own
// abort flag. After it the dialog drops further text and values.
TEST_F(ProgressEvalThresholdsWindowTest, ShowsTheLoopAndAbortStopsTheSweep) {
  std::unique_ptr<WndProgressEvalThresholds> wnd =
      MakeRegisteredWindow<WndProgressEvalThresholds>(norvex(), "WndProgressEvalThresholds");
  ASSERT_NE(wnd, nullptr);
  CProgressEvalThresholdsDlg* dlg = wnd->getDlgProgressEvalThresholds();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(wnd->progress()->minimum(), 0);
  EXPECT_EQ(wnd->progress()->maximum(), 100);
  EXPECT_EQ(wnd->progress()->value(), 0);

  dlg->SetText("Processing [3/30]... 10.0% complete");
  dlg->SetValue(10);
  EXPECT_EQ(wnd->txtProgress()->text().toStdString(), "Processing [3/30]... 10.0% complete");
  EXPECT_EQ(wnd->progress()->value(), 10);
  const std::string png = (appData_.dir() / "progress_eval_thresholds.png").string();
  EXPECT_FALSE(GrabWindowToPng(*wnd, png).isNull());

  EvalThresholds& eval = *core().GetEvalThresholds();
  // The flag must be clear beforehand, or the check after the click would prove nothing.
  ASSERT_FALSE(eval.IsAbortRequested());
  wnd->btnAbort()->click();
  EXPECT_TRUE(dlg->IsAborted());
  EXPECT_TRUE(eval.IsAbortRequested()) << "the sweep is asked to stop";
  EXPECT_TRUE(core().IsAbortRequested()) << "and with it the running search";
  EXPECT_EQ(wnd->txtProgress()->text().toStdString(), "Aborting...");
  // A sweep may still report a step after the click; the label must keep its text and the bar must
  // stay at 10, not go to 13.
  dlg->SetText("Processing [4/30]... 13.3% complete");
  dlg->SetValue(13);
  EXPECT_EQ(wnd->txtProgress()->text().toStdString(), "Aborting...");
  EXPECT_EQ(wnd->progress()->value(), 10);
  // The sweep object and the core hold these flags outside the window, so closing it would not
  // clear them; both are reset here.
  eval.RequestAbort(false);
  core().ClearPauseAndAbort();
  wnd->doClose();
}

}  // namespace
}  // namespace windowtest
