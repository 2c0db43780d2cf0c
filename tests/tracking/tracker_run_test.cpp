// The orchestration of a synthetic search: job shape, completion stages, medians of the image
// list and what the results show; and a whole run over the synthetic set.
#include "tracking/tracker_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "image/img_data.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "tracking/min_threshold.h"

namespace {

using testsupport::MovingSource;
using testsupport::RecordingSearchHost;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

// Checks a synthetic search from its separate decisions up to a complete run. Job shape, medians
// and the result plan are plain functions, tested through tables of inputs and expected outputs.
// The stages are driven by messages: jobs and later steps post a pair of origin and stage to the
// host, and the test hands each pair to OnStackingComplete, whose return value names the step
// taken. Two tests use a host without an image to look at single stage changes, and the last one
// follows a real search over generated frames until the moving source appears as the first track.
TEST(TrackerRunTest, JobShapeFollowsMultithreadingAndContext) {
  struct Case {
    uint8_t multithreading;
    int32_t threads;
    bool cpuOnly;
    int32_t slots;
    int32_t value;
  };
  // Without multithreading the thread count is ignored and the shape is 1 and 1. With it, a
  // CPU-only context keeps one slot and puts the threads into value (4 threads give 1 and 4),
  // while other contexts get one slot per thread (4 and 1). A count of 0 still yields one slot.
  const Case cases[] = {
      {0, 4, true, 1, 1}, {0, 4, false, 1, 1}, {1, 4, true, 1, 4},
      {1, 4, false, 4, 1}, {1, 0, false, 1, 1}, {1, 1, true, 1, 1},
  };
  for (const Case& c : cases) {
    TRACKER_CONFIG config{};
    config.multithreading = c.multithreading;
    config.threadCount = c.threads;
    const TrackerJobShape shape = ComputeTrackerJobShape(config, c.cpuOnly);
    EXPECT_EQ(shape.slots, c.slots) << int(c.multithreading) << " " << c.threads << " " << c.cpuOnly;
    EXPECT_EQ(shape.value, c.value) << int(c.multithreading) << " " << c.threads << " " << c.cpuOnly;
  }
}

TEST(TrackerRunTest, MediansAreTheUpperMiddleOfTheSortedLists) {
  double exposure = -1, offset = -1;
  // Exposures 10, 30, 20, 40 s taken at 0, 3, 1, 2 minutes after the first.
  MedianExposureAndOffset({{1000, 10}, {1180, 30}, {1060, 20}, {1120, 40}}, &exposure, &offset);
  // Sorted, the exposures are 10, 20, 30, 40 and index 4 / 2 = 2 holds 30; averaging the middle
  // two would give 25. The offsets 0, 60, 120, 180 give 120 in the same way.
  EXPECT_EQ(exposure, 30);
  EXPECT_EQ(offset, 120);
  MedianExposureAndOffset({{500, 60}, {440, 5}, {560, 7}}, &exposure, &offset);
  // With an odd count the middle is unique: 5, 7, 60 gives 7. The exposures and the offsets are
  // sorted independently, since the 7 second image has offset 60 and not the median 0.
  EXPECT_EQ(exposure, 7);
  EXPECT_EQ(offset, 0);  // offsets -60, 0, 60 from the first entry
  // An empty list must write zeros to both outputs, not leave the 7 of the call before.
  MedianExposureAndOffset({}, &exposure, &offset);
  EXPECT_EQ(exposure, 0);
  EXPECT_EQ(offset, 0);
}

// Jobs see no reference image (they only mark their slot done and post); the stages then run on
// an empty reference.
class SlotOnlyHost : public RecordingSearchHost {
 public:
  SlotOnlyHost() : RecordingSearchHost(nullptr, TRACKER_CONFIG{}) {}
  CImgData* GetReferenceImage() override { return reference_.load(); }
  void SetReference(CImgData* image) { reference_ = image; }

