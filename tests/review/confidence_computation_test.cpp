// The navigator's confidence run on the synthetic image set: workers, progress, cancel, the one
// completion, pruning for unattended runs and the tracker settings read at each start.
#include "review/confidence_computation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "core/wnd.h"
#include "platform/main_thread.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "tracking/track_verify_result.h"

namespace {

using testsupport::MoverSetOptions;
using testsupport::MovingSource;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;
using testsupport::kMoverVx;
using testsupport::kMoverVy;

// Drives a ConfidenceComputation against a recording host and a message receiver instead of the
// navigator. A test saves the worker count, fills the host's track list, calls Start, then runs
// the main-thread loop until the run reports that it has stopped. Progress calls and worker-done
// messages arrive through that loop, so the records are read after it returns. The host's track
// list is shared state: grades are written into it and pruning shortens it. The cancel flag,
// handed over when the progress window opens, is how the host stops a run.
IMG_TRACK TrackAt(double x, double y, double peak, int32_t confidence) {
  IMG_TRACK t{};
  t.x = static_cast<int32_t>(std::lround(x));
  t.y = static_cast<int32_t>(std::lround(y));
  // Rates are the reciprocal of the mover's velocity, and tracks placed on empty sky get the same
  // ones, so position and peak are what set them apart from the mover.
  t.xRateStart = t.xRateEnd = 1 / kMoverVx;
  t.yRateStart = t.yRateEnd = 1 / kMoverVy;
  t.peak = peak;
  t.confidence = confidence;
  return t;
}

// Records what the run asks; can press Cancel when the progress window opens or at a count.
class RecordingHost : public ConfidenceComputationHost {
 public:
  explicit RecordingHost(CImgData* reference) : reference_(reference) {}
  CImgData* GetReferenceImage() override { return reference_; }
  TrackList& GetTrackList() override { return tracks; }
  bool IsTrackFileOnly() override { return trackFileOnly; }
  bool IsNavigatorBusy() override { return busy; }
  int GetTableRowCount() override { return reference_ ? static_cast<int>(tracks.size()) : 0; }
  int GetProcessorCount() override { return processors; }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  // Keeps a share of the run's cancel flag when the window opens. The closing call returns early,
  // so the flag from the opening stays available to the test. With cancelAtOpen the flag is
  // already set before any track has been graded.
  void ShowProgressWindow(bool show, const std::shared_ptr<std::atomic<bool>>& flag) override {
    (show ? opened : closed)++;
    if (!show) return;
    cancel = flag;
    if (cancelAtOpen) cancel->store(true);
  }
  // Must arrive on the main thread although the grading is done by workers. The count starts at 1,
  // so the default cancelAtStarted of -1 never matches. Cancelling here relies on the progress
  // window having been opened first, since that call supplies the flag.
  void UpdateProgress(int started, int total) override {
    EXPECT_TRUE(platform::IsMainThread());
    progress.emplace_back(started, total);
    if (started == cancelAtStarted) cancel->store(true);
  }
  bool IsCmdLineAutoRun() override { return cmdLine; }
  bool IsPluginRun() override { return plugin; }
  ConfidencePruneLimits GetPruneLimits() override { return limits; }
  void RefreshTrackTable() override { ++refreshes; }
  void ResumeWaitingPlugins() override { ++resumes; }
  void PostAutoRunStepDone(int kind, int result) override { autoRunSteps.emplace_back(kind, result); }
  void PostNavigatorStep(int step) override { navigatorSteps.push_back(step); }

  TrackList tracks;  // the reference image's tracks
  bool trackFileOnly = false, busy = false, cancelAtOpen = false, cmdLine = false, plugin = false;
  int processors = 8;
  int cancelAtStarted = -1;
  ConfidencePruneLimits limits;
  std::shared_ptr<std::atomic<bool>> cancel;
  std::vector<std::string> errors;
  std::vector<std::pair<int, int>> progress;
  std::vector<std::pair<int, int>> autoRunSteps;
  std::vector<int> navigatorSteps;
  int opened = 0, closed = 0, refreshes = 0, resumes = 0;

 private:
  CImgData* reference_;
};

// Stands in for the navigator: hands the worker-done messages to the run.
class Receiver : public CWnd {
 public:
  // Counts one message per worker, while completions rises only when OnWorkerDone returns true,
  // which the tests expect once per run. Other codes are ignored, as is anything arriving before
  // the run is attached.
  void HandleMessage(int code, int64_t, int64_t lParam) override {
    if (code != MSG_CONFIDENCE_SLOT_DONE || !computation) return;
    ++messages;
    if (computation->OnWorkerDone(lParam)) ++completions;
  }
  ConfidenceComputation* computation = nullptr;
  int messages = 0, completions = 0;
};

class ConfidenceRun : public ::testing::Test {
 protected:
  // The run needs the receiver's address and the receiver needs the run's, so the second link is
  // made in the body. Marking the main thread here is what lets the check in UpdateProgress hold.
  ConfidenceRun() : set_(MoverSetOptions()), host_(&set_.Reference()), computation_(host_, &receiver_) {
    platform::MarkMainThread();
    receiver_.computation = &computation_;
    set_.MoverPosition(*MoverSetOptions().mover, 0, &moverX_, &moverY_);
  }

