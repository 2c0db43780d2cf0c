// The tracker table against a recording host that stands in for the controller: the option keys
// in the shared run options, the refusals of keys of the wrong kind, the waits (ended by the
// operation, by its failure, by the time limit of a controller that never answers), the refusal
// of a second waiting step, and the texts of every step's two outcomes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "plugin/images_table_fixture.h"
#include "plugin/plugin_tracker_host.h"
#include "tracking/tracker_run_options.h"

namespace plugintest {
namespace {

// Each operation records its name and the waiting flag it saw, answers `result` and, when the
// test set `onStart`, calls it (on the step's worker) as the controller's end of the operation.
class RecordingTrackerHost : public PluginTrackerHost {
 public:
  RecordingTrackerHost() { InitTrackerRunOptions(options); }

  TrackerRunOptions& RunOptions() override { return options; }
  int GetNumTracksSynthetic() override { return syntheticTracks; }
  int GetNumTracksFast() override { return fastTracks; }
  bool StartTracker() override { return Record("tracker"); }
  bool StartConfidence() override { return Record("confidence"); }
  bool StartKnownObjects() override {
    matchTypeSeen = options.matchTypeFast;
    return Record("known_objects");
  }
  bool CreateObservations() override { return Record("create_obs"); }
  bool PrepareVerify() override { return Record("verify"); }
  bool SaveTracks() override { return Record("save_tracks"); }
  bool SaveZeroMotion() override { return Record("save_zero_motion"); }
  bool Finish() override { return Record("finish"); }
  double WaitLimitSeconds() override { return waitLimit; }

  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex);
    return calls;
  }
  std::vector<bool> WaitingSeen() {
    std::lock_guard lock(mutex);
    return waitingSeen;
  }

  TrackerRunOptions options{};
  std::atomic<bool> result{true};
  std::function<void()> onStart;
  double waitLimit = 20;
  int syntheticTracks = 0;
  int fastTracks = 0;
  std::atomic<int> matchTypeSeen{-1};

 private:
  bool Record(const char* name) {
    {
      std::lock_guard lock(mutex);
      calls.push_back(name);
      waitingSeen.push_back(options.pluginWaiting);
    }
    const bool ok = result;
    if (ok && onStart) onStart();
    return ok;
  }
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<bool> waitingSeen;
};

class TrackerTableTest : public ImagesTableTest {
 protected:
  void SetUp() override {
    ImagesTableTest::SetUp();
    runtime_ = std::make_unique<PluginLua>(nullptr, &tracker_);
  }
  // The controller ends every operation it started.
  void AnswerEveryOperation() {
    tracker_.onStart = [this] { runtime_->Signal(); };
  }
  // Runs the call with a callback that stores its two values in ok and text, and waits for it.
  void Step(const std::string& call) {
    ASSERT_TRUE(Run("ok, text = nil, nil local function cb(a, b) ok, text = a, b end\n" + call))
        << (StatusTexts().empty() ? "" : StatusTexts().back());
    ASSERT_TRUE(WaitUntil("text ~= nil")) << call;
  }
  std::string Outcome() { return Eval("ok") + "|" + Eval("text"); }

  RecordingTrackerHost tracker_;
};

TEST_F(TrackerTableTest, ElevenFunctionsAreRegisteredAfterTheSubmissionFunctionsInTheirOrder) {
  std::vector<std::string> names;
  for (const PluginApiDocRecord& doc : runtime_->DocRecords()) {
    if (doc.table == "tracker") names.push_back(doc.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"synthetic", "fast", "get_num_tracks_synthetic", "get_num_tracks_fast",
                                             "perform_step_verify", "perform_step_confidence",
                                             "perform_step_known_objects", "perform_step_create_obs",
                                             "perform_step_save_tracks", "perform_step_save_zero_motion",
                                             "perform_step_finish"}));
  ASSERT_FALSE(runtime_->DocRecords().empty());
  EXPECT_EQ(runtime_->DocRecords().back().name, "perform_step_finish");
}

