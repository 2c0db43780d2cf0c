// The Express chain against a recording controller: the texts and run messages of each step, the
// subset modes, the reports that load output folders, the clean-up, the tolerance check, the abort
// and the hand-over to the auto-run.
#include "automation/express_mode_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "core/output_dir_guard.h"
#include "platform/main_thread.h"
#include "support/recording_express_host.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RecordedMessage;
using testsupport::RecordingExpressHost;

// Each test plays the part of the runs. The recording host notes what the dialog sends, and the
// test answers with the messages a finished run or a finished load would send. Nothing is
// processed, so the frames are stub files and the chain moves on when the test reports.
class ExpressModeTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  // The dataset folder with n frames, listed in the image manager.
  fs::path MakeDataset(const std::string& name, int n, bool marker = false) {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    // The marker is what tells a folder made by a step from the user's own images. The clean-up
    // tests depend on it, so a dataset gets it just when asked for.
    if (marker) std::ofstream(folder / kOutputDirMarker) << "";
    // The list is replaced, not extended. A later call on the same host would otherwise count
    // frames of both datasets.
    host_.files.clear();
    for (int i = 0; i < n; ++i) {
      const fs::path file = folder / ("f" + std::to_string(i) + ".fit");
      std::ofstream(file) << "SIMPLE";
      host_.files.push_back(file.string());
    }
    return folder;
  }
  // A step's output folder as the runs make it: frames and the step marker.
  fs::path MakeStepFolder(const std::string& name, int n) {
    // Unlike MakeDataset, this leaves the host's image list alone. The list changes when the
    // dialog loads the folder, and the tests can observe that.
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    std::ofstream(folder / kOutputDirMarker) << "";
    for (int i = 0; i < n; ++i) std::ofstream(folder / ("f" + std::to_string(i) + ".fit")) << "SIMPLE";
    return folder;
  }
  // The run of the current step reports its folder and the image list's load comes back.
  void ReportFolder(CExpressModeDlg& dlg, const fs::path& folder) {
    // The first number says that there is a new folder, and Release() hands over the text with its
    // path as the last argument. A 0 in the first number means that the run saved nothing new.
    dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 1, MessagePayload::Text(folder.string()).Release());
    // Loading is a second stage: the chain goes on to the next step when the image list reports
    // that the files were added. The abort test below stops between these two messages.
    dlg.HandleMessage(MSG_FILES_ADDED, kExpressFilesAddedCode, 0);
  }
  // Compares whole lines, so a text that merely contains the wanted one does not count.
  bool Logged(const std::string& text) const {
    return std::find(host_.status.begin(), host_.status.end(), text) != host_.status.end();
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  RecordingExpressHost host_;
};

TEST_F(ExpressModeTest, EveryOptionOffLogsEachSkipTextAndFinishes) {
  MakeDataset("night1", 3);
  CExpressModeDlg dlg(&host_);
  dlg.Start();
  const std::vector<std::string> expected = {
      "Beginning Express mode...",     "Skipping reduction...",          "Skipping debayer...",
      "Continuing image subset...",    "Skipping plate solve...",        "Skipping alignment...",
      "Skipping drizzle...",           "Skipping image evaluation...",   "Skipping test target injection...",
      "Skipping image shuffle routine...", "Express mode finished",
      "Output located in '" + (dir_ / "night1").string() + "'",
  };
  // The complete log is compared, so an extra, missing or misplaced line fails. The subset line
  // appears although no option belongs to it.
  EXPECT_EQ(host_.status, expected);
  EXPECT_TRUE(host_.runs.empty());
  // With every option off no run has to report back, so Start() goes through the whole chain
  // before it returns.
  EXPECT_EQ(dlg.GetStep(), kExpressEndStep);
  EXPECT_FALSE(dlg.IsRunning());
  EXPECT_EQ(dlg.GetStartTitle(), "Start");
  EXPECT_TRUE(host_.toAutoRun.empty()) << "an interactive run does not start the tracker";
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ExpressModeTest, StartWithoutImagesIsRefused) {
  CExpressModeDlg dlg(&host_);
  dlg.Start();
  // The refusal is a message box and comes before the first log line, so the log must still be
  // empty.
  EXPECT_EQ(host_.boxes, std::vector<std::string>{"Please load one or more images to perform Express mode"});
  EXPECT_TRUE(host_.status.empty());
  EXPECT_EQ(dlg.GetStartTitle(), "Start");
}

