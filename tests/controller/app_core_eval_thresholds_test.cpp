// Threshold-evaluation sweeps through the controller: run type 15 over a generated plate-solved
// set with targets injected at SNR 1 and 8, the progress window counting the loops, an abort
// during the first loop's search, the refusals before a sweep and Action > Evaluate Thresholds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "core/run_types.h"
#include "run_fixture.h"
#include "support/tracker_search_set.h"
#include "tracking/eval_thresholds.h"
#include "tracking/progress_eval_thresholds_dlg.h"
#include "tracking/settings_eval_thresholds.h"

namespace {

using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

// Records what the progress window shows.
struct EvalProgressRecorder : ProgressEvalThresholdsView {
  void SetBarRange(int, int) override {}
  void SetBarValue(int value) override { values.push_back(value); }
  void SetProgressText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
  std::vector<int> values;
};

// Fixture tying the sweep to a recorded progress window. A test lists a generated set, saves a
// settings slot, calls RunEvalThresholds and waits for the results window in the host's log; the
// checks then read the engine's records and what progressView_ collected.
class EvalSweepThroughCore : public runtest::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // The engine is looked up through core() when the abort is pressed, not when the dialog is
    // built, so the request reaches whatever engine the controller holds at that moment.
    progressDlg_ = std::make_unique<CProgressEvalThresholdsDlg>([this] { core().GetEvalThresholds()->RequestAbort(true); });
    progressDlg_->SetView(&progressView_);
    // Registered by window name, so that the progress window the controller addresses is this
    // dialog. The host gets a plain pointer; progressDlg_ keeps the ownership.
    host_.logicRefFor["WndProgressEvalThresholds"] = WindowLogicRef::Of(progressDlg_.get());
  }
  void TearDown() override {
    // The base is torn down first and the dialog released after it, because host_ was given a raw
    // pointer to the dialog and must not be left with a dangling one while the base still shuts
    // down.
    RunTest::TearDown();
    progressDlg_.reset();
  }

  // Twelve plate-solved frames of 420 x 420 pixels, 60 s apart with 30 s exposures at 1.5
  // arcseconds per pixel, listed in the image list.
  static SearchSetOptions Options() {
    SearchSetOptions options;
    options.width = 420;
    options.height = 420;
    options.stars = 10;
    options.loadFrames = true;
    options.plate.zeroSip = true;
    options.startTime = 1709618828;  // 2024-03-05T06:07:08 UTC
    return options;
  }
  void ListSet(SearchTestSet& set) {
    std::vector<std::string> paths;
    for (int k = 0; k < set.Options().frames; ++k) paths.push_back(set.FramePath(k).string());
    EnterFiles(*core().GetImageManagerDlg(), paths);
  }
  // Slot 1 selected, holding a sweep over the SNR values 1 and 8 at one width, sensitivity and
  // granularity, injected at `speed` towards PA 50.
  static void SaveTwoLoopSlot(double speed, bool magnitudes = false) {
    SETTINGS_EVAL_THRESHOLDS s;
    SetEvalThresholdsDefaults(s, speed, 50);
    // The values run 1, then 1 + 7 = 8, and the next, 15, is past the stop: two loops. Sensitivity
    // and granularity start where they stop, so each adds a single value and the total stays 1 x 1
    // x 2.
    s.snrStart = 1;
    s.snrStop = 8;
    s.snrStep = 7;
    s.sensitivityStart = s.sensitivityStop = 50;
    s.granularityStart = s.granularityStop = 20;
    s.magMeasured = magnitudes ? 1 : 0;
    // A failed ASSERT here returns from this helper only; the calling test is marked failed but
    // carries on.
    ASSERT_TRUE(SaveEvalThresholdsSlot(0, s));
    EVAL_SLOT_INFO info;
    LoadEvalSlotInfo(info);
    info.selectedSlot = 0;
    ASSERT_TRUE(SaveEvalSlotInfo(info));
  }
  void RunUntilResultsShown(double seconds = 600) {
    // The results window is the last sign awaited; WaitIdle then lets the run finish, so that
    // IsRunning and IsBusy can be checked without a race. The outcome of the wait isn't returned:
    // a sweep that misses the time limit shows up in the caller's checks.
    platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndEvalResults 1"); }, seconds);
    WaitIdle();
  }

  EvalProgressRecorder progressView_;
  std::unique_ptr<CProgressEvalThresholdsDlg> progressDlg_;
};