 private:
  // Atomic because the test sets the pointer while threads of the run may be reading it. The host
  // does not own the image, so whoever sets it keeps it alive for as long as the run can use it.
  std::atomic<CImgData*> reference_{nullptr};
};

TEST(TrackerRunTest, FourJobsFinishingTogetherStartTheMergeOnce) {
  SlotOnlyHost host;
  TrackerRun run(host);
  run.Begin(TrackerJobShape{4, 1});
  EXPECT_TRUE(run.IsTrackingUnderway());
  // All four job posts have to be in before the reference is set below; a job that saw an image
  // would no longer be one that merely marks its slot.
  const auto posts = host.WaitForPosts(4);
  ASSERT_EQ(posts.size(), 4u);
  CImgData reference;
  host.SetReference(&reference);
  int merges = 0;
  for (const auto& post : posts) {
    EXPECT_EQ(post, std::make_pair(int64_t{1}, int64_t{1}));
    // Each of the four messages finds all slots done, so each could start the merge. Counting the
    // kMerging answers shows that just one does.
    merges += run.OnStackingComplete(true, 1, true, true, nullptr) == TrackerStageStep::kMerging ? 1 : 0;
  }
  EXPECT_EQ(merges, 1);
  EXPECT_FALSE(run.IsTrackingUnderway());
  run.Wait();
  // The fifth post comes from the merge itself: origin 0, not a job, and stage 2.
  const auto after = host.WaitForPosts(5);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after.back(), std::make_pair(int64_t{0}, int64_t{2}));
  EXPECT_FALSE(run.IsMergingDetections());
  // A job message arriving after the merge began changes nothing.
  EXPECT_EQ(run.OnStackingComplete(true, 1, true, true, nullptr), TrackerStageStep::kIgnored);
  // The count is still five, so the late message has added no post.
  EXPECT_EQ(host.WaitForPosts(5).size(), 5u);
}

TEST(TrackerRunTest, StageOneWaitsForEverySlot) {
  SlotOnlyHost host;
  TrackerRun run(host);
  CImgData reference;
  host.SetReference(&reference);
  // The table is filled by hand, without Begin, so a half-finished state can be held still: slot 0
  // is done, slot 1 is not, and the stage 1 message must be ignored.
  run.GetJobTable().Build(2, 1);
  run.GetJobTable().GetSlot(0).done = 1;
  EXPECT_EQ(run.OnStackingComplete(true, 1, true, true, nullptr), TrackerStageStep::kIgnored);
  // A run without search (load tracks) goes from stage 0 straight to its last step.
  run.GetJobTable().Build(0, 1);
  EXPECT_EQ(run.OnStackingComplete(false, 0, false, false, nullptr), TrackerStageStep::kFinish);
  // Stage 2 ends the run here with the fourth argument false; the full run below passes true and
  // goes on to kCreatingTracks instead.
  EXPECT_EQ(run.OnStackingComplete(false, 2, true, false, nullptr), TrackerStageStep::kFinish);
}

TEST(TrackerRunTest, ResultPlanCoversTheNoTracksPaths) {
  using F = TrackResultsFollowUp;
  struct Case {
    TrackResultsState state;
    bool fast, navigator, combine;
    F followUp;
  };
  auto state = [](size_t tracks, bool plugin, bool autoRun, bool review, bool fileOnly = false) {
    TrackResultsState s;
    s.imageLoaded = true;
    s.trackCount = tracks;
    s.pluginUnattended = plugin;
    s.autoRun = autoRun;
    s.reviewModeActive = review;
    s.trackFileOnly = fileOnly;
    return s;
  };
  TrackResultsState fast = state(3, false, false, false);
  fast.fastTracksLoaded = true;
  // The rows also fix the precedence of the follow-ups. With no tracks and all three flags set the
  // plug-in wins, without it the automatic run, then the review, and last the plain notice. The
  // same order holds when tracks were found, and a file-only state opens the navigator with no
  // follow-up.
  const Case cases[] = {
      {TrackResultsState{}, false, false, false, F::kNone},
      {fast, true, false, false, F::kNone},
      {state(0, true, true, true), false, false, false, F::kWakePluginRuntimes},
      {state(0, false, true, true), false, false, false, F::kAutoRunNoTracks},
      {state(0, false, false, true), false, false, false, F::kWriteReviewAndExit},
      {state(0, false, false, false), false, false, false, F::kNoTracksNotice},
      {state(2, false, false, false, true), false, true, false, F::kNone},
      {state(2, true, true, false), false, true, true, F::kWakePluginRuntimes},
      {state(2, false, true, false), false, true, true, F::kAutoRunTracksFound},
      {state(2, false, false, true), false, true, true, F::kLoadNavigator},
  };
  // The rows have no names, so the running index is what identifies a failing one.
  int i = 0;
  for (const Case& c : cases) {
    const TrackResultsPlan plan = PlanTrackResults(c.state);
    EXPECT_EQ(plan.openFastResults, c.fast) << i;
    EXPECT_EQ(plan.openNavigator, c.navigator) << i;
    EXPECT_EQ(plan.openCombineAndAstrometry, c.combine) << i;
    EXPECT_EQ(plan.followUp, c.followUp) << i;
    ++i;
  }
}