TEST_F(ExpressModeTest, EachStepSendsItsRunAndWaitsForTheReport) {
  struct Case {
    const char* name;
    // A plain function pointer, which is enough because the lambdas in the table capture nothing.
    void (*set)(SETTINGS_EXPRESS&);
    RecordedMessage run;
    const char* text;
    int step;
  };
  // One option per row, apart from the first. The reduction run takes calibrate as 1 and resize as
  // 2, so both together send 3. The last number is the step at which the chain must wait.
  const Case cases[] = {
      {"calibrate and resize", [](SETTINGS_EXPRESS& s) { s.calibrate = s.resize = true; },
       {MSG_RUN_CALIBRATE_RESIZE, 3}, "Applying reduction...", 1},
      {"calibrate", [](SETTINGS_EXPRESS& s) { s.calibrate = true; }, {MSG_RUN_CALIBRATE_RESIZE, 1},
       "Applying reduction...", 1},
      {"resize", [](SETTINGS_EXPRESS& s) { s.resize = true; }, {MSG_RUN_CALIBRATE_RESIZE, 2}, "Applying reduction...", 1},
      {"debayer", [](SETTINGS_EXPRESS& s) { s.debayer = true; }, {MSG_RUN_DEBAYER, 0}, "Applying debayer...", 2},
      {"plate solve", [](SETTINGS_EXPRESS& s) { s.plateSolve = true; }, {0, 6}, "Performing plate solve...", 6},
      {"align", [](SETTINGS_EXPRESS& s) { s.align = true; }, {MSG_RUN_ALIGN, 0}, "Performing alignment...", 7},
      {"drizzle", [](SETTINGS_EXPRESS& s) { s.drizzle = true; }, {MSG_RUN_DRIZZLE, 0}, "Applying drizzle...", 8},
      {"evaluate", [](SETTINGS_EXPRESS& s) { s.evaluateImages = true; }, {MSG_EVAL_IMAGES_DONE, 2},
       "Performing image evaluation...", 9},
      {"inject", [](SETTINGS_EXPRESS& s) { s.injectTestTargets = true; }, {MSG_RUN_INJECT_TARGETS, 0},
       "Injecting test targets...", 11},
      {"shuffle", [](SETTINGS_EXPRESS& s) { s.shuffleTimestamps = true; }, {MSG_RUN_SHUFFLE, 0},
       "Shuffling image timestamps...", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each case clears the log, the runs and the file list. It has to come before
    // MakeDataset, which fills that list.
    host_ = RecordingExpressHost();
    MakeDataset("night1", 3);
    CExpressModeDlg dlg(&host_);
    c.set(dlg.Settings());
    dlg.Start();
    // An assertion, because the report that follows makes sense only when the chain is waiting for
    // this one run.
    ASSERT_EQ(host_.runs, std::vector<RecordedMessage>{c.run});
    EXPECT_EQ(host_.status.back(), c.text);
    EXPECT_EQ(std::count(host_.status.begin(), host_.status.end(), c.text), 1);
    EXPECT_EQ(dlg.GetStep(), c.step);
    EXPECT_TRUE(dlg.IsRunning());
    EXPECT_EQ(dlg.GetStartTitle(), "Cancel");
    // The run saved nothing new: the chain goes on to its end.
    dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
    // Still one run: the report ends the waiting step, and the remaining steps are switched off
    // and just passed.
    EXPECT_EQ(host_.runs.size(), 1u);
    EXPECT_EQ(dlg.GetStep(), kExpressEndStep);
    // The last line names the output folder, so the finishing text is the one before it.
    EXPECT_EQ(host_.status[host_.status.size() - 2], "Express mode finished");
  }
}

TEST_F(ExpressModeTest, SubsetModesBeginAtStepFiveAndTheAutoRunTakesOver) {
  struct Case {
    // Modes 101 and 201 work on a subset, while mode 1 is the complete chain. They also end
    // differently: 201 closes the program with code 0, the others send the auto-run a message with
    // 1 to start the tracker or 9 to leave it out.
    int mode;
    bool runTracker;
    std::vector<RecordedMessage> toAutoRun;
    std::vector<int> exits;
  };
  const Case cases[] = {
      {101, true, {{MSG_STEP_DONE, 1}}, {}},
      {101, false, {{MSG_STEP_DONE, 9}}, {}},
      {201, true, {}, {0}},
      {1, true, {{MSG_STEP_DONE, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    host_ = RecordingExpressHost();
    host_.autoRunActive = true;
    host_.mode = c.mode;
    host_.runTracker = c.runTracker;
    MakeDataset("subset", 2, true);
    CExpressModeDlg dlg(&host_);
    // Reduction and debayer are switched on in every case, so an empty list of runs shows that the
    // subset modes begin after them and not that nothing was asked for.
    dlg.Settings().calibrate = dlg.Settings().resize = dlg.Settings().debayer = true;
    dlg.RunStep(0);
    if (c.mode == 1) {
      // The reduction and debayer runs report without new images.
      dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
      // Two waiting runs need two reports, one for the reduction and one for the debayer. With
      // just one the chain would still be at step 2.
      dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
    }
    EXPECT_EQ(host_.toAutoRun, c.toAutoRun);
    EXPECT_EQ(host_.exits, c.exits);
    const bool subset = c.mode != 1;
    EXPECT_EQ(Logged("Beginning Express mode..."), !subset);
    EXPECT_TRUE(Logged("Continuing image subset..."));
    EXPECT_TRUE(Logged("Express mode finished"));
    // The tracker text needs both the option and a mode that hands over. Mode 201 has the option
    // set and still must not log it.
    EXPECT_EQ(Logged("Starting tracker..."), c.runTracker && c.mode != 201);
    if (subset) {
      EXPECT_TRUE(host_.runs.empty()) << "reduction and debayer are not run for a subset";
      // Not even the skip text appears, because the earlier steps are left out altogether and not
      // passed one by one.
      EXPECT_FALSE(Logged("Skipping reduction..."));
    } else {
      EXPECT_EQ(host_.runs, (std::vector<RecordedMessage>{{MSG_RUN_CALIBRATE_RESIZE, 3}, {MSG_RUN_DEBAYER, 0}}));
    }
  }
}

TEST_F(ExpressModeTest, ReportsLoadEachOutputFolderAndCleanUpOnlyStepFolders) {
  struct Case {
    const char* name;
    bool cleanup;
    int mode;          // of a command-line auto-run; 0 for an interactive run
    bool startMarked;  // the first folder has the step marker (a subset folder)
    bool linked;       // the aligned folder is reached through a symbolic link
    bool datasetKept, alignedKept;
  };
  // A folder goes when clean-up is on and it carries the step marker. The starting folder is
  // stricter: it goes just in the two subset modes. So the marked dataset stays in mode 1, and the
  // unmarked one stays in mode 101.
  const Case cases[] = {
      {"clean-up off", false, 0, false, false, true, true},
      {"interactive", true, 0, false, false, true, false},
      {"auto-run", true, 1, false, false, true, false},
      {"marked dataset of mode 1 stays", true, 1, true, false, true, false},
      {"subset of mode 101", true, 101, true, false, false, false},
      {"subset of mode 201", true, 201, true, false, false, false},
      {"a folder without marker in mode 101", true, 101, false, false, true, false},
      {"a linked folder", true, 0, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have deleted folders or left a link, so the whole tree is built again.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    host_ = RecordingExpressHost();
    host_.autoRunActive = c.mode != 0;
    host_.mode = c.mode;
    const fs::path dataset = MakeDataset("night1", 3, c.startMarked);
    fs::path aligned = MakeStepFolder("night1_a", 3);
    if (c.linked) {
      // The dialog is given the link and not the real folder, to see whether the clean-up reaches
      // through it.
      fs::create_directory_symlink(aligned, dir_ / "link_a");
      aligned = dir_ / "link_a";
    }
    const fs::path shuffled = MakeStepFolder("night1_a_s", 3);
    CExpressModeDlg dlg(&host_);
    dlg.Settings().align = dlg.Settings().shuffleTimestamps = true;
    dlg.Settings().cleanup = c.cleanup;
    dlg.RunStep(0);
    ASSERT_EQ(host_.runs, (std::vector<RecordedMessage>{{MSG_RUN_ALIGN, 0}}));
    // This load makes the aligned folder the current one, so the dataset is no longer needed and
    // may be removed. The clean-up runs one folder behind the chain.
    ReportFolder(dlg, aligned);
    EXPECT_TRUE(Logged("LoadImages: 3 images identified [OK]"));
    ASSERT_EQ(host_.runs, (std::vector<RecordedMessage>{{MSG_RUN_ALIGN, 0}, {MSG_RUN_SHUFFLE, 0}}));
    EXPECT_EQ(host_.files.front(), (aligned / "f0.fit").string()) << "the next step works on the new folder";
    EXPECT_EQ(dlg.GetCurrentFolder(), aligned.string());
    EXPECT_EQ(fs::exists(dataset), c.datasetKept);
    ReportFolder(dlg, shuffled);
    // Looks at the real folder and not at the link. In the linked case its frames must still be
    // there.
    EXPECT_EQ(fs::exists(dir_ / "night1_a"), c.alignedKept);
    EXPECT_TRUE(fs::exists(shuffled)) << "the last folder holds the result";
    EXPECT_EQ(dlg.GetStep(), kExpressEndStep);
    EXPECT_TRUE(Logged("Output located in '" + shuffled.string() + "'"));
  }
}

TEST_F(ExpressModeTest, OutputFolderFailuresEndTheRun) {
  struct Case {
    const char* name;
    bool emptyFolder, busy;
    const char* text;
  };
  const Case cases[] = {
      {"no files", true, false, "LoadImages: No output images found."},
      {"image list busy", false, true, "ExpressMode: Already adding files...please wait"},
  };
  for (const Case& c : cases) {
    // Each failure runs twice, because it ends differently: an interactive run returns to its idle
    // state, an auto-run also leaves with exit code 1.
    for (const bool autoRun : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (autoRun ? ", auto-run" : ""));
      host_ = RecordingExpressHost();
      host_.autoRunActive = autoRun;
      MakeDataset("night1", 2);
      const fs::path out = c.emptyFolder ? dir_ / "empty" : MakeStepFolder("night1_a", 2);
      // Makes the empty folder for the first case. In the other case the folder exists and the
      // call changes nothing.
      fs::create_directories(out);
      // Set after the dataset is listed, so the refusal concerns the step's output and not the
      // start.
      host_.busy = c.busy;
      CExpressModeDlg dlg(&host_);
      dlg.Settings().align = true;
      dlg.RunStep(0);
      dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 1, MessagePayload::Text(out.string()).Release());
      EXPECT_TRUE(Logged(c.text));
      EXPECT_EQ(host_.notices.back(), "Failed to load from output directory");
      EXPECT_FALSE(dlg.IsRunning()) << "a run that ends leaves the running state";
      EXPECT_EQ(dlg.GetStartTitle(), "Start");
      EXPECT_EQ(host_.exits, autoRun ? std::vector<int>{1} : std::vector<int>{});
    }
  }
}

TEST_F(ExpressModeTest, PlateSolveAndEvaluationFailuresEndTheRun) {
  struct Case {
    const char* name;
    bool solverPrepares, solved, runsStart;
    // How many images are left in the list when the solver reports. With 0 the evaluation finds no
    // first image to check.
    int files;
    const char* notice;
  };
  const Case cases[] = {
      {"solver not prepared", false, true, true, 3, "HandlePlateSolve: PrepareForSolving(...) failed"},
      {"no image left", true, true, true, 0, "HandleStepEvalImages: GetImageFilename(...) [FAILED]"},
      {"no plate solution", true, false, true, 3, "HandleStepEvalImages: First image lacks WCS information [ERROR]"},
  };
  for (const Case& c : cases) {
    for (const bool autoRun : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (autoRun ? ", auto-run" : ""));
      host_ = RecordingExpressHost();
      host_.autoRunActive = autoRun;
      host_.solverPrepares = c.solverPrepares;
      host_.solved = c.solved;
      MakeDataset("night1", 3);
      CExpressModeDlg dlg(&host_);
      // Both options are needed: the first case fails in the solve step, the other two in the
      // evaluation that follows it.
      dlg.Settings().plateSolve = dlg.Settings().evaluateImages = true;
      dlg.RunStep(0);
      // When the solver cannot be prepared the chain has already ended inside RunStep, and there
      // is no run left to report.
      if (c.solverPrepares) {
        // The solver reports without new images; the evaluation step follows.
        host_.files.resize(static_cast<size_t>(c.files));
        dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
      }
      // The whole list is compared, so a failure must give exactly one notice.
      EXPECT_EQ(host_.notices, std::vector<std::string>{c.notice});
      EXPECT_EQ(Logged("Image evaluation aborted."), c.solverPrepares && !autoRun);
      EXPECT_FALSE(dlg.IsRunning());
      EXPECT_EQ(host_.exits, autoRun ? std::vector<int>{1} : std::vector<int>{});
      // The evaluation checks the first image and its plate solution before it asks for the run,
      // so none of the three failures may have sent it.
      EXPECT_EQ(std::count(host_.runs.begin(), host_.runs.end(), RecordedMessage{MSG_EVAL_IMAGES_DONE, 2}), 0);
    }
  }
}

TEST_F(ExpressModeTest, ToleranceCheckGoesOnOrHandsTheAutoRunItsLastStep) {
  struct Case {
    const char* name;
    // Without a value there was no report window to judge the dataset. That is not a failure: the
    // chain goes on and logs nothing about the tolerance.
    std::optional<ExpressEvalVerdict> verdict;
    std::vector<std::string> texts;
    bool continues;
  };
  const Case cases[] = {
      {"within", ExpressEvalVerdict{true, false}, {"[  OK  ] Dataset is within tolerance."}, true},
      {"outside, go on", ExpressEvalVerdict{false, false},
       {"[FAILED] Dataset is outside tolerance.", "Continuing to next step..."}, true},
      {"outside, abort", ExpressEvalVerdict{false, true},
       {"[FAILED] Dataset is outside tolerance.", "Processing aborted due to evaluation result."}, false},
      {"no report window", std::nullopt, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_ = RecordingExpressHost();
    host_.autoRunActive = true;
    host_.verdict = c.verdict;
    MakeDataset("night1", 3);
    CExpressModeDlg dlg(&host_);
    dlg.Settings().evaluateImages = true;
    dlg.RunStep(0);
    ASSERT_EQ(dlg.GetStep(), 9);
    EXPECT_TRUE(dlg.IsEvalPending());
    // Remembers the length of the log, so that the comparison starts with the first line written
    // after the report.
    const size_t before = host_.status.size();
    dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
    // Takes as many lines as the case expects. The texts of the later steps follow them and are
    // not compared here.
    const std::vector<std::string> after(host_.status.begin() + static_cast<long>(before),
                                         host_.status.begin() + static_cast<long>(before + c.texts.size()));
    EXPECT_EQ(after, c.texts);
    EXPECT_FALSE(dlg.IsEvalPending());
    EXPECT_FALSE(dlg.IsRunning());
    EXPECT_TRUE(host_.exits.empty());
    if (c.continues) {
      EXPECT_TRUE(Logged("Express mode finished"));
      EXPECT_EQ(host_.toAutoRun, (std::vector<RecordedMessage>{{MSG_STEP_DONE, 1}}));
    } else {
      EXPECT_FALSE(Logged("Express mode finished"));
      EXPECT_FALSE(Logged("Skipping test target injection..."));
      // The message carries 10 in place of 1, so the auto-run goes to its last step without the
      // tracker. This is no error exit, and the exits above stay empty.
      EXPECT_EQ(host_.toAutoRun, (std::vector<RecordedMessage>{{MSG_STEP_DONE, 10}}));
    }
  }
}

TEST_F(ExpressModeTest, AbortTakesEffectAtTheNextReport) {
  MakeDataset("night1", 3);
  const fs::path aligned = MakeStepFolder("night1_a", 3);
  CExpressModeDlg dlg(&host_);
  // Drizzle comes right after alignment, so a chain that ignored the abort would show a second
  // run.
  dlg.Settings().align = dlg.Settings().drizzle = true;
  dlg.Start();
  ASSERT_EQ(dlg.GetStep(), 7);
  // Counted here because earlier calls may have reset the windows too. The abort must add exactly
  // one.
  const int resetsBefore = host_.resetAlls;
  dlg.RequestAbort();
  EXPECT_TRUE(dlg.IsAbortRequested()) << "the runs' loops poll it";
  EXPECT_TRUE(dlg.IsRunning()) << "nothing happens before the run reports";
  EXPECT_EQ(host_.runAborts, 1) << "the alignment run is asked to stop at its next image";
  EXPECT_EQ(host_.status.back(), "Aborting Express mode... please wait.");
  // The aligned images were written and the report names their folder, but the abort is looked at
  // first and the folder is not loaded.
  dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 1, MessagePayload::Text(aligned.string()).Release());
  EXPECT_EQ(host_.status.back(), "Express mode aborted");
  EXPECT_EQ(host_.resetAlls, resetsBefore + 1);
  EXPECT_FALSE(dlg.IsRunning());
  // The request is cleared with the run. Left standing, it would stop the next start at its first
  // report.
  EXPECT_FALSE(dlg.IsAbortRequested());
  EXPECT_EQ(dlg.GetStartTitle(), "Start");
  EXPECT_EQ(host_.runs, (std::vector<RecordedMessage>{{MSG_RUN_ALIGN, 0}})) << "no drizzle after the abort";
  EXPECT_TRUE(host_.added.empty()) << "the aligned folder is not loaded";
}

// A Cancel while a step's output folder loads ends the chain when the list reports it, before the
// next step's run starts.
TEST_F(ExpressModeTest, AbortWhileAFolderLoadsStopsBeforeTheNextRun) {
  MakeDataset("night1", 3);
  const fs::path aligned = MakeStepFolder("night1_a", 3);
  CExpressModeDlg dlg(&host_);
  dlg.Settings().align = dlg.Settings().drizzle = true;
  dlg.Start();
  dlg.HandleMessage(MSG_LOAD_OUTPUT_DIR, 1, MessagePayload::Text(aligned.string()).Release());
  ASSERT_EQ(host_.added.size(), 1u) << "the aligned folder is being loaded";
  dlg.RequestAbort();
  // The load is complete and would normally start the drizzle run. The request made in the
  // meantime has to be seen at this point, too.
  dlg.HandleMessage(MSG_FILES_ADDED, kExpressFilesAddedCode, 0);
  EXPECT_EQ(host_.status.back(), "Express mode aborted");
  EXPECT_FALSE(dlg.IsRunning());
  EXPECT_EQ(dlg.GetStartTitle(), "Start");
  EXPECT_EQ(host_.runs, (std::vector<RecordedMessage>{{MSG_RUN_ALIGN, 0}})) << "no drizzle after the abort";
}

TEST_F(ExpressModeTest, ARefusedRunEndsTheChain) {
  for (const bool autoRun : {false, true}) {
    host_ = RecordingExpressHost();
    host_.autoRunActive = autoRun;
    // The host turns every run down. No report will ever come, so the chain must end at once and
    // not wait for one.
    host_.runsStart = false;
    MakeDataset("night1", 3);
    CExpressModeDlg dlg(&host_);
    dlg.Settings().align = true;
    dlg.RunStep(0);
    EXPECT_FALSE(dlg.IsRunning());
    EXPECT_EQ(host_.notices.size(), 1u);
    EXPECT_EQ(host_.exits, autoRun ? std::vector<int>{1} : std::vector<int>{});
    // The auto-run gets the exit code but no step message, so the tracker does not start on images
    // that were not aligned.
    EXPECT_TRUE(host_.toAutoRun.empty());
  }
}

TEST_F(ExpressModeTest, FinalFolderIsLoadedWhenTheOutputSettingsAskForIt) {
  MakeDataset("night1", 3);
  // Two frames against three in the dataset, so the 2 in the recorded load below can only come
  // from this folder.
  const fs::path aligned = MakeStepFolder("night1_a", 2);
  host_.loadFinalFolder = true;
  CExpressModeDlg dlg(&host_);
  dlg.Settings().align = true;
  dlg.Start();
  ReportFolder(dlg, aligned);
  // The first load brings the aligned folder in between steps, as in every chain. The second one
  // comes at the end because of the setting and has a code of its own.
  ASSERT_EQ(host_.added.size(), 2u);
  EXPECT_EQ(host_.added[1], (RecordedMessage{kExpressFinalFolderCode, 2}));
  EXPECT_EQ(host_.files.front(), (aligned / "f0.fit").string());
  // The chain has ended although the test sends no report for the second load: nothing waits for
  // it.
  EXPECT_EQ(dlg.GetStep(), kExpressEndStep);
}

TEST_F(ExpressModeTest, SettingsRoundTripThroughTheirFile) {
  // Version word 0x1FFFF, then one byte per step in the record's order.
  const std::string bytes("\xFF\xFF\x01\x00" "\x01\x00\x01\x00\x01\x00\x00\x01\x01\x01\x00\x00\x00", 17);
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before they are loaded.
  std::ofstream(ExpressSettingsPath(), std::ios::binary) << bytes;
  CExpressModeDlg dlg(&host_);
  dlg.LoadSettings();
  const SETTINGS_EXPRESS& s = dlg.Settings();
  // The checks follow the bytes of the record, which are not in the order of the chain: debayer
  // comes before calibrate, and drizzle is the tenth. The pattern mixes set and clear bytes, so
  // two swapped neighbours with different values would show.
  EXPECT_TRUE(s.debayer);
  EXPECT_FALSE(s.calibrate);
  EXPECT_TRUE(s.resize);
  EXPECT_FALSE(s.align);
  EXPECT_TRUE(s.plateSolve);
  EXPECT_FALSE(s.evaluateImages);
  EXPECT_FALSE(s.injectTestTargets);
  EXPECT_TRUE(s.shuffleTimestamps);
  EXPECT_TRUE(s.cleanup);
  EXPECT_TRUE(s.drizzle);
  ASSERT_TRUE(dlg.SaveSettings());
  std::ifstream in(ExpressSettingsPath(), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Also covers the version word and the three zero bytes at the end of the record, which no check
  // above looks at.
  EXPECT_EQ(written, bytes);

  // Another version leaves every step off.
  std::ofstream(ExpressSettingsPath(), std::ios::binary) << std::string("\x00\x00\x02\x00", 4) + bytes.substr(4);
  // The same dialog still has options switched on from the first load. A refused version must
  // clear them, not keep them.
  dlg.LoadSettings();
  EXPECT_FALSE(dlg.Settings().debayer || dlg.Settings().resize || dlg.Settings().cleanup || dlg.Settings().drizzle);
}

}  // namespace
