// A synthetic-tracker run whose configuration is set up first (skip-configuration flag 0): from
// the plug-in run options without a window, or through the configuration window, whose Cancel
// keeps the run from starting; before it, the minimum-threshold window's choice or Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "core/run_types.h"
#include "image/img_data.h"
#include "run_fixture.h"
#include "support/tracker_search_set.h"
#include "tracking/config_tracker_adaptive_dlg.h"
#include "tracking/min_threshold_dlg.h"
#include "tracking/tracker_metadata.h"

namespace {

using testsupport::MovingSource;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

// A test builds a SearchTestSet from Options, enters its frames with ListForConfiguredRun, sets
// the options or windows it needs and starts the run. RunToResults is for runs expected to
// complete; the others start the run themselves.
class ConfiguredTrackerRun : public runtest::RunTest {
 protected:
  // Twelve frames 60 s apart with 30 s exposures, one mover, listed in the image list.
  static SearchSetOptions Options() {
    SearchSetOptions options;
    // This counts the stars; the number of frames is left at the default of SearchSetOptions.
    options.stars = 12;
    // The speed (0.028, 0.017) is about 0.0328 pixels per second, or 30.5 s per pixel. A grid
    // whose fastest rate is 24 s per pixel therefore includes this mover.
    options.mover = MovingSource{120.4, 90.7, 0.028, 0.017, 1500, 1.2};
    options.loadFrames = true;
    options.startTime = 1709618828;
    options.plate.zeroSip = true;
    return options;
  }
  void ListForConfiguredRun(SearchTestSet& set) {
    std::vector<std::string> paths;
    for (int k = 0; k < set.Options().frames; ++k) paths.push_back(set.FramePath(k).string());
    EnterFiles(*core().GetImageManagerDlg(), paths);
    // What a previous run left; the configuration replaces it.
    core().GetTrackerConfig().rateStart = 3;
    // The old start rate 3 and this shift differ from the values the tests configure. A start rate
    // still at 3 therefore shows that a failed or cancelled configuration did not touch the stored
    // grid.
    core().GetTrackerConfig().minImageShift = 0.1;
    core().SetSkipTrackerConfig(0);
    core().SetRunType(RUN_SYNTHETIC_TRACKER);
  }
  void RunToResults() {
    ASSERT_EQ(core().StartRun(false), nullptr);
    // The astrometry window is the last result window to be shown, so its log entry marks the end
    // of the run. A timeout is not checked here but shows up in the outcome below.
    platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndTrackAstrometry 1"); }, 120);
    WaitIdle();
    ASSERT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  }
};

TEST_F(ConfiguredTrackerRun, PluginRunTakesTheGridFromItsRunOptions) {
  SearchTestSet set(Options());
  // Declared after the set, whose own compute host puts the built-in one back when it ends. In the
  // other order this CPU choice would be lost.
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListForConfiguredRun(set);
  TrackerRunOptions& options = core().GetTrackerRunOptions();
  options.maxObjStreak = 1.25;  // 30 s exposures: the fastest rate is 24 s per pixel
  options.minImageShift = 1.0;
  options.granularityPct = 90;
  options.cropAmount = 40;
  options.enableMultithreading = true;
  options.numThreads = 2;
  // The unattended flag makes the run options supply the configuration, so no window may open; the
  // host log is checked for that below.
  core().SetRunOptionsUnattended(true);
  RunToResults();

  EXPECT_EQ(host_.log.end(), std::find(host_.log.begin(), host_.log.end(), "modal WndConfigTrackerAdaptive"));
  const TRACKER_CONFIG& config = core().GetTrackerConfig();
  EXPECT_EQ(config.skipConfig, 0);
  EXPECT_DOUBLE_EQ(config.rateStart, 24.0);
  // The run options set above give no slow end for the grid, and the configuration fills in this
  // one.
  EXPECT_EQ(config.rateStop, 999999);
  EXPECT_EQ(config.minImageShift, 1.0);
  EXPECT_EQ(config.granularityPct, 90);
  EXPECT_EQ(config.cropPixels, 40);
  EXPECT_EQ(config.multithreading, 1);
  EXPECT_EQ(config.threadCount, 2);
  EXPECT_EQ(config.limitSpeed, 0);
  // The count the configuration reported is the one the run metadata computes from the record.
  const TRACKER_METADATA* metadata = core().GetTrackerMetadata();
  ASSERT_NE(metadata, nullptr);
  EXPECT_GT(core().GetMotionVectorCount(), 0);
  EXPECT_EQ(metadata->motionVectorCount, core().GetMotionVectorCount());
}

// In an auto-run the settings fill the configuration, unless a plug-in waits for the run: then
// its options do. The search is stopped once it runs.
TEST_F(ConfiguredTrackerRun, AutoRunTakesItsSettingsUnlessAPluginWaits) {
  SearchTestSet set(Options());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  // Both sources are filled with different values in both passes, so the resulting grid shows
  // which one was read: 30 / 1.25 = 24 from the settings, 30 / 1.0 = 30 from the options.
  for (const bool pluginWaits : {false, true}) {
    SCOPED_TRACE(pluginWaits ? "plug-in waits" : "auto-run");
    ListForConfiguredRun(set);
    AUTO_RUN_SETTINGS& settings = core().GetAutoRunDlg()->GetSettings();
    settings.maxObjectStreak = 1.25;  // 24 s per pixel
    settings.minImageShift = 1.0;
    settings.cropAmount = 41;
    TrackerRunOptions& options = core().GetTrackerRunOptions();
    options.maxObjStreak = 1.0;  // 30 s per pixel
    options.minImageShift = 2.0;
    options.cropAmount = 42;
    core().SetAutoRunActive(true);
    core().SetRunOptionsUnattended(pluginWaits);
    ASSERT_EQ(core().StartRun(false), nullptr);
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return core().IsTrackingUnderway(); }, 60));
    // Taken as a copy once the search runs, when the configuration is complete, so the checks do
    // not depend on what the abort does to the controller's record.
    const TRACKER_CONFIG config = core().GetTrackerConfig();
    core().RequestAbort();
    WaitIdle();
    // Freeing images that a worker still reads would be a use after free, so the test stops here
    // if the controller is still busy.
    ASSERT_TRUE(core().GetBusyText().empty()) << "the images are freed below";
    EXPECT_DOUBLE_EQ(config.rateStart, pluginWaits ? 30.0 : 24.0);
    EXPECT_EQ(config.minImageShift, pluginWaits ? 2.0 : 1.0);
    EXPECT_EQ(config.cropPixels, pluginWaits ? 42 : 41);
    // Both flags, the images and the list are reset so that the second pass starts from the same
    // state as the first.
    core().SetAutoRunActive(false);
    core().SetRunOptionsUnattended(false);
    core().FreeImages();
    core().GetImageManagerDlg()->ClearList();
  }
}

