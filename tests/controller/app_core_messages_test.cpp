/*
 * Sends message codes to the controller and checks what each one sets off: a run, a window opened
 * or closed, an alert, a status line or a change of cluster state. The fixture supplies the core
 * with its recording host, alerts and status log, which the tests compare before and after a
 * message. Where a message starts longer work, the test runs the main loop until a state is
 * reached or a limit passes, then waits for idle before it checks the result. The meaning of the
 * two message parameters depends on the code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "core/message_codes.h"
#include "core/message_payload.h"
#include "core/run_types.h"
#include "core/settings_img_dir.h"
#include "image/img_data.h"
#include "astrometry/plate_solver.h"
#include "core/wnd.h"
#include "run_fixture.h"
#include "tracking/eval_thresholds.h"

namespace {

using runtest::RunTest;

// Stands in for a window's logic and keeps the code and first parameter of each message in order
// of arrival; the second parameter is dropped.
class RecordingWnd : public CWnd {
 public:
  void HandleMessage(int code, int64_t wParam, int64_t) override { messages.push_back({code, wParam}); }
  std::vector<std::pair<int, int64_t>> messages;
};

TEST(MessageCodes, NamesFollowTheTableAndFreeCodesHaveNone) {
  struct Case {
    int code;
    const char* name;
  };
  // The null rows probe the edges and gaps of the table: 32769 lies just below the first code and
  // 32860 just above 32859, the highest named one here.
  const Case cases[] = {
      {32770, "MSG_VIEW_TRACKS"},     {32772, "MSG_STACKING_COMPLETE"}, {32799, "MSG_IMG_CONVERT_FINISHED"},
      {32850, "MSG_FILES_ADDED"},     {32859, "MSG_RUN_DRIZZLE"},        {32769, nullptr},
      {32773, nullptr},               {32829, nullptr},                  {32858, nullptr},
      {32860, nullptr},
  };
  for (const Case& c : cases) {
    const char* name = MessageCodeName(c.code);
    if (c.name) {
      ASSERT_NE(name, nullptr) << c.code;
      EXPECT_STREQ(name, c.name) << c.code;
    } else {
      EXPECT_EQ(name, nullptr) << c.code;
    }
  }
  EXPECT_EQ(MSG_FIRST_CODE, 32770);
}

// The first parameter of MSG_FILES_ADDED selects what happens once files are in the list. The list
// is empty here, so the steps that need images answer with an alert.
TEST_F(RunTest, FollowUpCodesStartTheirRuns) {
  struct Case {
    int code;
    int runType;           // after the follow-up; 0: nothing started
    const char* alert;     // the refusal shown, or null
    int calibrationStep;   // -1: not checked
  };
  // A refusal does not imply run type 0: codes 2 and 3 set their run type and then ask for 11
  // images, while 6 and 21 are refused with the type still 0. Codes 8 and 9 share one run type and
  // differ only in the calibration step, 1 or 2.
  const Case cases[] = {
      {2, RUN_LOAD_TRACKS, "Please provide at least 11 images", -1},
      {3, RUN_SYNTHETIC_TRACKER, "Please provide at least 11 images", -1},
      {4, RUN_ALIGN, nullptr, -1},
      {6, 0, "Please provide at least one image to view", -1},
      {21, 0, "Please provide at least one image to view", -1},
      {7, RUN_DEBAYER, nullptr, -1},
      {8, RUN_CALIBRATE_RESIZE, nullptr, 1},
      {9, RUN_CALIBRATE_RESIZE, nullptr, 2},
      {10, RUN_MERGE, nullptr, -1},
      {11, 0, nullptr, -1},
      {12, RUN_EXTRACT_SOURCES, nullptr, -1},
      {13, RUN_DRIZZLE, nullptr, -1},
      {99, 0, nullptr, -1},
  };
  for (const Case& c : cases) {
    // Without this the type of the previous row would remain: code 10 leaves RUN_MERGE, and code
    // 11 after it must show 0.
    core().SetRunType(0);
    host_.log.clear();
    // Alerts pile up over the loop, so each row compares with the count taken just before its
    // message.
    const size_t alertsBefore = alerts_.Count();
    core().GetImageManagerDlg()->SetImagesAddedByUser(true);
    core().PostMessage(MSG_FILES_ADDED, c.code, 0);
    WaitIdle();
    EXPECT_EQ(core().GetRunType(), c.runType) << "follow-up " << c.code;
    if (c.alert) {
      ASSERT_EQ(alerts_.Count(), alertsBefore + 1) << "follow-up " << c.code;
      EXPECT_EQ(alerts_.Alerts().back().request.text, c.alert) << "follow-up " << c.code;
    } else {
      EXPECT_EQ(alerts_.Count(), alertsBefore) << "follow-up " << c.code;
    }
    if (c.calibrationStep >= 0) {
      EXPECT_EQ(core().GetCalibrationStep(), c.calibrationStep);
      EXPECT_TRUE(HostLogged("show WndCalibrate 0")) << "follow-up " << c.code;
      EXPECT_TRUE(HostLogged("show WndResizeImages 0")) << "follow-up " << c.code;
    }
    // Codes 2 and 3 clear the mark that the user added the images; the other codes leave it set.
    EXPECT_EQ(core().GetImageManagerDlg()->IsImagesAddedByUser(), c.code != 2 && c.code != 3) << c.code;
    // A started run resets the windows first.
    EXPECT_EQ(HostLogged("show WndImgViewer 0"), c.runType != 0 && !c.alert) << "follow-up " << c.code;
  }
}

TEST_F(RunTest, FollowUpsCloseTheAlignWindowOrRunThePluginScript) {
  RecordingWnd align;
  // Makes the host hand out the recorder as the logic of the align window, so that messages to
  // that window land in its list.
  host_.logicRefFor["WndAlignImages"] = WindowLogicRef::Of<CWnd>(&align);
  host_.Open("WndAlignImages");
  for (int code : {15, 17}) core().PostMessage(MSG_FILES_ADDED, code, 0);
  platform::DefaultPlainLoop().ProcessPending();
  // Both follow-ups, 15 and 17, must reach the window, one message each. The size is asserted
  // first because the next line indexes the list.
  ASSERT_EQ(align.messages.size(), 2u);
  EXPECT_EQ(align.messages[0].first, MSG_CLOSE_WINDOW);
  EXPECT_EQ(core().GetRunType(), 0);

  // The plug-in script step runs the script kept from the command line: none here.
  const size_t before = alerts_.Count();
  core().PostMessage(MSG_FILES_ADDED, 20, 0);
  platform::DefaultPlainLoop().ProcessPending();
  ASSERT_EQ(alerts_.Count(), before + 1);
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Specified path to script file does not exist.");
}

TEST_F(RunTest, ViewTracksShowsError701ForRunsWithoutTracks) {
  struct Case {
    int runType;
    bool error;
  };
  // Only the first two run types produce no tracks to view; the other four must pass without an
  // alert.
  const Case cases[] = {{RUN_MEDIAN_COMBINE, true},    {RUN_ALIGN, true},       {RUN_FAST_TRACKER, false},
                        {RUN_SYNTHETIC_TRACKER, false}, {RUN_LOAD_TRACKS, false}, {RUN_EVAL_THRESHOLDS, false}};
  for (const Case& c : cases) {
    core().SetRunType(c.runType);
    const size_t before = alerts_.Count();
    core().PostMessage(MSG_VIEW_TRACKS, 0, 0);
    // No loop runs between the message and this check, so the alert has to be there when
    // PostMessage returns.
    ASSERT_EQ(alerts_.Count(), before + (c.error ? 1 : 0)) << "run type " << c.runType;
    if (c.error) {
      EXPECT_EQ(alerts_.Alerts().back().request.text, "MSG_VIEW_TRACKS message (701)");
    }
    EXPECT_FALSE(StatusLogged("The track results are not available in this build.")) << "run type " << c.runType;
  }
}

// The second parameter is the kind: 0 resets, 1 aborts and 2 does nothing. The kinds are sent as
// 2, 1, 0 so that each step can still see the state the one before had to leave alone.
TEST_F(RunTest, ClusterResetAbortsResetsOrDoesNothingByKind) {
  core().SetClusterJobIndex(4);
  core().SetClusterJobCount(6);
  core().SetTrackingUnderway(true);

  core().PostMessage(MSG_CLUSTER_RESET, 0, 2);
  EXPECT_FALSE(core().IsAbortRequested());
  EXPECT_FALSE(core().GetImageManagerDlg()->IsResetEnabled());

  core().PostMessage(MSG_CLUSTER_RESET, 0, 1);
  EXPECT_TRUE(core().IsAbortRequested());
  EXPECT_TRUE(core().GetImageManagerDlg()->IsResetEnabled());
  EXPECT_EQ(core().GetClusterJobIndex(), 4) << "an abort leaves the cluster state";
  EXPECT_TRUE(core().IsTrackingUnderway());

  core().PostMessage(MSG_CLUSTER_RESET, 0, 0);
  // Back to the values of an instance without a cluster job: index -1 and a count of one, not
  // zero.
  EXPECT_EQ(core().GetClusterJobIndex(), -1);
  EXPECT_EQ(core().GetClusterJobCount(), 1);
  EXPECT_FALSE(core().IsTrackingUnderway());
  EXPECT_EQ(view_.StatusLine(), "Ready");
}

TEST_F(RunTest, ClusterJobTakesTheBlockAndStartsTheTrackerOnItsFiles) {
  // The block is a fixed layout of little-endian fields at byte offsets. It starts zeroed, so the
  // fields not written below read as 0.
  std::vector<uint8_t> block(kClusterComputeBlockSize, 0);
  WriteLE<int32_t>(block.data() + 0, 1);       // stored-configuration flag
  WriteLE<double>(block.data() + 104, 12.5);   // time limit
  WriteLE<uint16_t>(block.data() + 168, 4321);
  WriteLE<uint16_t>(block.data() + 170, 77);
  // Bytes 172 to 371 hold the job parameters, 200 bytes in all. Marking the first and the last one
  // shows that the whole range arrives and that neither end is off by one.
  block[172] = 0xAB;
  block[371] = 0xCD;
  WriteLE<int32_t>(block.data() + 372, 35);
  // Job count at 380 and job index at 384: this node is number 2 of 5, and the index is below the
  // count.
  WriteLE<int32_t>(block.data() + 380, 5);
  WriteLE<int32_t>(block.data() + 384, 2);
  const std::vector<std::string> files = {WriteFrame("n0.fits", 100), WriteFrame("n1.fits", 200)};
  // Both parameters carry addresses cast to integers. The block and the file list are locals that
  // live until the test ends, so the addresses stay valid while the job runs.
  core().SendMessage(MSG_CLUSTER_JOB, reinterpret_cast<intptr_t>(block.data()), reinterpret_cast<intptr_t>(&files));

  EXPECT_TRUE(core().IsClusterWorkerJob());
  EXPECT_EQ(core().GetTrackerConfig().skipConfig, 1);
  EXPECT_DOUBLE_EQ(core().GetTrackerConfig().timeLimitMinutes, 12.5);
  EXPECT_EQ(core().GetClusterThreshold(), 4321);
  EXPECT_EQ(core().GetClusterMinThreshold(), 77);
  EXPECT_EQ(core().GetClusterSensitivity(), 35);
  EXPECT_EQ(core().GetClusterJobCount(), 5);
  EXPECT_EQ(core().GetClusterJobIndex(), 2);
  EXPECT_EQ(core().GetClusterJobParams().front(), 0xAB);
  EXPECT_EQ(core().GetClusterJobParams().back(), 0xCD);

  // The files arrive through the image list, whose follow-up starts the node's share of the
  // search; at its end the detections wait in the server's result buffer and the state is 2.
  platform::DefaultPlainLoop().RunUntil([&] { return core().GetNodeState() == 2; }, 120);
  WaitIdle();
  EXPECT_EQ(core().GetRunType(), RUN_SYNTHETIC_TRACKER);
  EXPECT_EQ(core().GetImageManagerCount(), 2);
  EXPECT_EQ(alerts_.Count(), 0u);
  EXPECT_EQ(core().GetNodeState(), 2);
  EXPECT_FALSE(StatusLogged("The synthetic tracker run (run type 3) is not available in this build."));
  EXPECT_TRUE(core().GetTrackerResult().detections.empty()) << "handed to the result buffer";
  EXPECT_TRUE(core().GetTrackerResult().tracks.empty()) << "a node makes no tracks";
  // The controlling instance's clear request ends the job.
  core().SendMessage(MSG_CLUSTER_RESET, 0, 0);
  // The reset that clears a controller's own cluster state also ends the worker role.
  EXPECT_FALSE(core().IsClusterWorkerJob());
  EXPECT_EQ(core().GetClusterJobIndex(), -1);
}

// A node's job that ends before its search, cancelled or failed while its images are read,
// reports the error state: the controlling instance must not see a search that never moves.
TEST_F(RunTest, ClusterJobThatStopsBeforeItsSearchReportsTheErrorState) {
  const std::vector<uint8_t> block(kClusterComputeBlockSize, 0);
  // The second frame is written with its own size, 14 by 10, so that reading the images fails
  // before the search can start.
  const std::vector<std::string> files = {WriteFrame("s0.fits", 100), WriteFrame("s1.fits", 200, 14, 10)};
  core().SendMessage(MSG_CLUSTER_JOB, reinterpret_cast<intptr_t>(block.data()), reinterpret_cast<intptr_t>(&files));
  ASSERT_TRUE(core().IsClusterWorkerJob());
  // The node state is 1 until the job ends one way or the other; waiting for any other value lets
  // a wrong end state fail below instead of running into the limit.
  platform::DefaultPlainLoop().RunUntil([&] { return core().GetNodeState() != 1; }, 60);
  WaitIdle();
  // Lines() hands out a copy: both ends of the search come from the same one.
  const auto lines = status_.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
    return line.text.rfind("Images must all have the same dimensions", 0) == 0;
  }));
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
  EXPECT_EQ(core().GetNodeState(), 3);
  core().SendMessage(MSG_CLUSTER_RESET, 0, 0);
  // A reset also takes the node out of the error state, from 3 back to 1.
  EXPECT_EQ(core().GetNodeState(), 1);
}

TEST_F(RunTest, ImageConversionEndClearsTheListAndLoadsItsFolderOnlyWhenExpressStartsItself) {
  // The converted images lie in the first loaded image's output folder.
  std::filesystem::create_directories(dir_ / "converted");
  const std::vector<std::string> converted = {WriteFrame("converted/c0.fits", 300), WriteFrame("converted/c1.fits", 400)};
  for (const bool autoExpress : {false, true}) {
    SCOPED_TRACE(autoExpress);
    SETTINGS_IMG_DIR folders{};
    folders.autoExpress = autoExpress;
    ASSERT_TRUE(WriteImgDirSettings(folders));
    // Three frames make the starting count differ from both expected ends, 0 and 2, so the wait
    // below cannot be satisfied before the message has acted.
    AddFrames({100, 200, 250});
    auto* image = new CImgData();  // freed by the controller's reset
    image->SetOutputDir((dir_ / "converted").string());
    // The controller's images and the image list are counted apart: GetImageCount covers this one,
    // GetImageManagerCount the three files added above.
    core().SetImages({image});
    const size_t alerts = alerts_.Count();

    core().PostMessage(MSG_IMG_CONVERT_FINISHED, 0, 0);
    // The wait may also end at its limit, which is why the count is asserted again after it.
    platform::DefaultPlainLoop().RunUntil([&] { return core().GetImageManagerCount() == (autoExpress ? 2 : 0); }, 30);
    WaitIdle();
    EXPECT_EQ(core().GetImageCount(), 0) << "the controller was reset";
    ASSERT_EQ(alerts_.Count(), alerts + 1);
    EXPECT_EQ(alerts_.Alerts().back().request.caption, "Info");
    EXPECT_EQ(alerts_.Alerts().back().request.text, "HandleImgConvertFinished is called");
    ASSERT_EQ(core().GetImageManagerCount(), autoExpress ? 2 : 0);
    for (int k = 0; k < core().GetImageManagerCount(); ++k) {
      std::string path;
      ASSERT_TRUE(core().GetImageFilename(k, path));
      // The folder's files must enter the list in name order, c0 before c1.
      EXPECT_EQ(path, converted[static_cast<size_t>(k)]);
    }
    core().ClearImageList();
  }
  EXPECT_FALSE(StatusLogged("MSG_IMG_CONVERT_FINISHED is not handled in this build."));
}

// 32857, which the Express and unattended runs send before they load a folder, empties the image
// list; a following load starts from nothing.
TEST_F(RunTest, ClearImageListMessageEmptiesTheListBeforeTheNextLoad) {
  AddFrames({100, 200, 250});
  ASSERT_EQ(core().GetImageManagerCount(), 3);
  core().SendMessage(32857, 0, 0);
  EXPECT_EQ(core().GetImageManagerCount(), 0);
  AddFrames({300});
  // One, not four: the three earlier frames do not come back with the new one.
  EXPECT_EQ(core().GetImageManagerCount(), 1);
}

TEST_F(RunTest, PlateSolveEndMessageWithoutARunChangesNothing) {
  const size_t lines = status_.Count();
  // The first parameter 5 reports the end of a solve. With no run to end, it must neither log a
  // line nor leave the solver busy.
  core().SendMessage(MSG_PLATE_SOLVE_STATUS, 5, 0);
  EXPECT_EQ(status_.Count(), lines) << "no run, no end line";
  EXPECT_FALSE(core().CreatePlateSolver().IsBusy());
}

TEST_F(RunTest, MessagesOfOtherReceiversAreIgnored) {
  // Codes of other receivers are ignored without a line; so is a catalogue reload that no
  // evaluation waits for.
  const size_t lines = status_.Count();
  core().PostMessage(MSG_RELOAD_CATALOG, 0, 0);
  core().PostMessage(MSG_QUALITY_NEXT, 0, 0);
  core().PostMessage(32829, 0, 0);
  // The threshold evaluation is built: a step it does not know is ignored without a line.
  core().PostMessage(MSG_EVAL_THRESHOLDS_STEP, 0, 0);
  EXPECT_EQ(status_.Count(), lines);
  EXPECT_FALSE(core().GetEvalThresholds()->IsRunning());
}

TEST_F(RunTest, PlateSolveStatusTextBecomesATimeStampedLine) {
  // With 3 as the first parameter the second one carries a text. Release gives the payload up as
  // the integer that travels with the message.
  core().PostMessage(MSG_PLATE_SOLVE_STATUS, 3, MessagePayload::Text("Solving frame 2").Release());
  const auto lines = status_.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "Solving frame 2");
  EXPECT_TRUE(lines.back().wantTimestamp);
  const size_t count = status_.Count();
  // A status value that carries no text here, 7, adds no line.
  core().PostMessage(MSG_PLATE_SOLVE_STATUS, 7, 0);
  EXPECT_EQ(status_.Count(), count);
}

TEST_F(RunTest, DownloadStatusAndResetMessagesDriveTheirWindows) {
  core().PostMessage(MSG_DOWNLOAD_STATUS, 0, 0);
  EXPECT_TRUE(host_.IsOpen("WndStatusDownloadObs"));
  core().PostMessage(MSG_DOWNLOAD_STATUS, 1, 0);
  EXPECT_FALSE(host_.IsOpen("WndStatusDownloadObs"));

  // Opened by hand so that the two resets can be told apart: 0 leaves the Express window open, 1
  // closes it.
  host_.Open("WndExpress");
  core().PostMessage(MSG_RESET, 0, 0);
  EXPECT_TRUE(host_.IsOpen("WndExpress"));
  EXPECT_EQ(view_.StatusLine(), "Ready");
  core().PostMessage(MSG_RESET, 1, 0);
  EXPECT_FALSE(host_.IsOpen("WndExpress"));
}

}  // namespace