TEST_F(TrackerTableTest, SyntheticWithoutOptionsRunsWithEveryDefault) {
  AnswerEveryOperation();
  // What an earlier step left is reset.
  tracker_.options.sensitivityLevel = 90;
  tracker_.options.cropSearch = false;
  tracker_.options.syntheticRun = false;
  Step("host.tracker.synthetic(cb)");
  EXPECT_EQ(Outcome(), "true|Tracker completed.");
  const TrackerRunOptions& o = tracker_.options;
  EXPECT_EQ(o.sensitivityLevel, 50);
  EXPECT_EQ(o.granularityPct, 80);
  EXPECT_TRUE(o.cropSearch);
  EXPECT_EQ(o.cropAmount, 30);
  EXPECT_FALSE(o.limitSpeed);
  EXPECT_FALSE(o.limitPA);
  EXPECT_TRUE(o.syntheticRun);
  EXPECT_EQ(tracker_.Calls(), std::vector<std::string>{"tracker"});
  // The flag is set while the run's operation runs and cleared after.
  EXPECT_EQ(tracker_.WaitingSeen(), std::vector<bool>{true});
  EXPECT_FALSE(o.pluginWaiting);
}

TEST_F(TrackerTableTest, EverySyntheticKeyLandsInItsField) {
  AnswerEveryOperation();
  Step(R"lua(host.tracker.synthetic(cb, {Sensitivity_Level = 70, MinImageShiftInPixels = 0.75,
       AutoTimeoutInMinutes = 12.5, MinMovementInPixels = 7.25, MaxObjStreak = 6.5, Force_Granularity = true,
       Granularity_Pct = 55, Enable_ClusterOperation = true, Enable_Multithreading = true, NumThreads = 3,
       Limit_Speed = true, Speed_Start = 0.1, Speed_Stop = 2.5, Limit_PA = true, PA_Start = 10, PA_Stop = 350,
       Crop_Sch = false, Crop_Amount = 12, Sensitivity_Mode = 1, Min_Track_Confidence = 4})
  )lua");
  EXPECT_EQ(Outcome(), "true|Tracker completed.");
  const TrackerRunOptions& o = tracker_.options;
  EXPECT_EQ(o.sensitivityLevel, 70);
  EXPECT_EQ(o.minImageShift, 0.75);
  EXPECT_EQ(o.autoTimeoutMinutes, 12.5);
  EXPECT_EQ(o.minMovement, 7.25);
  EXPECT_EQ(o.maxObjStreak, 6.5);
  EXPECT_TRUE(o.forceGranularity);
  EXPECT_EQ(o.granularityPct, 55);
  EXPECT_TRUE(o.enableClusterOperation);
  EXPECT_TRUE(o.enableMultithreading);
  EXPECT_EQ(o.numThreads, 3);
  EXPECT_TRUE(o.limitSpeed);
  EXPECT_EQ(o.speedStart, 0.1);
  EXPECT_EQ(o.speedStop, 2.5);
  EXPECT_TRUE(o.limitPA);
  EXPECT_EQ(o.paStart, 10);
  EXPECT_EQ(o.paStop, 350);
  EXPECT_FALSE(o.cropSearch);
  EXPECT_EQ(o.cropAmount, 12);
  // Keys of other functions are not synthetic's.
  EXPECT_EQ(o.sensitivityMode, 0);
  EXPECT_EQ(o.minTrackConfidence, 2);
}

TEST_F(TrackerTableTest, AStringGranularityStopsTheCallWithTheKeysBeforeItKept) {
  EXPECT_FALSE(Run("called = false host.tracker.synthetic(function() called = true end, "
                   "{Sensitivity_Level = 65, MaxObjStreak = 8, Granularity_Pct = '80', Crop_Amount = 5})"));
  ASSERT_FALSE(StatusTexts().empty());
  EXPECT_EQ(StatusTexts().back(), "lua: error: Expected number for 'Granularity_Pct'");
  WaitForPluginApiWorkers();
  Drain();
  EXPECT_EQ(Global("called"), "false");
  EXPECT_TRUE(tracker_.Calls().empty());
  const TrackerRunOptions& o = tracker_.options;
  EXPECT_EQ(o.sensitivityLevel, 65);
  EXPECT_EQ(o.maxObjStreak, 8);
  EXPECT_EQ(o.granularityPct, 80);
  EXPECT_EQ(o.cropAmount, 30);
  EXPECT_FALSE(o.pluginWaiting);
}