TEST_F(ConfiguredTrackerRun, InvalidGridFromRunOptionsEndsTheRunWithItsReason) {
  SearchTestSet set(Options());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListForConfiguredRun(set);
  // The division gives 0.00003 s per pixel, under the lower limit of 0.0001.
  core().GetTrackerRunOptions().maxObjStreak = 1e6;  // 30 s / 1e6: below 0.0001 s per pixel
  core().SetRunOptionsUnattended(true);
  // StartRun still accepts the run, because the grid is checked later, in the configuration step.
  // The failure is therefore read from the outcome and the status log.
  ASSERT_EQ(core().StartRun(false), nullptr);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
  EXPECT_FALSE(core().IsTrackingUnderway());
  EXPECT_TRUE(StatusLogged("AskTrackerConfig: Start value must be 0.0001 or greater [ERROR]"));
  EXPECT_EQ(core().GetTrackerConfig().rateStart, 3) << "the stored grid is left as it was";
}

TEST_F(ConfiguredTrackerRun, WindowValuesAreUsedWhenConfirmed) {
  SearchTestSet set(Options());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListForConfiguredRun(set);
  // Holds the values the user would have entered. The host refers to this object while the run
  // asks for its window, so it must outlive the run.
  CConfigTrackerAdaptiveDlg chosen;
  chosen.SetRates(24, 1e12, 1.0);
  chosen.OnCrop(false);
  host_.logicRefFor["WndConfigTrackerAdaptive"] = WindowLogicRef::Of(&chosen);
  // The host answers modal windows with this value: 1 confirms and 0 cancels.
  host_.modalResponse = 1;
  RunToResults();

  EXPECT_TRUE(HostLogged("modal WndConfigTrackerAdaptive"));
  const TRACKER_CONFIG& config = core().GetTrackerConfig();
  EXPECT_EQ(config.skipConfig, 0);
  EXPECT_EQ(config.rateStart, 24);
  EXPECT_EQ(config.rateStop, 1e12);
  EXPECT_EQ(config.minImageShift, 1.0);
  EXPECT_EQ(config.cropSearch, 0);
  EXPECT_FALSE(core().GetTrackerResult().tracks.empty());
}