TEST_F(EvalSweepThroughCore, TwoLoopSweepRecordsBothLoopsAndFindsTheBrightTargets) {
  SearchTestSet set(Options());
  // Keeps the search on the CPU for the rest of the test, so the result doesn't depend on the
  // machine's graphics hardware.
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListSet(set);
  // One pixel per 30 s exposure at 1.5 arcseconds per pixel.
  const double speed = core().GetDefaultInjectedSpeed();
  // 1 pixel x 1.5 arcseconds in 30 s, which is half a minute, gives 3.0 arcseconds per minute.
  EXPECT_NEAR(speed, 3.0, 1e-4);
  SaveTwoLoopSlot(speed);

  ASSERT_EQ(core().RunEvalThresholds(), nullptr);
  RunUntilResultsShown();

  const EvalThresholds& eval = *core().GetEvalThresholds();
  EXPECT_FALSE(eval.IsRunning());
  EXPECT_EQ(eval.GetLoopCount(), 2);
  const std::vector<EVAL_THRESHOLD_RESULT>& results = eval.GetResults();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].SNR, 1.0);
  EXPECT_EQ(results[1].SNR, 8.0);
  for (const EVAL_THRESHOLD_RESULT& r : results) {
    EXPECT_EQ(r.FWHM, 3.0);
    EXPECT_EQ(r.FWHM_Pixels, 1);
    EXPECT_EQ(r.Sensitivity, 50);
    EXPECT_EQ(r.Granularity, 20);
    EXPECT_EQ(r.Mag, 0.0);
    EXPECT_GT(r.NumTracks, 0) << "SNR " << r.SNR << " found " << r.PctDetected << " ms " << r.TimeMs;
    EXPECT_LE(r.NumTracks, EvalThresholds::GetMaxTracks());
    EXPECT_GT(r.TimeMs, 0.0) << "SNR " << r.SNR;
  }
  EXPECT_GE(results[1].PctDetected, 90.0);
  // Only the bright loop has a fixed floor of 90%; the faint one, at SNR 1, just must not beat it.
  EXPECT_GE(results[1].PctDetected, results[0].PctDetected);
  // The search was narrowed to the targets' motion.
  const EvalSearchRanges& ranges = eval.GetSearchRanges();
  // With a speed of 3.0 the range searched is 2.8 to 3.2 arcseconds per minute.
  EXPECT_NEAR(ranges.speedFrom, speed - 0.2, 1e-12);
  EXPECT_NEAR(ranges.speedTo, speed + 0.2, 1e-12);
  const TRACKER_CONFIG& config = core().GetTrackerConfig();
  EXPECT_EQ(config.limitSpeed, 1);
  EXPECT_EQ(config.limitPositionAngle, 1);
  EXPECT_EQ(config.cropPixels, 60);
  EXPECT_EQ(config.granularityPct, 20);

  const EVAL_THRESHOLD_RUN& run = eval.GetRunInfo();
  EXPECT_EQ(run.HasInfo, 1);
  EXPECT_EQ(run.Iterations, 2);
  EXPECT_GE(run.EndTime, run.StartTime);
  // The progress window counted the loops and was closed at the end.
  EXPECT_EQ(progressView_.texts,
            (std::vector<std::string>{"Processing [0/2]... 0.0% complete", "Processing [1/2]... 50.0% complete"}));
  // Progress is shown as a loop begins, counting those already done: 0 of 2 is 0%, 1 of 2 is 50%.
  // No 100 is expected.
  EXPECT_EQ(progressView_.values, (std::vector<int>{0, 50}));
  EXPECT_TRUE(HostLogged("show WndProgressEvalThresholds 0"));
  EXPECT_TRUE(view_.Saw("Evaluating thresholds..."));
  EXPECT_TRUE(view_.Saw("Injecting test targets..."));
  EXPECT_EQ(alerts_.Count(), 0u);
  EXPECT_FALSE(core().IsBusy());
}