  void SetWorkers(int workers) {
    SETTINGS_TRACKER settings{};
    // Starting from the defaults leaves the worker count as the one setting a test changes; 0 asks
    // for the automatic count.
    ResetSettingsTracker(settings);
    settings.gradingThreads = workers;
    ASSERT_TRUE(SaveSettingsTracker(settings));
  }

  // The mover, empty sky and an off-centre copy of the mover, each with a preset confidence.
  void FillTracks(const std::vector<int32_t>& confidences) {
    TrackList& tracks = host_.tracks;
    tracks.clear();
    const double spots[][2] = {{40, 40}, {200, 50}, {60, 200}, {210, 210}, {40, 130}, {180, 150}};
    for (size_t i = 0; i < confidences.size(); ++i) {
      // Track 0 sits on the mover with a peak of about 331.6, against 40 for the rest. Tracks 1 to
      // 6 take the six spots in turn; a track 7 would land on the first spot again.
      IMG_TRACK t = i == 0 ? TrackAt(moverX_, moverY_, 3000 / (2 * M_PI * 1.44), confidences[i])
                           : TrackAt(spots[(i - 1) % 6][0], spots[(i - 1) % 6][1], 40, confidences[i]);
      tracks.push_back(std::make_unique<IMG_TRACK>(t));
    }
  }

  // Runs the loop on the test's own thread, so worker messages and progress are delivered while it
  // waits.
  bool RunToCompletion() {
    return platform::DefaultPlainLoop().RunUntil([&] { return !computation_.IsRunning(); }, 120);
  }

  std::vector<int32_t> Confidences() {
    std::vector<int32_t> out;
    for (const auto& t : host_.tracks) out.push_back(t->confidence);
    return out;
  }

