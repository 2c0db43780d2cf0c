/*
 * Tests how the controller starts, carries out and ends a processing run, from the rules on
 * loaders, time limit and minimum image count to saved files and command-line exit statuses. A
 * typical test writes small FITS frames, enters them in the image list, starts a run and serves
 * the main-thread loop until an expected text or window shows up. WaitIdle then comes before the
 * checks on outcome, images and alerts. The run's worker hops to the main thread to report
 * progress, so a run stands still while nobody serves the loop. Recorded alerts, texts and host
 * calls pile up within a test, which is why later steps compare counts or clear the records first.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/run_types.h"
#include "image/img_data.h"
#include "run_fixture.h"
#include "support/main_thread_watchdog.h"

namespace {

using runtest::RunTest;

// The line break is part of the compared text, so it has to match the alert exactly.
const char* kBitpixText = "Unsupported bit per pixel\r\nImage must be 8, 16, 32, or 64 bit";

// The count is the number of files held between 1 and 8: no files still give one loader, and 20
// files give 8.
TEST(RunRules, ARunReadsWithOneLoaderPerFileUpToEight) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {3, 3}, {8, 8}, {9, 8}, {20, 8}};
  for (const auto& [files, loaders] : cases) EXPECT_EQ(LoaderCount(files), loaders) << files << " files";
}

// The limit is in minutes, the times are in seconds, and the comparison is strict. With a limit of
// 5 and 120 s paused, 420 s elapsed count as 300 s, which is not yet over the limit; 421 s count
// as 301 s, which is. A limit of 0, a current pause or a run start of 0 each switch the limit off.
TEST(RunRules, TimeLimitCountsWallClockMinusPausedTime) {
  const int64_t start = 1700000000;
  struct Case {
    int64_t elapsed;
    double paused;
    bool pausedNow;
    double limit;
    int64_t runStart;
    bool reached;
  };
  const Case cases[] = {
      {419, 120, false, 5, start, false},  // 7 minutes less 2 paused: not yet past 5
      {420, 120, false, 5, start, false},  // exactly 5 counted minutes
      {421, 120, false, 5, start, true},
      {301, 0, false, 5, start, true},
      {100000, 0, false, 0, start, false},  // no limit
      {100000, 0, true, 5, start, false},   // paused
      {100000, 0, false, 5, 0, false},      // no timed run
  };
  for (const Case& c : cases) {
    // With a run start of 0 the clock still gets a realistic value, so a plain difference would be
    // far over the limit and only the special treatment of 0 gives false.
    const int64_t now = (c.runStart ? c.runStart : start) + c.elapsed;
    EXPECT_EQ(IsRunTimeLimitReached(now, c.runStart, c.paused, c.pausedNow, c.limit), c.reached)
        << c.elapsed << " s, " << c.paused << " s paused, limit " << c.limit;
  }
}

// The tracker setting chooses between 11 and 4, and an auto-run, unattended options or loading
// tracks each bring the minimum down to 1. The fourth case shows that unattended options win over
// the 4 of allowFewImages.
TEST_F(RunTest, MinimumImageCountFollowsTheTrackerSettingAndUnattendedRuns) {
  struct Case {
    bool allowFew, autoRun, unattendedOptions, loadingTracks;
    int minimum;
  };
  const Case cases[] = {
      {false, false, false, false, 11}, {true, false, false, false, 4}, {false, true, false, false, 1},
      {true, false, true, false, 1},    {false, false, false, true, 1},
  };
  for (const Case& c : cases) {
    // Each case writes all four inputs, so nothing carries over from the case before.
    core().GetSettingsTracker().allowFewImages = c.allowFew ? 1 : 0;
    core().SetAutoRunActive(c.autoRun);
    core().SetRunOptionsUnattended(c.unattendedOptions);
    core().SetLoadingTracks(c.loadingTracks);
    EXPECT_EQ(core().GetMinImageCount(), c.minimum);
  }
}

TEST_F(RunTest, TrackerRunWithTooFewImagesIsRefusedBeforeAnythingStarts) {
  AddFrames({100, 200, 300});
  struct Case {
    bool allowFew;
    const char* text;
  };
  const Case cases[] = {{true, "Please provide at least 4 images"}, {false, "Please provide at least 11 images"}};
  for (const Case& c : cases) {
    core().GetSettingsTracker().allowFewImages = c.allowFew ? 1 : 0;
    core().SetRunType(RUN_SYNTHETIC_TRACKER);
    const size_t before = alerts_.Count();
    // StartRun returns a short reason to its caller, while the alert tells the user the number
    // needed. Both have to be checked, since they are separate texts.
    EXPECT_STREQ(core().StartRun(false), "Insufficient images.");
    ASSERT_EQ(alerts_.Count(), before + 1);
    EXPECT_EQ(alerts_.Alerts().back().request.caption, "Error");
    EXPECT_EQ(alerts_.Alerts().back().request.text, c.text);
    EXPECT_FALSE(core().IsProcessingImages());
    EXPECT_FALSE(view_.Saw("Resetting...")) << "a refused start changes nothing";
  }
  // Another run type has no minimum here.
  core().SetRunType(RUN_MEDIAN_COMBINE);
  // The last case left the tracker's minimum at 11, yet the same three frames are enough here
  // because the check depends on the run type.
  EXPECT_EQ(core().StartRun(false), nullptr);
}

// When several activities overlap, the text follows a fixed rank: photometry calibration, then
// image processing, then merging, then track creation. The third case has processing and merging
// both set and must name processing.
TEST_F(RunTest, BusyStartIsRefusedWithTheMostUrgentText) {
  AddFrames({100});
  struct Case {
    bool catalog, processing, merging, tracks;
    const char* text;
  };
  const Case cases[] = {
      {false, false, false, true, "Track creation in progress; please wait"},
      {false, false, true, true, "Merging of detections in progress; please wait"},
      {false, true, true, false, "Image processing already in progress; please wait"},
      {true, true, false, true, "Photometry calibration in progress; please wait"},
  };
  // This run type has no minimum image count, so a single frame is enough and only the busy flags
  // can cause the refusal.
  core().SetRunType(RUN_MEDIAN_COMBINE);
  for (const Case& c : cases) {
    core().SetLoadingCatalog(c.catalog);
    core().SetProcessingFlag(c.processing);
    core().SetMergingDetections(c.merging);
    core().SetCreatingTracks(c.tracks);
    const size_t before = alerts_.Count();
    EXPECT_STREQ(core().StartRun(false), "Processing already in progress.");
    ASSERT_EQ(alerts_.Count(), before + 1);
    EXPECT_EQ(alerts_.Alerts().back().request.text, c.text);
  }
  // The flags were set by hand with no worker behind them, so the test has to clear them itself
  // before IsBusy can turn false.
  core().SetLoadingCatalog(false);
  core().SetProcessingFlag(false);
  core().SetMergingDetections(false);
  core().SetCreatingTracks(false);
  EXPECT_FALSE(core().IsBusy());
  EXPECT_EQ(core().GetImageCount(), 0) << "no refused start loaded anything";
}

TEST_F(RunTest, MedianCombineLoadsStacksAndCompletes) {
  // Five frames of uniform values; the median of each pixel is 300.
  AddFrames({100, 500, 300, 200, 400});
  ASSERT_EQ(core().GetImageManagerCount(), 5);
  // A null result only means that the start was not refused. Loading and stacking still lie ahead,
  // so the results are read after the loop has been served.
  EXPECT_EQ(core().RunMedianCombine(), nullptr);
  EXPECT_TRUE(view_.cancel) << "Cancel is enabled for the run";
  platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndImgViewer 1"); }, 30);
  WaitIdle();

  EXPECT_TRUE(HostLogged("show WndImgViewer 1")) << "the completed median combine shows the viewer";
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_TRUE(view_.Saw("Loading images..."));
  EXPECT_TRUE(view_.Saw("Starting median combine..."));
  EXPECT_TRUE(view_.Saw("Processing complete."));
  ASSERT_EQ(core().GetImageCount(), 5);
  // The stack's frame count and median are held by image 0, the first of the set.
  EXPECT_EQ(core().GetImage(0)->GetFrameCount(), 5);
  const uint16_t* median = core().GetImage(0)->GetMedianStack();
  ASSERT_NE(median, nullptr);
  // Sorted, the five values are 100, 200, 300, 400 and 500, so the middle one is 300. The indices
  // take the first pixel, one inside the first row and the last of the 12 x 10 frame, which is
  // 119.
  for (int i : {0, 5, 12 * 10 - 1}) EXPECT_EQ(median[i], 300) << "pixel " << i;
  // Each image holds its own file's pixels in its own slot.
  const int values[] = {100, 500, 300, 200, 400};
  // The files are read by several loaders at once and their values are not in sorted order, so an
  // image placed by order of completion instead of list position would show up here.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(core().GetImage(k)->GetPixels()[7], values[k]) << "image " << k;
  EXPECT_TRUE(core().GetImageManagerDlg()->IsResetEnabled());
  EXPECT_FALSE(core().IsBusy());
}

// Runs three saves on the same loaded images: one that succeeds, one that fails and one that is
// aborted. The median combine before them is only there to load the images.
TEST_F(RunTest, SavingWritesTheImagesDueAndAnAbortedSaveIsNotReportedComplete) {
  AddFrames({1000, 2000, 3000});
  core().RunMedianCombine();
  platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndImgViewer 1"); }, 30);
  WaitIdle();
  ASSERT_EQ(core().GetImageCount(), 3);
  testsupport::TempDir out;
  for (int k = 0; k < 3; ++k) {
    // Saving is switched off for the middle image alone, so f1.fits must be absent while its
    // neighbours on both sides are written.
    core().GetImage(k)->SetSaveEnabled(k != 1);
    core().GetImage(k)->SetOutputDir(out.str());
  }
  core().SaveImages(false, false);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_TRUE(StatusLogged("Save complete."));
  EXPECT_TRUE(std::filesystem::exists(out / "f0.fits"));
  EXPECT_FALSE(std::filesystem::exists(out / "f1.fits")) << "only the images whose saving is enabled";
  EXPECT_TRUE(std::filesystem::exists(out / "f2.fits"));

  // A folder that cannot be made: the run fails at that image and is not reported complete.
  view_.history.clear();
  // f0.fits is a regular file by now, so no folder can be made beneath it and the save has to fail
  // at the first image.
  for (int k = 0; k < 3; ++k) core().GetImage(k)->SetOutputDir((out / "f0.fits" / "sub").string());
  core().SaveImages(false, false);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
  EXPECT_TRUE(view_.Saw("Processing failed."));
  EXPECT_FALSE(view_.Saw("Processing complete."));
  const auto lines = status_.Lines();
  // Only the start of the line and the file name are matched; the reason after the colon is left
  // open.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
    return line.text.rfind("Unable to save '", 0) == 0 && line.text.find("f0.fits': ") != std::string::npos;
  }));

  view_.history.clear();
  core().SetCmdLineJobActive(true);
  // The request is made before the save starts, so the save has to honour one that is already
  // standing. The output folders are still impossible, so kAborted instead of kFailed also shows
  // that the request is seen before the first image is written.
  core().RequestAbort();
  core().SaveImages(false, false);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kAborted);
  EXPECT_TRUE(view_.Saw("Processing aborted."));
  EXPECT_FALSE(view_.Saw("Processing complete."));
  EXPECT_TRUE(HostLogged("quit 1")) << "a command-line job whose save was aborted fails";
  EXPECT_FALSE(HostLogged("quit 0"));
  EXPECT_FALSE(core().IsAbortRequested()) << "the finished run clears the request";
}

TEST_F(RunTest, UnsupportedBitpixStopsTheRunWithTheFirstLoaderText) {
  std::vector<std::string> paths;
  for (int k = 0; k < 5; ++k) {
    // Only the third of the five files has a BITPIX of 12; the others are valid 16-bit frames.
    paths.push_back(WriteFrame("b" + std::to_string(k) + ".fits", 100 * (k + 1), 12, 10, k == 2 ? 12 : 16));
  }
  EnterFiles(*core().GetImageManagerDlg(), paths);
  ASSERT_EQ(core().GetImageManagerCount(), 5);
  // The bad file is not noticed at the start, so no refusal is returned. The error comes up later,
  // from a loader, as an alert.
  EXPECT_EQ(core().RunMedianCombine(), nullptr);
  WaitIdle();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, kBitpixText);
  EXPECT_EQ(core().GetImageCount(), 0) << "the reset freed the images";
  EXPECT_EQ(core().GetGpuContext(), nullptr);
  EXPECT_FALSE(HostLogged("show WndImgViewer 1")) << "no engine ran";
  EXPECT_FALSE(view_.Saw("Processing complete."));
}

// Nine files are one more than the eight loaders, and the first and last of them are faulty in
// different ways.
TEST_F(RunTest, TwoFailingLoadersReportOnlyOneText) {
  std::vector<std::string> paths;
  for (int k = 0; k < 9; ++k) {
    // The first loader meets an unsupported BITPIX, the last a file cut short in its pixels.
    const int bitpix = k == 0 ? 12 : 16;
    // A full frame holds 12 x 10 pixels of 2 bytes, which is 240 bytes, so 20 bytes end inside the
    // pixel data.
    const int dataBytes = k == 8 ? 20 : -1;
    paths.push_back(WriteFrame("t" + std::to_string(k) + ".fits", 100, 12, 10, bitpix, dataBytes));
  }
  EnterFiles(*core().GetImageManagerDlg(), paths);
  core().RunMedianCombine();
  WaitIdle();
  ASSERT_EQ(alerts_.Count(), 1u);
  const std::string text = alerts_.Alerts()[0].request.text;
  // Which loader fails first depends on thread timing, so either text is accepted, but the single
  // alert counted above is not open to chance.
  EXPECT_TRUE(text == kBitpixText ||
              text == "Failed to read '" + paths[8] + "': the file is truncated (20 of the 240 bytes of its image)")
      << text;
  EXPECT_EQ(core().GetImageCount(), 0);
}

TEST_F(RunTest, MixedSizesStopEveryRunButAResize) {
  const std::string first = WriteFrame("m0.fits", 100, 12, 10);
  const std::string odd = WriteFrame("m1.fits", 100, 14, 11);
  // The order of entry matters: the first file sets the expected 12 x 10, and the second is the
  // one reported.
  EnterFiles(*core().GetImageManagerDlg(), {first, odd});
  core().RunMedianCombine();
  WaitIdle();
  EXPECT_TRUE(StatusLogged("Images must all have the same dimensions: '" + odd +
                           "' is 14 x 11 pixels where 12 x 10 are expected (the size of '" + first + "')"));
  EXPECT_EQ(core().GetImageCount(), 0);

  // A resize loads every image at the largest size and writes them all at the first one's.
  core().RunCalibrateResize(CALIBRATION_STEP_RESIZE);
  WaitIdle();
  EXPECT_TRUE(StatusLogged("Finished resizing."));
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_TRUE(std::filesystem::exists(dir_.str() + "_c/m0.fits"));
  EXPECT_TRUE(std::filesystem::exists(dir_.str() + "_c/m1.fits"));
  // The completed run resets the controller and empties the list.
  EXPECT_EQ(core().GetImageCount(), 0);
  EXPECT_EQ(core().GetImageManagerCount(), 0);
  // The output folder lies beside dir_, not inside it, so the test removes it itself.
  std::filesystem::remove_all(dir_.str() + "_c");
}

// Each case runs a whole job as if started from the command line and looks at the quit status
// passed to the host. The failures come from different stages: reading a frame, evaluating without
// a plate solution and aligning without stars.
TEST_F(RunTest, EveryFailureOfACommandLineJobEndsTheProcessWithAFailureStatus) {
  struct Case {
    const char* what;
    std::vector<int> bitpix;  // one frame per entry
    int runType;
    const char* quit;
  };
  const Case cases[] = {
      {"completed median combine", {16, 16}, RUN_MEDIAN_COMBINE, "quit 0"},
      {"unreadable frame", {16, 12}, RUN_MEDIAN_COMBINE, "quit 1"},
      {"completed debayer", {16, 16}, RUN_DEBAYER, "quit 0"},
      {"evaluation without a plate solution", {16, 16}, RUN_EVAL_IMAGES, "quit 1"},
      {"alignment without stars", {16, 16}, RUN_ALIGN, "quit 1"},
  };
  for (const Case& c : cases) {
    host_.log.clear();
    // The host log and the image list are shared by the cases, so both are emptied before the next
    // job.
    core().ClearImageList();
    std::vector<std::string> paths;
    for (size_t k = 0; k < c.bitpix.size(); ++k) {
      paths.push_back(WriteFrame("c" + std::to_string(names_) + ".fits", 500, 12, 10, c.bitpix[k]));
    }
    EnterFiles(*core().GetImageManagerDlg(), paths);
    core().SetCmdLineJobActive(true);
    core().SetRunType(c.runType);
    EXPECT_EQ(core().StartRun(false), nullptr) << c.what;
    // Waiting for either status lets a wrong one end the wait at once and fail the check below
    // with the case's name.
    platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("quit 0") || HostLogged("quit 1"); }, 30);
    WaitIdle();
    EXPECT_TRUE(HostLogged(c.quit)) << c.what;
    // Counts all entries that begin with "quit", so a job that ended the program twice, even with
    // the right status, would fail.
    EXPECT_EQ(std::count_if(host_.log.begin(), host_.log.end(), [](const std::string& e) { return e.rfind("quit", 0) == 0; }), 1)
        << c.what;
  }
}

TEST_F(RunTest, AWaitingStartOffTheMainThreadReturnsWithTheImagesLoaded) {
  AddFrames({100, 200});
  core().SetRunType(RUN_MEDIAN_COMBINE);
  // Neither start value is a possible good result, so nullptr and 2 afterwards can only have been
  // written by the caller thread.
  const char* refusal = "not run";
  int loaded = -1;
  std::atomic<bool> done{false};
  std::thread caller([&] {
    refusal = core().StartRun(true);
    loaded = core().GetImageCount();
    done = true;
  });
  // The caller is blocked until the run's worker is finished, and the worker needs this thread for
  // its progress. Joining before serving the loop would leave all three waiting for each other.
  platform::DefaultPlainLoop().RunUntil([&] { return done.load(); }, 30);
  caller.join();
  EXPECT_EQ(refusal, nullptr);
  EXPECT_EQ(loaded, 2) << "the caller waited for the run's worker";
  WaitIdle();
}

// The controller goes while its run's worker waits for the main thread: nothing served the loop
// since the start, so the worker is stuck at its first progress hop.
TEST_F(RunTest, TheControllerGoesWhileItsRunWaitsForTheMainThread) {
  AddFrames({100, 500, 300, 200, 400});
  ASSERT_EQ(core().RunMedianCombine(), nullptr);
  ASSERT_TRUE(core().IsProcessingImages());
  // The worker is blocked on this thread while this thread destroys the controller, so the
  // destruction must let the worker's hop through instead of merely waiting for it. The watchdog
  // turns a deadlock into a failed check.
  EXPECT_TRUE(testsupport::MainThreadWaitEnds([&] { core_.reset(); }, 30))
      << "the controller's destruction never ended";
  EXPECT_TRUE(view_.Saw("Loading images...")) << "the worker's progress reached the window";
  EXPECT_FALSE(view_.Saw("Processing complete.")) << "the run was asked to stop, not left to finish";
  // A controller for the fixture's tear-down.
  core_ = std::make_unique<CAppCore>();
  core_->SetWindowHost(&host_);
}

}  // namespace
