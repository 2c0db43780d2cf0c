// A synthetic-tracker run through the controller with the stored configuration: the generated
// frames are listed, loaded, searched, merged and turned into tracks, and the results open the
// track windows; a cancelled run ends idle without any stage work or results.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cluster/worker_node_list.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "image/img_data.h"
#include "run_fixture.h"
#include "support/tracker_search_set.h"

namespace {

using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

class TrackerRunThroughCore : public runtest::RunTest {
 protected:
  static SearchSetOptions Options() { return MoverSearchSetOptions(); }
  int Logged(const std::string& entry) const {
    return static_cast<int>(std::count(host_.log.begin(), host_.log.end(), entry));
  }
};

TEST_F(TrackerRunThroughCore, StoredConfigurationRunEndsWithTheMoverAmongTheTracks) {
  const SearchSetOptions options = Options();
  SearchTestSet set(options);
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);  // the set's own host put the built-in back
  ListTrackerSearchSet(set);
  ASSERT_EQ(core().StartRun(false), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndTrackAstrometry 1"); }, 120);
  WaitIdle();

  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  for (const char* text : {"StackImages: (1)", "StackImages: (2)", "Ready.", "Creating tracks...",
                           "Reducing tracks...", "Track creation finished"}) {
    EXPECT_TRUE(view_.Saw(text)) << text;
  }
  // The fixed search of the stored configuration.
  const TRACKER_CONFIG& config = core().GetTrackerConfig();
  EXPECT_EQ(config.skipConfig, 1);
  EXPECT_EQ(config.granularityPct, 67);
  EXPECT_EQ(config.cropSearch, 1);
  EXPECT_EQ(config.cropPixels, 30);
  EXPECT_EQ(config.threadCount, 1);
  EXPECT_EQ(config.multithreading, 0);
  // The result windows are closed and reopened, navigator first.
  EXPECT_EQ(Logged("show WndTrackNavigator 1"), 1);
  const auto shown = std::find(host_.log.begin(), host_.log.end(), "show WndTrackNavigator 1");
  ASSERT_GE(shown - host_.log.begin(), 3);
  ASSERT_GE(host_.log.end() - shown, 3);
  const std::vector<std::string> sequence(shown - 3, shown + 3);
  const std::vector<std::string> expected = {"show WndTrackNavigator 0", "show WndTrackCombine 0",
                                             "show WndTrackAstrometry 0", "show WndTrackNavigator 1",
                                             "show WndTrackCombine 1", "show WndTrackAstrometry 1"};
  EXPECT_EQ(sequence, expected);
  EXPECT_EQ(alerts_.Count(), 0u) << "no notice for a run that found tracks";

  ASSERT_EQ(core().GetImageCount(), options.frames);
  const TrackList& tracks = core().GetTrackerResult().tracks;
  ASSERT_FALSE(tracks.empty());
  double x = 0, y = 0;
  set.MoverPosition(*options.mover, 0, &x, &y);
  bool found = false;
  for (const auto& track : tracks) found = found || std::hypot(track->x - x, track->y - y) <= 2.5;
  EXPECT_TRUE(found) << "the mover's track starts within 2.5 pixels of (" << x << ", " << y << ")";
  EXPECT_FALSE(core().IsBusy());
}

// A night whose sky changes from frame to frame by thousands of counts (twilight, moon, thin
// cloud) against a noise of 10: the run brings every frame to the first frame's sky before the
// stacks and says so, and a slow mover (8 pixels over the series) is found as on a level sky.
TEST_F(TrackerRunThroughCore, FramesOfChangingSkyAreLevelledAndTheSlowMoverFound) {
  SearchSetOptions options = Options();
  options.frameSky = {0, 3000, 600, 5200, 200, 2500, 4100, 0, 1800, 3600, 300, 4800};
  options.mover->vx = 0.011;
  options.mover->vy = -0.006;
  SearchTestSet set(options);
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListTrackerSearchSet(set);
  ASSERT_EQ(core().StartRun(false), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return alerts_.Count() > 0 || HostLogged("show WndTrackAstrometry 1"); },
                                        120);
  WaitIdle();
  EXPECT_TRUE(StatusLogged("StackImages: sky of 10 of 12 frames levelled to the first frame's (-5200 to -200 counts)"));
  const TrackList& tracks = core().GetTrackerResult().tracks;
  double x = 0, y = 0;
  set.MoverPosition(*options.mover, 0, &x, &y);
  bool found = false;
  for (const auto& track : tracks) found = found || std::hypot(track->x - x, track->y - y) <= 2.5;
  EXPECT_TRUE(found) << "the mover's track starts within 2.5 pixels of (" << x << ", " << y << ")";
}

TEST_F(TrackerRunThroughCore, RunWithoutAMoverEndsWithTheNoTracksNotice) {
  SearchSetOptions options = Options();
  options.mover.reset();
  SearchTestSet set(options);
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListTrackerSearchSet(set);
  ASSERT_EQ(core().StartRun(false), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return alerts_.Count() > 0 || HostLogged("show WndTrackNavigator 1"); },
                                        120);
  WaitIdle();

  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_TRUE(view_.Saw("Track creation finished"));
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "No tracks identified");
  EXPECT_EQ(alerts_.Alerts()[0].request.style, MessageBoxStyle::kInfo);
  EXPECT_EQ(Logged("show WndTrackNavigator 1"), 0);
  EXPECT_TRUE(core().GetTrackerResult().tracks.empty());
}