TEST_F(EvalSweepThroughCore, AbortDuringTheFirstSearchEndsTheSweepWithOneRecord) {
  SearchTestSet set(Options());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListSet(set);
  SaveTwoLoopSlot(3.0);
  // The search waits on the main thread for its first status line: aborting there lands inside
  // the first loop's search.
  bool aborted = false;
  view_.onStatusLine = [&](const std::string& text) {
    // rfind with position 0 is a prefix test, so anything after the dots still matches. The
    // "(CPU)" prefix relies on the compute host chosen above, and the flag limits the abort to one
    // press.
    if (aborted || text.rfind("(CPU) Identifying detections...", 0) != 0) return;
    progressDlg_->OnAbort();
    aborted = true;
  };
  ASSERT_EQ(core().RunEvalThresholds(), nullptr);
  RunUntilResultsShown();

  ASSERT_TRUE(aborted) << "the search never started";
  const EvalThresholds& eval = *core().GetEvalThresholds();
  // The interrupted loop still leaves its record, while the second loop never starts: one result
  // and one iteration instead of two.
  EXPECT_EQ(eval.GetResults().size(), 1u);
  EXPECT_FALSE(eval.IsRunning());
  // Both the engine's and the controller's abort flags must be down again, or the next run would
  // begin already aborted.
  EXPECT_FALSE(eval.IsAbortRequested());
  EXPECT_EQ(eval.GetRunInfo().Iterations, 1);
  // "Aborting..." stays: later progress is ignored.
  EXPECT_EQ(progressView_.texts.back(), "Aborting...");
  // The two texts are the first loop's progress line and "Aborting...".
  EXPECT_EQ(progressView_.texts.size(), 2u);
  EXPECT_FALSE(core().IsBusy());
  EXPECT_FALSE(core().IsAbortRequested());
}