  // Declaration order matters: the scoped data folder comes first, and the run is built after the
  // set, host and receiver it uses. Destruction goes the other way, so the run is gone before any
  // of them.
  testsupport::ScopedAppData appData_;
  SearchTestSet set_;
  RecordingHost host_;
  Receiver receiver_;
  ConfidenceComputation computation_;
  double moverX_ = 0, moverY_ = 0;
};

TEST_F(ConfidenceRun, OneAndFourWorkersGradeEveryTrackOnceAlike) {
  std::vector<std::vector<int32_t>> grades;
  for (int workers : {1, 4}) {
    SetWorkers(workers);  // read afresh by each start
    FillTracks({0, 0, 0, 0, 0, 0, 0});
    // The host serves both passes, so old progress must go or front() would still show the first
    // pass.
    host_.progress.clear();
    ASSERT_TRUE(computation_.Start());
    EXPECT_EQ(computation_.GetWorkerCount(), workers);
    ASSERT_TRUE(RunToCompletion());
    EXPECT_EQ(computation_.GetGradedCount(), 7) << workers;
    EXPECT_EQ(receiver_.messages, workers);
    ASSERT_FALSE(host_.progress.empty());
    EXPECT_EQ(host_.progress.front(), std::make_pair(1, 7)) << workers;
    EXPECT_EQ(host_.progress.back(), std::make_pair(7, 7)) << workers;
    grades.push_back(Confidences());
    // Messages are counted per pass, but completions add up over both, hence the 2 expected below.
    receiver_.messages = 0;
  }
  EXPECT_EQ(receiver_.completions, 2);
  // The grades may not depend on how many workers shared the tracks or in which order they
  // finished.
  EXPECT_EQ(grades[0], grades[1]);
  EXPECT_GE(grades[0][0], kConfidenceMed);
  for (size_t i = 1; i < grades[0].size(); ++i) {
    EXPECT_GE(grades[0][i], kConfidenceNone) << i;
    EXPECT_LE(grades[0][i], kConfidenceLow) << i;
  }
  EXPECT_EQ(host_.opened, 2);
  EXPECT_EQ(host_.closed, 2);
  EXPECT_EQ(host_.navigatorSteps, (std::vector<int>{200, 200}));
  EXPECT_TRUE(host_.autoRunSteps.empty());
  EXPECT_EQ(host_.resumes, 0);
}

// Automatic worker count: half the processors, at most 16; one track leaves the other workers
// nothing, and completion still waits for all of their messages.
TEST_F(ConfidenceRun, AutomaticWorkersAndASingleTrack) {
  SetWorkers(0);
  FillTracks({0});
  host_.processors = 8;
  ASSERT_TRUE(computation_.Start());
  EXPECT_EQ(computation_.GetWorkerCount(), 4);
  ASSERT_TRUE(RunToCompletion());
  // Three of the four workers find no track, yet each still reports; waiting for a single message
  // would end the run early.
  EXPECT_EQ(receiver_.messages, 4);
  EXPECT_EQ(receiver_.completions, 1);
  EXPECT_EQ(computation_.GetGradedCount(), 1);
  EXPECT_EQ(host_.progress, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_GE(Confidences()[0], kConfidenceMed);
}

TEST_F(ConfidenceRun, CancelBeforeTheFirstTrackGradesNothing) {
  SetWorkers(3);
  FillTracks({4, 0, 2, 0});
  host_.cancelAtOpen = true;
  ASSERT_TRUE(computation_.Start());
  ASSERT_TRUE(RunToCompletion());
  EXPECT_EQ(computation_.GetGradedCount(), 0);
  EXPECT_EQ(receiver_.messages, 3);
  EXPECT_EQ(receiver_.completions, 1);
  EXPECT_EQ(Confidences(), (std::vector<int32_t>{4, 0, 2, 0}));  // earlier grades kept
  EXPECT_TRUE(host_.progress.empty());
  EXPECT_EQ(host_.closed, 1);
  EXPECT_EQ(host_.navigatorSteps, (std::vector<int>{200}));
}

// Cancel pressed when track 0 starts: it is finished, the workers waiting for it stop.
TEST_F(ConfidenceRun, CancelWhileTheOthersWaitForTrackZero) {
  SetWorkers(4);
  FillTracks({0, 0, 0, 0, 0, 0});
  host_.cancelAtStarted = 1;
  ASSERT_TRUE(computation_.Start());
  ASSERT_TRUE(RunToCompletion());
  EXPECT_EQ(computation_.GetGradedCount(), 1);
  EXPECT_EQ(receiver_.completions, 1);
  // The total stays at the 6 tracks of the list even though only one was started.
  EXPECT_EQ(host_.progress, (std::vector<std::pair<int, int>>{{1, 6}}));
  const std::vector<int32_t> grades = Confidences();
  EXPECT_NE(grades[0], kConfidenceNotGraded);
  for (size_t i = 1; i < grades.size(); ++i) EXPECT_EQ(grades[i], kConfidenceNotGraded) << i;
}

TEST_F(ConfidenceRun, StartIsRefusedWithTheNotice) {
  struct Case {
    bool trackFileOnly, busy, noTracks;
    const char* error;  // nullptr: refused silently
  } cases[] = {
      {true, false, false, "This action requires access to the FITS images"},
      {false, true, false, "Processing in progress -- please wait or cancel the operation"},
      {false, false, true, nullptr},
  };
  for (const Case& c : cases) {
    // An empty list also gives a table row count of 0, which is the silent refusal.
    FillTracks(c.noTracks ? std::vector<int32_t>{} : std::vector<int32_t>{0, 0});
    host_.trackFileOnly = c.trackFileOnly;
    host_.busy = c.busy;
    host_.errors.clear();
    EXPECT_FALSE(computation_.Start());
    EXPECT_FALSE(computation_.IsRunning());
    EXPECT_EQ(host_.errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
  }
  // Checked after all three cases: a refusal has to come before the progress window is opened.
  EXPECT_EQ(host_.opened, 0);
}

TEST_F(ConfidenceRun, SecondStartWhileRunningIsRefused) {
  SetWorkers(2);
  FillTracks({0, 0, 0});
  ASSERT_TRUE(computation_.Start());
  // The host's busy flag is still false here, so this refusal comes from the run's own state.
  EXPECT_FALSE(computation_.Start());
  EXPECT_EQ(host_.errors, (std::vector<std::string>{"Processing in progress -- please wait or cancel the operation"}));
  ASSERT_TRUE(RunToCompletion());
  EXPECT_EQ(receiver_.completions, 1);
  EXPECT_EQ(host_.opened, 1);
}

// Unattended runs prune after grading and report to the plug-in or the auto-run instead of the
// navigator's chain. Grading is cancelled at once, so the preset confidences decide.
TEST_F(ConfidenceRun, CompletionPrunesAndReportsByRunKind) {
  // Limits of {3, 2} keep 4 and 3: the last 4 qualifies too but comes after two tracks have been
  // kept. With {2, 1} and neither run kind set, the limits are ignored and all seven stay. A
  // maximum of 0 leaves nothing.
  const std::vector<int32_t> preset = {4, 1, 3, 0, 2, 2, 4};
  struct Case {
    bool cmdLine, plugin;
    ConfidencePruneLimits limits;
    std::vector<int32_t> kept;
    int resumes;
    std::vector<std::pair<int, int>> autoRun;
    std::vector<int> steps;
  } cases[] = {
      {false, false, {2, 1}, preset, 0, {}, {200}},
      {true, false, {2, 10}, {4, 3, 2, 2, 4}, 0, {{5, 1}}, {}},
      {true, false, {3, 2}, {4, 3}, 0, {{5, 1}}, {}},
      {false, true, {2, 3}, {4, 3, 2}, 1, {}, {}},
      {false, true, {1, 0}, {}, 1, {}, {}},
  };
  SetWorkers(2);
  for (const Case& c : cases) {
    // Assigning into host_ clears the records and the old cancel flag but keeps the same object,
    // which computation_ was built with.
    host_ = RecordingHost(&set_.Reference());
    FillTracks(preset);
    host_.cmdLine = c.cmdLine;
    host_.plugin = c.plugin;
    host_.limits = c.limits;
    host_.cancelAtOpen = true;
    ASSERT_TRUE(computation_.Start());
    ASSERT_TRUE(RunToCompletion());
    EXPECT_EQ(Confidences(), c.kept) << c.cmdLine << c.plugin << c.limits.minConfidence << c.limits.maxCount;
    EXPECT_EQ(host_.resumes, c.resumes);
    EXPECT_EQ(host_.autoRunSteps, c.autoRun);
    EXPECT_EQ(host_.navigatorSteps, c.steps);
    EXPECT_EQ(host_.refreshes, 1);
  }
}

// Pruning goes by list order, not by best grade: in {1, 3, 1, 3, 4} with limits {3, 2}, tracks 1
// and 3 stay and the higher graded track 4 goes. Each track number is its original index, so the
// survivors can be told apart when their grades are equal.
TEST(PruneGradedTracksTest, KeepsTheFirstTracksAtOrAboveTheMinimum) {
  struct Case {
    std::vector<int32_t> confidences;
    ConfidencePruneLimits limits;
    std::vector<int> keptIds;
  } cases[] = {
      {{2, 1, 4, 0, 3, 2}, {2, 10}, {0, 2, 4, 5}},
      {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {2, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {{1, 3, 1, 3, 4}, {3, 2}, {1, 3}},
      {{0, 0}, {1, 5}, {}},
      {{2, 2}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    TrackList tracks;
    for (size_t i = 0; i < c.confidences.size(); ++i) {
      auto t = std::make_unique<IMG_TRACK>();
      t->trackNumber = static_cast<int32_t>(i);
      t->confidence = c.confidences[i];
      tracks.push_back(std::move(t));
    }
    PruneGradedTracks(tracks, c.limits);
    std::vector<int> ids;
    for (const auto& t : tracks) ids.push_back(t->trackNumber);
    EXPECT_EQ(ids, c.keptIds);
  }
}

// Closing the navigator mid-run cancels it; the workers finish on their own state and nothing
// reaches the host or the receiver afterwards.
TEST(ConfidenceRunLifetimeTest, DestroyingTheRunMidwayCancelsSafely) {
  testsupport::ScopedAppData appData;
  platform::MarkMainThread();
  SearchTestSet set(MoverSetOptions());
  SETTINGS_TRACKER settings{};
  ResetSettingsTracker(settings);
  settings.gradingThreads = 3;
  ASSERT_TRUE(SaveSettingsTracker(settings));
  RecordingHost host(&set.Reference());
  for (int i = 0; i < 9; ++i) host.tracks.push_back(std::make_unique<IMG_TRACK>(TrackAt(40 + 20 * i, 60, 40, 0)));
  std::shared_ptr<std::atomic<bool>> cancel;
  {
    auto receiver = std::make_unique<Receiver>();
    auto computation = std::make_unique<ConfidenceComputation>(host, receiver.get());
    receiver->computation = computation.get();
    ASSERT_TRUE(computation->Start());
    // The test takes its own share of the flag and drops the host's, so that any other share left
    // after the run is destroyed belongs to a worker. A use count of 1 then means the last worker
    // has finished.
    cancel = host.cancel;
    host.cancel.reset();
    computation.reset();
    receiver.reset();
  }
  EXPECT_TRUE(cancel->load());
  const size_t reports = host.progress.size();
  // Each worker holds the run (and so the flag) until it has finished.
  EXPECT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return cancel.use_count() == 1; }, 120));
  // Delivers whatever the workers queued before they ended; without this a late report would sit
  // unseen and the checks below would pass for nothing.
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_EQ(host.progress.size(), reports);
  // Destroying the run sets the cancel flag but does not go through the normal completion, so
  // neither the window's closing nor the navigator step is recorded.
  EXPECT_EQ(host.closed, 0);
  EXPECT_TRUE(host.navigatorSteps.empty());
}

}  // namespace