TEST_F(TrackerTableTest, FastReadsItsOwnKeysAndPutsTheStepLimitsBack) {
  AnswerEveryOperation();
  Step("host.tracker.perform_step_confidence(cb, {Min_Track_Confidence = 4, Num_Tracks_To_Verify = 3})");
  EXPECT_EQ(Outcome(), "true|Compute confidence completed.");
  EXPECT_EQ(tracker_.options.minTrackConfidence, 4);
  EXPECT_EQ(tracker_.options.numTracksToVerify, 3);
  Step("host.tracker.fast(cb, {MaxObjStreak = 9, Granularity_Pct = 20, Sensitivity_Mode = 1, Limit_Speed = true, "
       "Speed_Start = 700, Speed_Stop = 900, Limit_PA = true, PA_Start = 45, PA_Stop = 135})");
  EXPECT_EQ(Outcome(), "true|Tracker completed.");
  const TrackerRunOptions& o = tracker_.options;
  EXPECT_FALSE(o.syntheticRun);
  EXPECT_EQ(o.maxObjStreak, 4.0);
  EXPECT_EQ(o.granularityPct, 80);
  EXPECT_EQ(o.sensitivityMode, 1);
  EXPECT_TRUE(o.limitSpeed);
  EXPECT_EQ(o.speedStart, 700);
  EXPECT_EQ(o.speedStop, 900);
  EXPECT_TRUE(o.limitPA);
  EXPECT_EQ(o.paStart, 45);
  EXPECT_EQ(o.paStop, 135);
  EXPECT_EQ(o.minTrackConfidence, 2);
  EXPECT_EQ(o.numTracksToVerify, 10);
}

TEST_F(TrackerTableTest, TheStepKeysLandInTheRecordAndKeepTheRest) {
  AnswerEveryOperation();
  Step("host.tracker.synthetic(cb, {Sensitivity_Level = 61})");
  Step("host.tracker.perform_step_known_objects(cb, {Match_Type_FAST = 3, Match_Asteroid_Distance = 2.5, "
       "Match_Asteroid_Speed = 0.5, Match_Asteroid_PA = 12})");
  EXPECT_EQ(Outcome(), "true|Known objects completed.");
  Step("host.tracker.perform_step_create_obs(cb, {Create_Snapshots = false, Contrast_Level = 70, "
       "Intensity_Level = 20})");
  EXPECT_EQ(Outcome(), "true|CreateObs completed.");
  const TrackerRunOptions& o = tracker_.options;
  EXPECT_EQ(tracker_.matchTypeSeen, 3);
  EXPECT_EQ(o.matchDistance, 2.5);
  EXPECT_EQ(o.matchSpeed, 0.5);
  EXPECT_EQ(o.matchPA, 12);
  EXPECT_FALSE(o.createSnapshots);
  EXPECT_EQ(o.contrastLevel, 70);
  EXPECT_EQ(o.intensityLevel, 20);
  EXPECT_EQ(o.sensitivityLevel, 61);
  EXPECT_TRUE(o.syntheticRun);
}

// The waiting steps with the text of each outcome.
struct WaitingStep {
  const char* call;
  const char* done;
  const char* failed;
};
const WaitingStep kWaitingSteps[] = {
    {"host.tracker.synthetic(cb)", "Tracker completed.", "Tracker failed"},
    {"host.tracker.fast(cb)", "Tracker completed.", "Tracker failed"},
    {"host.tracker.perform_step_confidence(cb)", "Compute confidence completed.", "Compute confidence failed"},
    {"host.tracker.perform_step_known_objects(cb)", "Known objects completed.", "Known objects failed"},
    {"host.tracker.perform_step_create_obs(cb)", "CreateObs completed.", "CreateObs failed"},
};

TEST_F(TrackerTableTest, AWaitForAControllerThatNeverAnswersEndsByItsLimit) {
  tracker_.waitLimit = 0.05;
  for (const WaitingStep& s : kWaitingSteps) {
    const auto start = std::chrono::steady_clock::now();
    Step(s.call);
    EXPECT_EQ(Outcome(), std::string("false|") + s.failed) << s.call;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50)) << s.call;
    EXPECT_FALSE(tracker_.options.pluginWaiting) << s.call;
  }
  EXPECT_EQ(tracker_.Calls().size(), std::size(kWaitingSteps));
}

TEST_F(TrackerTableTest, AnOperationThatDoesNotStartOrFailsEndsTheStepAtOnce) {
  // A limit that would outlast the test: only the operation's own end can end these waits.
  tracker_.waitLimit = 3600;
  tracker_.result = false;
  for (const WaitingStep& s : kWaitingSteps) {
    Step(s.call);
    EXPECT_EQ(Outcome(), std::string("false|") + s.failed) << s.call;
    EXPECT_FALSE(tracker_.options.pluginWaiting) << s.call;
  }
  tracker_.result = true;
  tracker_.onStart = [this] {
    tracker_.options.pluginStepFailed = true;
    runtime_->Signal();
  };
  for (const WaitingStep& s : kWaitingSteps) {
    Step(s.call);
    EXPECT_EQ(Outcome(), std::string("false|") + s.failed) << s.call;
  }
  AnswerEveryOperation();
  for (const WaitingStep& s : kWaitingSteps) {
    Step(s.call);
    EXPECT_EQ(Outcome(), std::string("true|") + s.done) << s.call;
  }
}