TEST_F(EvalSweepThroughCore, MagnitudesWithoutCatalogueSettingsRecordZero) {
  SearchSetOptions options = Options();
  options.width = options.height = 360;
  SearchTestSet set(options);
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListSet(set);
  SaveTwoLoopSlot(3.0, true);
  ASSERT_EQ(core().RunEvalThresholds(), nullptr);
  RunUntilResultsShown();

  const std::vector<EVAL_THRESHOLD_RESULT>& results = core().GetEvalThresholds()->GetResults();
  ASSERT_EQ(results.size(), 2u);
  for (const EVAL_THRESHOLD_RESULT& r : results) {
    // The record keeps that magnitudes were asked for, even though the value itself stays 0.
    EXPECT_EQ(r.Mag_Measured, 1);
    EXPECT_EQ(r.Mag, 0.0);
  }
  EXPECT_FALSE(view_.Saw("Computing magnitudes...")) << "nothing is measured without a catalogue";
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(EvalSweepThroughCore, RefusalsLeaveTheEngineIdle) {
  SearchSetOptions options = Options();
  options.width = options.height = 64;
  SearchTestSet set(options);
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListSet(set);
  const struct {
    const char* name;
    std::function<void(SETTINGS_EVAL_THRESHOLDS&)> change;
    const char* message;
  } cases[] = {
      // A slot edited outside the window: a step of 0 would count loops for ever.
      {"step 0", [](SETTINGS_EVAL_THRESHOLDS& s) { s.granularityStep = 0; },
       "Error: Field 'Granularity_Step' must be at least 1"},
      {"SNR step 0", [](SETTINGS_EVAL_THRESHOLDS& s) { s.snrStep = 0; },
       "Error: Field 'SNR_Step' must be at least 0.050000"},
      // 12 images: fine. Without the few-images option 11 are needed, checked when a loop starts.
  };
  for (const auto& c : cases) {
    SETTINGS_EVAL_THRESHOLDS s;
    // Every case starts from fresh defaults, so just the one changed field can cause its refusal.
    SetEvalThresholdsDefaults(s, 3.0, 50);
    c.change(s);
    // Saving accepts a step of 0; the value is refused only when the sweep is run.
    ASSERT_TRUE(SaveEvalThresholdsSlot(2, s));
    EVAL_SLOT_INFO info;
    LoadEvalSlotInfo(info);
    info.selectedSlot = 2;
    ASSERT_TRUE(SaveEvalSlotInfo(info));
    const size_t before = alerts_.Count();
    // A null return doesn't mean the sweep was accepted: the refusal arrives later as an alert,
    // hence the wait for the count to grow.
    ASSERT_EQ(core().RunEvalThresholds(), nullptr) << c.name;
    platform::DefaultPlainLoop().RunUntil([&] { return alerts_.Count() > before; }, 60);
    WaitIdle();
    ASSERT_EQ(alerts_.Count(), before + 1) << c.name;
    EXPECT_EQ(alerts_.Alerts().back().request.caption, "Error") << c.name;
    EXPECT_EQ(alerts_.Alerts().back().request.text, c.message) << c.name;
    EXPECT_FALSE(core().GetEvalThresholds()->IsRunning()) << c.name;
    EXPECT_TRUE(core().GetEvalThresholds()->GetResults().empty()) << c.name;
    EXPECT_FALSE(core().IsBusy()) << c.name;
    // A later catalogue load starts nothing.
    core().HandleMessage(MSG_CATALOG_LOADED, 0, 1);
    EXPECT_FALSE(core().GetEvalThresholds()->IsRunning()) << c.name;
  }
}

TEST_F(EvalSweepThroughCore, EvaluateThresholdsChecksTheListBeforeOpeningTheWindow) {
  const struct {
    const char* name;
    int frames;
    bool allowFew;
    bool solved;
    const char* message;  // null: the window opens
  } cases[] = {
      {"10 frames, 11 required", 10, false, true, "Please provide at least 11 images"},
      {"3 frames, few allowed", 3, true, true, "Please provide a minimum of 4 images"},
      {"4 frames, first unsolved", 4, true, false,
       "First image lacks world coordinate system (WCS) information\r\n"
       "Please plate solve the first image (Action -> Plate Solve)\r\n"
       "See user guide for more details"},
      {"4 solved frames", 4, true, true, nullptr},
      {"11 solved frames", 11, false, true, nullptr},
  };
  for (const auto& c : cases) {
    SearchSetOptions options = Options();
    options.width = options.height = 48;
    options.stars = 0;
    options.frames = c.frames;
    SearchTestSet set(options);
    // All cases share one controller, so the previous case's files must go or the image counts
    // would add up.
    core().ClearImageList();
    std::vector<std::string> paths;
    // An unsolved first file: a frame written without a plate solution.
    if (!c.solved) paths.push_back(WriteFrame("unsolved" + std::to_string(c.frames) + ".fits", 1000, 48, 48));
    // The unsolved file takes the place of frame 0, which keeps the total right: 1 unsolved plus
    // frames 1 to 3 makes 4.
    for (int k = c.solved ? 0 : 1; k < c.frames; ++k) paths.push_back(set.FramePath(k).string());
    EnterFiles(*core().GetImageManagerDlg(), paths);
    core().GetSettingsTracker().allowFewImages = c.allowFew ? 1 : 0;
    // Without this, the window opened by an earlier case would still be in the log and satisfy the
    // check for a later one.
    host_.log.clear();
    const size_t before = alerts_.Count();
    core().ShowEvalThresholds();
    if (c.message == nullptr) {
      EXPECT_EQ(alerts_.Count(), before) << c.name;
      EXPECT_TRUE(HostLogged("show WndEvalThresholds 1")) << c.name;
      continue;
    }
    ASSERT_EQ(alerts_.Count(), before + 1) << c.name;
    EXPECT_EQ(alerts_.Alerts().back().request.text, c.message) << c.name;
    EXPECT_EQ(alerts_.Alerts().back().request.style, MessageBoxStyle::kCritical) << c.name;
    EXPECT_FALSE(HostLogged("show WndEvalThresholds 1")) << c.name;
  }
}

}  // namespace