TEST_F(TrackerRunThroughCore, CancelledRunReturnsToIdleWithoutStagesOrResults) {
  const SearchSetOptions options = Options();
  SearchTestSet set(options);
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  ListTrackerSearchSet(set);
  // The search waits on the main thread for its first status line: cancelling there lands inside
  // the search however fast the machine is.
  struct Seen {
    bool cancelled = false, underway = false;
    std::string busy;
  };
  auto seen = std::make_shared<Seen>();
  view_.onStatusLine = [this, seen](const std::string& text) {
    if (seen->cancelled || text.rfind("(CPU) Identifying detections...", 0) != 0) return;
    seen->underway = core().IsTrackingUnderway();
    seen->busy = core().GetBusyText();
    core().RequestAbort();
    seen->cancelled = true;
  };
  ASSERT_EQ(core().StartRun(false), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return seen->cancelled; }, 60);
  ASSERT_TRUE(seen->cancelled) << "the search never started";
  EXPECT_TRUE(seen->underway);
  // The loading worker clears its flag just after the search jobs start, so either refusal may show.
  EXPECT_THAT(seen->busy, ::testing::AnyOf("Operation in progress; please wait",
                                           "Image processing already in progress; please wait"))
      << "a second run is refused while jobs run";
  WaitIdle();
  platform::DefaultPlainLoop().RunFor(0.2);

  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kAborted);
  EXPECT_FALSE(core().IsBusy());
  EXPECT_FALSE(core().IsTrackingUnderway());
  for (const char* text : {"Creating tracks...", "Track creation finished"}) EXPECT_FALSE(view_.Saw(text)) << text;
  EXPECT_EQ(Logged("show WndTrackNavigator 1"), 0);
  EXPECT_EQ(alerts_.Count(), 0u) << "no \"No tracks identified\" for a cancelled run";
  ASSERT_GT(core().GetImageCount(), 0);
  EXPECT_TRUE(core().GetTrackerResult().tracks.empty());
  // The controller takes the next run.
  EXPECT_FALSE(core().IsAbortRequested());
}


TEST_F(TrackerRunThroughCore, ListedWorkerNodesTakeTheSearchWhenClusterOperationIsOn) {
  const SearchSetOptions options = Options();
  SearchTestSet set(options);
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  struct Case {
    bool clusterOn;
    bool nodesListed;
    bool expectCluster;
  };
  // The cluster case last: its run waits for the cluster status window, which is not open here.
  for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    host_.log.clear();
    core().GetFitsReaderConf()->enable_cluster_operation = c.clusterOn ? 1 : 0;
    std::vector<NODE_WORKER> nodes;
    if (c.nodesListed) nodes.push_back(MakeWorkerNode("node 1", "127.0.0.1", 1));
    ASSERT_TRUE(WriteWorkerNodeList(nodes));
    ListTrackerSearchSet(set);
    ASSERT_EQ(core().StartRun(false), nullptr);
    platform::DefaultPlainLoop().RunUntil(
        [&] { return HostLogged("show WndClusterStatus 1") || HostLogged("show WndTrackAstrometry 1"); }, 120);
    EXPECT_EQ(HostLogged("show WndClusterStatus 1"), c.expectCluster) << c.clusterOn << c.nodesListed;
    // The allocation window comes before a cluster run only.
    EXPECT_EQ(Logged("modal WndConfigCluster"), c.expectCluster ? 1 : 0) << c.clusterOn << c.nodesListed;
    EXPECT_EQ(view_.Saw("Creating tracks..."), !c.expectCluster);
    // Without a cluster run nothing of the cluster is shown or asked.
    if (!c.expectCluster) {
      EXPECT_FALSE(HostLogged("show WndConnectionLog 1"));
      EXPECT_FALSE(view_.Saw("Waiting for the cluster node allocation..."));
    }
    // The cluster status window starts the local share itself; the controller holds no job yet.
    EXPECT_EQ(core().GetClusterJobIndex(), -1);
    if (c.expectCluster) {
      // The progress window says what the run waits for, with an empty bar.
      EXPECT_TRUE(view_.Saw("Waiting for the cluster node allocation..."));
      EXPECT_EQ(view_.StatusLine(), "Waiting for Start in the cluster status window...");
      EXPECT_EQ(view_.value, 0);
      EXPECT_FALSE(core().IsTrackingUnderway());
      // Closing that window without a run leaves the controller idle, without a cluster job.
      core().AbandonClusterRun();
      EXPECT_FALSE(core().IsProcessingImages());
      EXPECT_EQ(core().GetClusterJobIndex(), -1);
      EXPECT_EQ(core().GetClusterJobCount(), 1);
      break;
    }
    WaitIdle();
    view_.history.clear();
  }
}

TEST_F(TrackerRunThroughCore, ClosingTheAllocationWindowWithoutOkStopsTheClusterRun) {
  SearchTestSet set(Options());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
  core().GetFitsReaderConf()->enable_cluster_operation = 1;
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("node 1", "127.0.0.1", 1)}));
  host_.modalResponse = 0;
  ListTrackerSearchSet(set);
  ASSERT_EQ(core().StartRun(false), nullptr);
  WaitIdle();
  EXPECT_EQ(Logged("modal WndConfigCluster"), 1);
  EXPECT_EQ(Logged("show WndClusterStatus 1"), 0);
  EXPECT_FALSE(view_.Saw("Creating tracks..."));
  EXPECT_FALSE(core().IsTrackingUnderway());
  EXPECT_FALSE(core().IsProcessingImages());
}

}  // namespace
