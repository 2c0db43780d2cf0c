/*
 * Runs the window operations of CAppCore against a fake host that logs each request as text such
 * as "show WndPlotSat 1", so the tests compare whole logs instead of opening real windows. The
 * fixture builds a new core for each test and attaches its own host. Some tests swap in a local
 * host, or none, through SetWindowHost. The later tests cover the error alert for a window without
 * logic, modal runs started from a worker thread, and process exit.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "controller/app_core.h"
#include "controller/viewer/viewer_host.h"
#include "core/command_line_args.h"
#include "platform/main_thread.h"
#include "support/fake_window_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::FakeWindowHost;
using testsupport::ProbeDlg;
using Log = std::vector<std::string>;

class AppCoreWindowOpsTest : public ::testing::Test {
 protected:
  // The thread is marked as main and leftover loop work is drained before the core exists, so
  // nothing queued by an earlier test runs against the new core.
  void SetUp() override {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments({"norvex"});
    core_ = std::make_unique<CAppCore>();
    core_->SetWindowHost(&host_);
  }
  // The core goes first, then the loop is drained, so work queued up to and during its destruction
  // runs here and does not leak into the next test.
  void TearDown() override {
    core_.reset();
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments(std::vector<std::string>{});
  }
  // Members are destroyed in reverse order, so the host and the app data outlive the core, which
  // holds a plain pointer to the host.
  testsupport::ScopedAppData appData_;
  FakeWindowHost host_;
  std::unique_ptr<CAppCore> core_;
};

TEST_F(AppCoreWindowOpsTest, OperationsReachTheirWindowsByName) {
  struct Case {
    std::function<void(CAppCore&)> call;
    Log expected;
  };
  const Case cases[] = {
      {[](CAppCore& c) { c.ShowCatalogWindow("WndPlotSat", true); }, {"show WndPlotSat 1"}},
      {[](CAppCore& c) { c.ShowCatalogWindow("WndImgStats", false); }, {"show WndImgStats 0"}},
      {[](CAppCore& c) { c.ShowDlgImgViewer(); }, {"show WndImgViewer 1"}},
      {[](CAppCore& c) { c.ShowWndBlinkStacks(); }, {"show WndBlinkStacks 1"}},
      {[](CAppCore& c) { c.ShowWndDisplayStretch(false); }, {"show WndDisplayStretch 0"}},
      {[](CAppCore& c) { c.ShowWndProgressComputeConfidence(true); }, {"show WndProgressComputeConfidence 1"}},
      {[](CAppCore& c) { c.ShowProgressVizier(true); }, {"show WndProgressVizier 1"}},
      {[](CAppCore& c) { c.OnActionEvaluateImages(); }, {"show WndEvalImages 1"}},
      {[](CAppCore& c) { c.OnActionBatchMode(); }, {"show WndBatchMode 1"}},
      {[](CAppCore& c) { c.OnNetworkManageWorkerNodesForCluster(); }, {"show WndManageWorkerNodes 1"}},
      {[](CAppCore& c) { c.OnNetworkManageWorkerNodesForThisMachine(); }, {"show WndConfigLocal 1"}},
  };
  for (const Case& c : cases) {
    // The cases share host_, so its log must be emptied for the exact comparison to see only this
    // call.
    host_.log.clear();
    c.call(*core_);
    // The first expected entry labels a failure, so each case needs a non-empty expected log.
    EXPECT_EQ(host_.log, c.expected) << c.expected.front();
  }
}

TEST_F(AppCoreWindowOpsTest, GetGivesTheLogicOnlyWhileTheWindowIsOpenAndOnlyAsItsOwnClass) {
  ProbeDlg probe;
  // The logic is registered before the window opens, so the null results below come from the
  // closed window and not from a missing logic object.
  host_.logicFor["WndPlotSat"] = &probe;
  EXPECT_EQ(core_->WindowLogic<ProbeDlg>("WndPlotSat"), nullptr);
  EXPECT_EQ(core_->WindowLogic<CProgressGenericDlg>("WndPlotSat"), nullptr);

  core_->ShowCatalogWindow("WndPlotSat", true);
  EXPECT_EQ(core_->WindowLogic<ProbeDlg>("WndPlotSat"), &probe);
  EXPECT_EQ(core_->WindowLogicWnd("WndPlotSat"), &probe);
  // The open window's logic is not a CProgressGenericDlg, so the typed get does not hand it out.
  EXPECT_EQ(core_->WindowLogic<CProgressGenericDlg>("WndPlotSat"), nullptr);

  // The probe is still registered with the host; closing the window alone must make the lookup
  // return null.
  core_->ShowCatalogWindow("WndPlotSat", false);
  EXPECT_EQ(core_->WindowLogic<ProbeDlg>("WndPlotSat"), nullptr);

  // With the host detached, the show request must be harmless and leave nothing to find.
  core_->SetWindowHost(nullptr);
  core_->ShowCatalogWindow("WndPlotSat", true);
  EXPECT_EQ(core_->FindWindow("WndPlotSat"), nullptr) << "without a host no window exists";
}

TEST_F(AppCoreWindowOpsTest, CompositeShowsCheckWhatIsOpenFirst) {
  ProbeDlg listLogic;
  ProbeDlg existingLogic;
  struct Case {
    const char* what;
    // Windows opened on the host before the call. They decide the branch: with WndObservations
    // open, ShowObservations(false) logs a close, a create and then "out", while
    // ShowCompStarsActive(true) on an open window logs only "front".
    std::vector<const char*> openBefore;
    std::function<void(CAppCore&)> call;
    Log expected;
  };
  const Case cases[] = {
      {"observations re-created and hidden",
       {"WndObservations"},
       [](CAppCore& c) { c.ShowObservations(false); },
       {"show WndObservations 0", "show WndObservations 1", "out WndObservations"}},
      {"observations created at the front",
       {},
       [](CAppCore& c) { c.ShowObservations(true); },
       {"show WndObservations 1", "front WndObservations"}},
      {"open comparison stars only come forward",
       {"WndCompStarsActive"},
       [](CAppCore& c) { c.ShowCompStarsActive(true); },
       {"front WndCompStarsActive"}},
      {"missing comparison stars are created",
       {},
       [](CAppCore& c) { c.ShowCompStarsActive(true); },
       {"show WndCompStarsActive 1"}},
      {"comparison stars closed",
       {"WndCompStarsActive"},
       [](CAppCore& c) { c.ShowCompStarsActive(false); },
       {"show WndCompStarsActive 0"}},
      {"existing observations created hidden",
       {},
       [](CAppCore& c) { c.ShowExistingObservations(false); },
       {"show WndExistingObservations 1", "out WndExistingObservations"}},
      {"open existing observations hidden through their logic",
       {"WndExistingObservations"},
       [](CAppCore& c) { c.ShowExistingObservations(false); },
       {"out WndExistingObservations"}},
      {"open photometry only comes forward",
       {"WndPhotometry"},
       [](CAppCore& c) { c.ShowWndPhotometry(true); },
       {"front WndPhotometry"}},
      {"photometry closed",
       {"WndPhotometry"},
       [](CAppCore& c) { c.ShowWndPhotometry(false); },
       {"show WndPhotometry 0"}},
      {"statistics report kept hidden",
       {},
       [](CAppCore& c) { c.ShowImgStatsReport(true, false); },
       {"show WndImgStatsReport 1", "out WndImgStatsReport"}},
      {"statistics report shown",
       {},
       [](CAppCore& c) { c.ShowImgStatsReport(true, true); },
       {"show WndImgStatsReport 1"}},
      {"ADES list created", {}, [](CAppCore& c) { c.ShowObsListADES(); }, {"show WndObsListADES 1"}},
      {"open ADES list brought forward by its logic",
       {"WndObsListADES"},
       [](CAppCore& c) { c.ShowObsListADES(); },
       {"front WndObsListADES"}},
      {"monitor queue", {}, [](CAppCore& c) { c.ShowCatalogWindow("WndMonitorQueue", true); }, {"show WndMonitorQueue 1"}},
  };
  for (const Case& c : cases) {
    // A new host per case starts with no windows open and an empty log. Open must not log anything
    // itself, because the expected logs hold only what the call requests.
    FakeWindowHost host;
    host.logicFor["WndObsListADES"] = &listLogic;
    host.logicFor["WndExistingObservations"] = &existingLogic;
    for (const char* name : c.openBefore) host.Open(name);
    core_->SetWindowHost(&host);
    c.call(*core_);
    EXPECT_EQ(host.log, c.expected) << c.what;
    // The core must point back at the fixture's host before the local one goes out of scope.
    core_->SetWindowHost(&host_);
  }
}

// The controller and the viewer's host (its "View Object Profile") open the profile window
// the same way: one error alert when it has no logic, else it comes forward.
TEST_F(AppCoreWindowOpsTest, ObjectProfileWithoutLogicIsAnErrorAndWithLogicComesForward) {
  // Built without a reference to core_, yet its request must arrive at the host set on core_.
  AppCoreViewerHost viewerHost;
  struct Case {
    const char* what;
    std::function<bool()> open;  // true when the caller learns that the window is there
    // False for the controller, whose lambda returns a constant true; checking that value for
    // failure would be meaningless.
    bool reportsResult;
  };
  const Case cases[] = {
      {"controller", [&] {
         core_->ShowObjectProfile();
         return true;
       }, false},
      {"viewer host", [&] { return viewerHost.ShowObjectProfileWindow(); }, true},
  };
  for (const Case& c : cases) {
    FakeWindowHost host;
    core_->SetWindowHost(&host);
    testsupport::RecordingMessageBox box;
    const bool opened = c.open();
    if (c.reportsResult) EXPECT_FALSE(opened) << c.what;
    EXPECT_EQ(host.log, (Log{"show WndObjectProfile 1"})) << c.what;
    // An assertion, not an expectation, because the next lines index the first alert.
    ASSERT_EQ(box.Count(), 1u) << c.what;
    EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
    EXPECT_EQ(box.Alerts()[0].request.text, "Unable to instantiate Object Profile window");
    EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kCritical);

    ProbeDlg profile;
    host.logicFor["WndObjectProfile"] = &profile;
    // Opening the window directly on the host gives it logic; clearing the log afterwards leaves
    // only what the second open requests. The alert count must then stay at 1.
    host.ShowCatalogWindow("WndObjectProfile", true);
    host.log.clear();
    EXPECT_TRUE(c.open()) << c.what;
    EXPECT_EQ(host.log, (Log{"front WndObjectProfile"})) << c.what;
    EXPECT_EQ(box.Count(), 1u) << c.what;
    core_->SetWindowHost(&host_);
  }
}

TEST_F(AppCoreWindowOpsTest, ModalRunFromAWorkerWaitsForTheMainThread) {
  std::atomic<bool> returned{false};
  // 0 means the prepare callback never ran, 1 that it ran on the main thread, -1 that it ran on
  // another.
  std::atomic<int> preparedOnMain{0};
  // A plain bool is enough, since the test reads it only after join; returned is atomic because
  // the main thread polls it while the worker runs.
  bool confirmed = false;
  std::thread worker([&] {
    confirmed = core_->RunModalWindow(
        "WndCustomObject", [&](WindowControllerLink&) { preparedOnMain = platform::IsMainThread() ? 1 : -1; }, nullptr);
    returned = true;
  });
  // The worker is blocked until the main loop has run the dialog.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned.load());
  // Running the loop here lets the worker's request proceed; the 10 second limit keeps a stuck
  // request from hanging the test.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return returned.load(); }, 10.0));
  worker.join();
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(preparedOnMain.load(), 1);
  EXPECT_TRUE(host_.modalRanOnMainThread);

  host_.modalResponse = 0;
  int collected = 0;
  // Called on the main thread, so it returns without the test pumping the loop. A null prepare
  // callback is accepted.
  EXPECT_FALSE(core_->RunModalWindow("WndCustomObject", nullptr, [&](WindowControllerLink&) { ++collected; }));
  EXPECT_EQ(collected, 1) << "values are read back after Cancel as well";

  core_->SetWindowHost(nullptr);
  // Without a host the run reports false and skips the collect callback, so the count stays at 1.
  EXPECT_FALSE(core_->RunModalWindow("WndCustomObject", nullptr, [&](WindowControllerLink&) { ++collected; }));
  EXPECT_EQ(collected, 1);
}

TEST(AppCoreExit, EndsTheProcessWithStatusZero) {
  // The exit happens in a child process, so the test runner survives it.
  EXPECT_EXIT(CAppCore::ExitProgram(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
