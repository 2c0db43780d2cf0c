/*
 * Tests the controller's start-up, from application load through its two timers to the
 * command-line parsers and the dispatcher, and then the logic of the main progress window. The
 * window layer is a fake host that logs each request, so no timer fires by itself and a test calls
 * each step by hand in the order the program would. Start sets the process arguments, builds a
 * controller from them and connects the recording view. The offer on the command-line timer goes
 * to the parsers first, and a command line that none of them takes goes to the dispatcher. Its
 * outcome decides whether the program keeps running or quits with a failure status.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/message_box.h"
#include "controller/progress_main_dlg.h"
#include "controller/progress_main_view.h"
#include "platform/main_thread.h"
#include "support/fake_window_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// The main progress window's controls, recorded.
class RecordingProgressView : public ProgressMainView {
 public:
  void SetStatusLine(const std::string& text) override { status = text; }
  std::string StatusLine() const override { return status; }
  void SetBarRange(int minimum, int maximum) override {
    min = minimum;
    max = maximum;
  }
  void SetBarValue(int v) override { value = v; }
  // The getters hand back what the setters stored, so progress logic that reads its own controls
  // works as it would with a real window.
  int BarValue() const override { return value; }
  int BarMaximum() const override { return max; }
  void SetCancelEnabled(bool enabled) override { cancel = enabled; }
  void SetPauseEnabled(bool enabled) override { pause = enabled; }
  void SetObservatoryLabel(const std::string& text) override { observatory = text; }

  std::string status;
  std::string observatory;
  // These start values differ from what the progress logic sets: a range begins at 0 and a reset
  // leaves the value at 0 and both buttons disabled. A call that never reached the view is
  // therefore visible.
  int min = -1, max = -1, value = -1;
  bool cancel = true, pause = true;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // Runs whatever an earlier test left queued, so that it cannot act on this test's controller.
    platform::DefaultPlainLoop().ProcessPending();
  }
  void TearDown() override {
    core_.reset();
    // The arguments belong to the whole process and would otherwise be seen by the next test.
    SetProcessArguments(std::vector<std::string>{});
  }
  // A controller started with these arguments, its window layer the recording stand-in, whose
  // main progress window gets `progress_` as its logic.
  CAppCore& Start(std::vector<std::string> args) {
    // The arguments must be in place before the controller is built, because its constructor
    // copies them.
    SetProcessArguments(std::move(args));
    core_ = std::make_unique<CAppCore>();
    core_->SetWindowHost(&host_);
    progress_.SetView(&view_);
    // When the controller shows the window of this name, the host gives it progress_ as the
    // window's logic, and GetProgressMainDlg returns that from then on.
    host_.logicRefFor["WndProgressMain"] = WindowLogicRef::Of(&progress_);
    return *core_;
  }

  testsupport::ScopedAppData appData_;
  testsupport::FakeWindowHost host_;
  RecordingProgressView view_;
  CProgressMainDlg progress_;
  // Declared last and reset in TearDown, so the controller goes before the host, view and progress
  // logic it has been given.
  std::unique_ptr<CAppCore> core_;
};

TEST_F(StartupTest, StepsRunInOrderFromApplicationLoadToTheParsers) {
  CAppCore& core = Start({"norvex"});
  std::vector<std::string> parsersAsked;
  // The parsers are registered as track file, auto-run, worker node but expected to be asked as
  // auto-run, worker node, track file, so the order is the controller's own and not that of
  // registration. All of them decline, which lets the offer run to its end.
  core.SetCmdLineParser(CmdLineParser::kTrackFile, [&] {
    parsersAsked.push_back("track file");
    return false;
  });
  core.SetCmdLineParser(CmdLineParser::kAutoRun, [&] {
    parsersAsked.push_back("auto-run");
    return false;
  });
  core.SetCmdLineParser(CmdLineParser::kWorkerNode, [&] {
    parsersAsked.push_back("worker node");
    return false;
  });

  core.OnAppLoaded();
  EXPECT_EQ(host_.log, (std::vector<std::string>{"continueProgram"}))
      << "application load ends by arming the first timer, and nothing is shown before it fires";
  EXPECT_EQ(core.GetProgressMainDlg(), nullptr);

  // The log is emptied between steps, so each comparison covers exactly what one step asked of the
  // host.
  host_.log.clear();
  core.OnStartTimer();
  EXPECT_EQ(host_.log, (std::vector<std::string>{"show WndProgressMain 1", "front WndProgressMain", "cmdLineTimer 0.1"}));
  EXPECT_EQ(core.GetProgressMainDlg(), &progress_);
  EXPECT_EQ(view_.status, "Ready");
  EXPECT_TRUE(parsersAsked.empty()) << "the command line waits for its own timer";

  host_.log.clear();
  core.OnCmdLineTimer();
  EXPECT_EQ(parsersAsked, (std::vector<std::string>{"auto-run", "worker node", "track file"}));
  EXPECT_TRUE(host_.log.empty()) << "without a mode the program keeps running";
}

TEST_F(StartupTest, AParserThatTakesTheCommandLineEndsTheOffer) {
  CAppCore& core = Start({"norvex", "2", "0", "4500", "0"});
  int trackFileAsked = 0;
  // The worker node comes before the track file in the order of asking, so accepting here must
  // keep the track-file parser from being asked. The dispatcher must be skipped too: it would
  // refuse mode 2 with an alert.
  core.SetCmdLineParser(CmdLineParser::kWorkerNode, [] { return true; });
  // The comma expression counts the call and then declines.
  core.SetCmdLineParser(CmdLineParser::kTrackFile, [&] { return ++trackFileAsked, false; });
  testsupport::RecordingMessageBox alerts;
  core.OnCmdLineTimer();
  EXPECT_EQ(trackFileAsked, 0);
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_TRUE(host_.log.empty());
}

TEST_F(StartupTest, ShowingTheProgressWindowAgainKeepsIt) {
  CAppCore& core = Start({"norvex"});
  core.ShowProgressMain(true);
  core.ShowProgressMain(false);
  // The second call finds the window already there, so it adds only the "out" entry and no second
  // "show".
  EXPECT_EQ(host_.log, (std::vector<std::string>{"show WndProgressMain 1", "front WndProgressMain", "out WndProgressMain"}));
}

TEST_F(StartupTest, DispatcherSendsEachModeToItsHandlerOrRefusesIt) {
  struct Case {
    std::vector<std::string> args;
    int handled;            // mode whose handler ran; 0 none
    const char* caption;    // alert caption; null: no alert
    const char* text;
    CAppCore::CmdLineOutcome outcome;
  };
  using O = CAppCore::CmdLineOutcome;
  // The align mode takes nine or ten arguments, counted with the program name and the mode. The
  // variants below are made from this shorter form.
  const std::string nine[] = {"norvex", "9", "1", "0", "0", "0", "0", "in", "out"};
  std::vector<std::string> align(std::begin(nine), std::end(nine));
  std::vector<std::string> alignWide = align;
  // Position 7 is where "in" stands, so the extra number goes after the other numbers and "in" and
  // "out" stay last. That gives ten arguments, and the one added below makes eleven.
  alignWide.insert(alignWide.begin() + 7, "0");
  std::vector<std::string> alignTooMany = alignWide;
  alignTooMany.push_back("i");
  // A number argument that is no number is refused before the handler, without an alert.
  std::vector<std::string> alignLetters = align;
  // Position 2 is the first argument after the mode, so the count stays right and only the number
  // check can refuse it.
  alignLetters[2] = "a";
  // The counts in the refusal texts include the program name and the mode, so "norvex 3" is
  // reported as 2 supplied where 3 are expected. A wrong count raises an alert; a right count with
  // letters in place of numbers fails silently.
  const Case cases[] = {
      {{"norvex"}, 0, nullptr, nullptr, O::kNoMode},
      {{"norvex", "3", "/data/a.fits"}, 3, nullptr, nullptr, O::kStarted},
      {{"norvex", "3", "/data/a.fits", "extra"}, 0, "HandleCmdLine_ImgPreview",
       "Error: Expected [3] arguments; [4] were supplied.", O::kFailed},
      {{"norvex", "3"}, 0, "HandleCmdLine_ImgPreview", "Error: Expected [3] arguments; [2] were supplied.",
       O::kFailed},
      {{"norvex", "15", "a", "b", "c", "d"}, 15, nullptr, nullptr, O::kStarted},
      {{"norvex", "18", "a", "b"}, 18, nullptr, nullptr, O::kStarted},
      {{"norvex", "18", "a"}, 0, "HandleCmdLine_ImgKnownObj", "Error: Expected [4] arguments; [3] were supplied.",
       O::kFailed},
      {align, 9, nullptr, nullptr, O::kStarted},
      {alignWide, 9, nullptr, nullptr, O::kStarted},
      {alignLetters, 0, nullptr, nullptr, O::kFailed},
      {alignTooMany, 0, "HandleCmdLine_Align", "Error: Expected either [9] or [10] arguments; [11] were supplied.",
       O::kFailed},
      {{"norvex", "\"18\"", "a", "b"}, 18, nullptr, nullptr, O::kStarted},  // quoted by a script
      {{"norvex", "12", "0", "1", "1", "2", "e", "f"}, 12, nullptr, nullptr, O::kStarted},
      {{"norvex", "12", "a", "b", "c", "d", "e", "f"}, 0, nullptr, nullptr, O::kFailed},
      {{"norvex", "12", "a", "b", "c", "d", "e"}, 0, "HandleCmdLineDebayer",
       "Error: Expected [8] arguments; [7] were supplied.", O::kFailed},
      // Mode 2 belongs to the worker-node parser, which takes it up before the dispatcher; one that
      // reaches the dispatcher was declined.
      {{"norvex", "2", "0", "4500", "0"}, 0, "WorkerNodeServer", "Error: Mode [2] could not be started.",
       O::kFailed},
      // Unused modes and arguments that are not whole numbers start the program as without a mode.
      {{"norvex", "11", "a"}, 0, nullptr, nullptr, O::kNoMode},
      {{"norvex", "13"}, 0, nullptr, nullptr, O::kNoMode},
      {{"norvex", "3c273.fits"}, 0, nullptr, nullptr, O::kNoMode},
      {{"norvex", "/data/a.fits", "/data/b.fits"}, 0, nullptr, nullptr, O::kNoMode},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    // Each case gets a new controller, since the arguments are read only at construction, and so
    // the handlers have to be registered again as well.
    CAppCore& core = Start(c.args);
    int handled = 0;
    for (int mode : {3, 9, 12, 15, 18}) {
      // Records which mode was handled and reports success, so handled stays 0 unless a handler
      // really ran.
      core.SetCmdLineHandler(mode, [&handled, mode] { return handled = mode, true; });
    }
    testsupport::RecordingMessageBox alerts;
    EXPECT_EQ(core.DispatchCmdLine(), c.outcome);
    EXPECT_EQ(handled, c.handled);
    // Cases without a caption must raise no alert, and there is then nothing further to compare.
    if (!c.caption) {
      EXPECT_EQ(alerts.Count(), 0u);
      continue;
    }
    ASSERT_EQ(alerts.Count(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].request.caption, c.caption);
    EXPECT_EQ(alerts.Alerts()[0].request.text, c.text);
    EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  }
}

TEST_F(StartupTest, AFailedCommandLineJobEndsTheProgramWithAFailureStatus) {
  struct Case {
    std::vector<std::string> args;
    bool handlerSucceeds;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {{"norvex", "18", "a"}, true, {"quit 1"}},        // wrong count
      {{"norvex", "18", "a", "b"}, false, {"quit 1"}},  // the handler could not start its job
      {{"norvex", "18", "a", "b"}, true, {}},           // the job runs and ends the program itself
      {{"norvex", "11"}, true, {}},
  };
  for (const Case& c : cases) {
    CAppCore& core = Start(c.args);
    // The host outlives the controllers of the single cases, so its log is emptied for each.
    host_.log.clear();
    core.SetCmdLineHandler(18, [&c] { return c.handlerSucceeds; });
    // The wrong count in the first case raises an alert, which this recorder takes in place of a
    // real message box.
    testsupport::RecordingMessageBox alerts;
    core.OnCmdLineTimer();
    EXPECT_EQ(host_.log, c.log) << c.args[1] << " " << c.args.size();
  }
  EXPECT_EQ(kCmdLineFailureStatus, 1);
}

TEST_F(StartupTest, ProgressLogicDrivesItsControls) {
  Start({"norvex"});
  // The first argument is the starting value and not the minimum: the bar runs from 0 to 40,
  // stands at 5, and one step takes it to 6.
  progress_.SetRange(5, 40);
  EXPECT_EQ(view_.min, 0);
  EXPECT_EQ(view_.max, 40);
  progress_.Step();
  EXPECT_EQ(progress_.GetValue(), 6);

  struct Case {
    const char* status;
    int value;
    int percent;
  };
  // The percentage counts only while the status is a tracking one. With the maximum at 40, 20
  // gives 50, and 39 gives 97.5, cut to 97; the same 20 under a loading text gives 0.
  const Case cases[] = {
      {"Tracking... job 3", 20, 50},
      {"Tracking...", 39, 97},  // truncated
      {"Loading images...", 20, 0},
  };
  for (const Case& c : cases) {
    progress_.SetStatusText(c.status);
    progress_.SetValue(c.value);
    EXPECT_EQ(progress_.GetTrackingPercent(), c.percent) << c.status;
  }
  // The index counts from zero, so 0 of 12 is shown as 1/12.
  progress_.SetStatusCount(0, 12, "Loading images...");
  EXPECT_EQ(view_.status, "Loading images... (1/12)");

  // Both buttons are switched on first, so that finding them off afterwards is the work of Reset.
  progress_.EnableCancel(true);
  progress_.EnablePause(true);
  progress_.Reset();
  EXPECT_FALSE(view_.cancel);
  EXPECT_FALSE(view_.pause);
  EXPECT_EQ(view_.value, 0);
  EXPECT_EQ(view_.status, "Ready");
  progress_.UpdateObservatory();
  EXPECT_EQ(view_.observatory, "[none]") << "no profile stored in a fresh application-data folder";
}

}  // namespace