TEST_F(TrackerTableTest, ASecondWaitingStepIsRefusedAndTheFirstKeepsItsOptions) {
  tracker_.waitLimit = 3600;
  ASSERT_TRUE(Run("first = nil host.tracker.synthetic(function(a, b) first = tostring(a) .. '|' .. b end, "
                  "{Sensitivity_Level = 77})"));
  // The first step's operation is under way before the others are called.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (tracker_.Calls().empty() && std::chrono::steady_clock::now() < end) Drain();
  ASSERT_EQ(tracker_.Calls().size(), 1u);
  for (const char* call : {"host.tracker.synthetic(cb, {Sensitivity_Level = 20})",
                           "host.tracker.perform_step_known_objects(cb, {Match_Asteroid_PA = 1})",
                           "host.tracker.perform_step_save_tracks(cb)"}) {
    Step(call);
    EXPECT_EQ(Eval("ok"), "false") << call;
  }
  EXPECT_EQ(Eval("text"), "SaveTracks failed");
  EXPECT_EQ(tracker_.Calls().size(), 1u);
  EXPECT_EQ(tracker_.options.sensitivityLevel, 77);
  EXPECT_EQ(tracker_.options.matchPA, 30.0);
  EXPECT_TRUE(tracker_.options.pluginWaiting);
  runtime_->Signal();
  ASSERT_TRUE(WaitUntil("first ~= nil"));
  EXPECT_EQ(Eval("first"), "true|Tracker completed.");
  EXPECT_FALSE(tracker_.options.pluginWaiting);
}

TEST_F(TrackerTableTest, TheStepsWithoutAWaitReportWhatTheirOperationDid) {
  struct Case {
    const char* call;
    const char* operation;
    const char* done;
    const char* failed;
  } cases[] = {
      {"host.tracker.perform_step_verify(cb)", "verify", "Verify completed.", "Verify failed"},
      {"host.tracker.perform_step_save_tracks(cb)", "save_tracks", "SaveTracks completed.", "SaveTracks failed"},
      {"host.tracker.perform_step_save_zero_motion(cb)", "save_zero_motion", "SaveZeroMotion completed.",
       "SaveZeroMotion failed"},
      {"host.tracker.perform_step_finish(cb)", "finish", "StepFinish completed.", "StepFinish failed"},
  };
  for (const bool result : {true, false}) {
    tracker_.result = result;
    for (const Case& c : cases) {
      Step(c.call);
      EXPECT_EQ(Outcome(), std::string(result ? "true|" : "false|") + (result ? c.done : c.failed)) << c.call;
      ASSERT_FALSE(tracker_.Calls().empty());
      EXPECT_EQ(tracker_.Calls().back(), c.operation);
    }
  }
  // Verify leaves the flag alone; the others hold it while their operation runs.
  EXPECT_EQ(tracker_.WaitingSeen(), (std::vector<bool>{false, true, true, true, false, true, true, true}));
  EXPECT_FALSE(tracker_.options.pluginWaiting);
}

TEST_F(TrackerTableTest, TheCountsAnswerAtOnceAndIgnoreAnArgument) {
  tracker_.syntheticTracks = 7;
  tracker_.fastTracks = 3;
  ASSERT_TRUE(Run("s = host.tracker.get_num_tracks_synthetic(function() end) f = host.tracker.get_num_tracks_fast()"));
  EXPECT_EQ(Global("s"), "7");
  EXPECT_EQ(Global("f"), "3");
}

TEST_F(TrackerTableTest, WithoutAProgramEveryStepFailsAndTheCountsAreZero) {
  runtime_ = std::make_unique<PluginLua>();
  for (const WaitingStep& s : kWaitingSteps) {
    Step(s.call);
    EXPECT_EQ(Outcome(), std::string("false|") + s.failed) << s.call;
  }
  Step("host.tracker.perform_step_finish(cb)");
  EXPECT_EQ(Outcome(), "false|StepFinish failed");
  ASSERT_TRUE(Run("s = host.tracker.get_num_tracks_synthetic() f = host.tracker.get_num_tracks_fast()"));
  EXPECT_EQ(Global("s"), "0");
  EXPECT_EQ(Global("f"), "0");
}

}  // namespace
}  // namespace plugintest