TEST_F(ConfiguredTrackerRun, CancelledOrMissingWindowStartsNoSearch) {
  SearchTestSet set(Options());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  // The cancelled pass goes first, so the message about the missing window cannot be left over
  // from the other pass when its absence is checked.
  for (const bool windowExists : {true, false}) {
    SCOPED_TRACE(windowExists ? "cancelled" : "no window");
    ListForConfiguredRun(set);
    CConfigTrackerAdaptiveDlg chosen;
    // The rate 5 differs from the stored 3, so values taken from a cancelled window would be
    // noticed.
    chosen.SetRates(5, 1e12, 0.5);
    if (windowExists) {
      host_.logicRefFor["WndConfigTrackerAdaptive"] = WindowLogicRef::Of(&chosen);
    } else {
      // The entry from the first pass refers to that pass's `chosen`, which no longer exists, so
      // it must be removed and not just left unset.
      host_.logicRefFor.erase("WndConfigTrackerAdaptive");
    }
    host_.modalResponse = 0;
    ASSERT_EQ(core().StartRun(false), nullptr);
    WaitIdle();
    EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
    EXPECT_FALSE(core().IsTrackingUnderway());
    EXPECT_EQ(core().GetTrackerConfig().rateStart, 3) << "the stored grid is left as it was";
    EXPECT_EQ(StatusLogged("The adaptive tracker configuration window could not be opened; the run stops."), !windowExists);
    core().FreeImages();
    core().GetImageManagerDlg()->ClearList();
  }
}

TEST_F(ConfiguredTrackerRun, MinimumThresholdWindowChoiceIsSetOnTheReference) {
  SearchTestSet set(Options());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListForConfiguredRun(set);
  CMinThresholdDlg threshold;
  threshold.OnPreset(1);  // sensitivity 80
  ASSERT_EQ(threshold.GetSensitivity(), 80);
  CConfigTrackerAdaptiveDlg chosen;
  chosen.SetRates(24, 1e12, 1.0);
  host_.logicRefFor["WndMinThreshold"] = WindowLogicRef::Of(&threshold);
  host_.logicRefFor["WndConfigTrackerAdaptive"] = WindowLogicRef::Of(&chosen);
  // One response serves both windows, so the threshold choice and the configuration are confirmed
  // alike.
  host_.modalResponse = 1;
  RunToResults();

  // Returns the end of the log for an entry that is not there, so the threshold entry is checked
  // for presence before the positions are compared.
  const auto at = [&](const std::string& entry) { return std::find(host_.log.begin(), host_.log.end(), entry); };
  ASSERT_NE(at("modal WndMinThreshold"), host_.log.end());
  EXPECT_LT(at("modal WndMinThreshold"), at("modal WndConfigTrackerAdaptive")) << "the threshold is asked first";
  ASSERT_GE(core().GetImageCount(), 1);
  EXPECT_EQ(core().GetImage(0)->GetSensitivity(), 80);
  // Compared with the window's own value, so the test does not repeat how a sensitivity of 80
  // becomes a minimum threshold.
  EXPECT_EQ(core().GetImage(0)->GetMinThreshold(), threshold.GetMinThreshold());
}

TEST_F(ConfiguredTrackerRun, CancelledMinimumThresholdWindowEndsTheRun) {
  SearchTestSet set(Options());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListForConfiguredRun(set);
  CMinThresholdDlg threshold;
  host_.logicRefFor["WndMinThreshold"] = WindowLogicRef::Of(&threshold);
  // Cancelling is not a refusal by StartRun, which has already returned null. The run ends as
  // failed once the window is answered.
  host_.modalResponse = 0;
  ASSERT_EQ(core().StartRun(false), nullptr);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
  EXPECT_FALSE(core().IsTrackingUnderway());
  EXPECT_TRUE(HostLogged("modal WndMinThreshold"));
  EXPECT_FALSE(HostLogged("modal WndConfigTrackerAdaptive")) << "nothing after the cancelled window";
  core().FreeImages();
  core().GetImageManagerDlg()->ClearList();
}

}  // namespace