// Feeds the host's posts back to the run, as the controller's message loop does, until the run's
// last step; returns the steps taken.
std::vector<TrackerStageStep> DriveStages(TrackerRun& run, RecordingSearchHost& host) {
  std::vector<TrackerStageStep> steps;
  // The limit of 20 posts ends the loop even if the run never reaches its last step.
  for (size_t seen = 0; seen < 20;) {
    const auto posts = host.WaitForPosts(seen + 1);
    // Fewer posts than asked for means the wait gave up. The short list of steps then fails the
    // caller's comparison instead of hanging the test.
    if (posts.size() <= seen) break;
    const auto [fromJob, stage] = posts[seen++];
    const TrackerStageStep step = run.OnStackingComplete(fromJob != 0, static_cast<int>(stage), true, true, nullptr);
    steps.push_back(step);
    if (step == TrackerStageStep::kFinish) break;
  }
  return steps;
}

TEST(TrackerRunTest, RunFromImagesToTracksPutsTheMoverFirst) {
  testsupport::ScopedAppData appData;
  SearchSetOptions options;
  options.stars = 12;
  options.mover = MovingSource{120.4, 90.7, 0.028, 0.017, 1500, 1.2};
  options.loadFrames = true;
  SearchTestSet set(options);
  set.Reference().SetMinThreshold(MinThresholdFromSensitivity(50, &set.Reference()));
  TRACKER_CONFIG config{};
  // The preparation has to come before the assignments below: it resets fixed fields, among them
  // multithreading to 0 and the thread count to 1, and would undo them.
  PrepareTrackerConfigForRun(config, 0, 0, 0);
  config.rateStart = 24;
  config.minImageShift = 1.0;
  config.multithreading = 1;
  config.threadCount = 2;
  RecordingSearchHost host(&set.Reference(), config);
  TrackerRun run(host);
  const TrackerJobShape shape = ComputeTrackerJobShape(config, set.Context().IsCpuOnly());
  // Two threads in a CPU-only context make one slot with value 2, so a single job message starts
  // the merge.
  EXPECT_EQ(shape.slots, 1);
  EXPECT_EQ(shape.value, 2);
  run.Begin(shape);
  const std::vector<TrackerStageStep> steps = DriveStages(run, host);
  const std::vector<TrackerStageStep> expected = {TrackerStageStep::kMerging, TrackerStageStep::kCreatingTracks,
                                                  TrackerStageStep::kFinish};
  EXPECT_EQ(steps, expected);
  EXPECT_FALSE(run.IsTrackingUnderway() || run.IsMergingDetections() || run.IsCreatingTracks());
  EXPECT_GT(run.GetElapsedSeconds(), 0);
  const TrackList& tracks = host.GetTrackerResult().tracks;
  // front() on an empty list is undefined, so the test must stop here if nothing was found.
  ASSERT_FALSE(tracks.empty());
  EXPECT_EQ(run.GetTrackCount(), static_cast<int>(tracks.size()));
  double x = 0, y = 0;
  set.MoverPosition(*options.mover, 0, &x, &y);
  // The first track has to lie within 2.5 pixels, in a straight line, of where the mover stands in
  // frame 0.
  EXPECT_LE(std::hypot(tracks.front()->x - x, tracks.front()->y - y), 2.5);
}

}  // namespace
