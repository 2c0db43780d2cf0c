// A synthetic-tracker run of a generated set shared by this machine and two worker nodes (the
// built program in mode 2 on 127.0.0.1): the merged track list equals the one of the run on this
// machine alone, and the second node is found holding the dataset without a second upload.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include "cluster/cluster_status_dlg.h"
#include "cluster/worker_node_list.h"
#include "controller/cluster/cluster_status_host.h"
#include "controller/run_fixture.h"
#include "core/app_data_paths.h"
#include "core/run_types.h"
#include "support/local_worker_nodes.h"
#include "support/tracker_search_set.h"
#include "support/test_paths.h"

namespace {

using testsupport::SearchTestSet;

struct TrackPlace {
  int x, y;
  double quality;
  bool operator==(const TrackPlace&) const = default;
};

// The table texts of the status window.
class RecordingClusterRows : public ClusterStatusView {
 public:
  void SetRows(const std::vector<std::array<std::string, 4>>& r) override { rows = r; }
  void SetCellText(int row, int column, const std::string& text) override {
    rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    if (column == kClusterColumnDataset && text.rfind("Uploading", 0) == 0) uploadingRows.insert(row);
  }
  void EnableStart(bool) override {}
  void EnableCancel(bool) override {}
  std::vector<std::array<std::string, 4>> rows;
  std::set<int> uploadingRows;
};

// Node replies can still be queued when a test ends: the status window is closed and forgotten
// before its logic goes, so the tear-down's idle loop finds no window rather than a freed one.
struct ForgetClusterStatus {
  testsupport::FakeWindowHost& host;
  ~ForgetClusterStatus() {
    host.ShowCatalogWindow("WndClusterStatus", false);
    host.logicRefFor.erase("WndClusterStatus");
  }
};

class ClusterRunThroughCore : public runtest::RunTest {
 protected:
  std::vector<TrackPlace> Tracks() {
    std::vector<TrackPlace> places;
    for (const auto& track : core().GetTrackerResult().tracks) places.push_back({track->x, track->y, track->quality});
    return places;
  }
  // Runs the listed set to its results; the seconds it took.
  double RunToResults(const std::function<void()>& onClusterStart) {
    host_.log.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(core().StartRun(false), nullptr);
    bool started = false;
    platform::DefaultPlainLoop().RunUntil(
        [&] {
          if (!started && HostLogged("show WndClusterStatus 1")) {
            started = true;
            onClusterStart();
          }
          return HostLogged("show WndTrackAstrometry 1");
        },
        600);
    WaitIdle();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

TEST_F(ClusterRunThroughCore, TwoNodesAndThisMachineFindTheTracksOfThisMachineAlone) {
  SearchTestSet set(MoverSearchSetOptions());
  testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);

  ListTrackerSearchSet(set);
  const double aloneSeconds = RunToResults([] {});
  ASSERT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  const std::vector<TrackPlace> alone = Tracks();
  ASSERT_FALSE(alone.empty());

  testsupport::TempDir nodesData;
  testsupport::LocalWorkerNodes nodes(testsupport::ProgramPath(), nodesData.path(), 2);
  ASSERT_TRUE(nodes.WaitListening(60)) << "the nodes never listened";
  ASSERT_TRUE(nodes.ShareKeyWith(GetAppDataDir()));
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("node 1", "127.0.0.1", nodes.Port(0)),
                                   MakeWorkerNode("node 2", "127.0.0.1", nodes.Port(1))}));
  core().GetFitsReaderConf()->enable_cluster_operation = 1;
  // The status window's logic, as the window would hold it.
  RecordingClusterRows rows;
  auto dlg = std::make_unique<CClusterStatusDlg>(std::make_shared<AppCoreClusterStatusHost>());
  dlg->SetView(&rows);
  host_.logicRefFor["WndClusterStatus"] = WindowLogicRef::Of(dlg.get());
  const ForgetClusterStatus forget{host_};
  const double clusterSeconds = RunToResults([&] {
    dlg->OnInitDialog();
    dlg->StartAutoRun();
  });
  ASSERT_TRUE(dlg->IsRunFinished());
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_EQ(Tracks(), alone);

  ASSERT_EQ(rows.rows.size(), 3u);
  // A poll answered just before the node's run state was cleared may show "Finished" once more;
  // the next polls bring every row to Ready.
  platform::DefaultPlainLoop().RunUntil(
      [&] {
        return std::all_of(rows.rows.begin(), rows.rows.end(), [](const auto& row) { return row[2] == "Ready"; });
      },
      10);
  for (const auto& row : rows.rows) {
    EXPECT_EQ(row[2], "Ready") << row[0];
    EXPECT_EQ(row[3], "Ready") << row[0];
  }
  EXPECT_EQ(rows.uploadingRows, std::set<int>{0}) << "node 2 shares node 1's host and its dataset";
  EXPECT_EQ(core().GetClusterJobIndex(), -1);
  std::cout << "[ wall time ] this machine alone " << aloneSeconds << " s, with two nodes " << clusterSeconds
            << " s on " << std::thread::hardware_concurrency() << " cores\n";
}

// The two Cancel buttons of a distributed run: the status window's and the progress window's,
// the latter also before Start was pressed.
enum class CancelRoad { kStatusWindow, kProgressWindow, kProgressWindowBeforeStart };

// Cancel in the status window or in the progress window reaches the node: the node, cancelled
// while it still loads the images of its job, never starts that search and reports the job
// ended; the status window shows the run cancelled instead of a progress that stands still.
// Before Start the progress window's Cancel ends the waiting run the same way.
class ClusterCancel : public ClusterRunThroughCore {
 protected:
  void CancelAndCheck(CancelRoad road) {
    SearchTestSet set(MoverSearchSetOptions());
    testsupport::ScopedComputeHost cpu(GPU_BACKEND_NONE, -1);
    ListTrackerSearchSet(set);

    testsupport::TempDir nodesData;
    testsupport::LocalWorkerNodes nodes(testsupport::ProgramPath(), nodesData.path(), 1);
    ASSERT_TRUE(nodes.WaitListening(60)) << "the node never listened";
    ASSERT_TRUE(nodes.ShareKeyWith(GetAppDataDir()));
    ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("node 1", "127.0.0.1", nodes.Port(0))}));
    core().GetFitsReaderConf()->enable_cluster_operation = 1;
    RecordingClusterRows rows;
    auto dlg = std::make_unique<CClusterStatusDlg>(std::make_shared<AppCoreClusterStatusHost>());
    dlg->SetView(&rows);
    host_.logicRefFor["WndClusterStatus"] = WindowLogicRef::Of(dlg.get());
    RecordingClusterRows later;
    std::unique_ptr<CClusterStatusDlg> poller;
    const ForgetClusterStatus forget{host_};

    host_.log.clear();
    ASSERT_EQ(core().StartRun(false), nullptr);
    auto& loop = platform::DefaultPlainLoop();
    ASSERT_TRUE(loop.RunUntil([&] { return HostLogged("show WndClusterStatus 1"); }, 60));
    dlg->OnInitDialog();
    if (road != CancelRoad::kProgressWindowBeforeStart) {
      dlg->StartAutoRun();
      // The node's answer to the compute request: its job has been received.
      ASSERT_TRUE(
          loop.RunUntil([&] { return !rows.rows.empty() && rows.rows[0][2].rfind("In progress", 0) == 0; }, 120));
    }
    ASSERT_TRUE(dlg->IsRunOpen());
    // This machine's share may have ended already; while it still searches, its abort ends the run.
    const bool localSearching = core().IsTrackingUnderway();
    if (road == CancelRoad::kStatusWindow) {
      dlg->OnCancel();
    } else {
      core().CancelRunningRun();
    }
    EXPECT_FALSE(dlg->IsRunOpen());
    for (const auto& row : rows.rows) EXPECT_EQ(row[2], "Cancelled") << row[0];
    WaitIdle();
    if (localSearching) EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kAborted);
    EXPECT_EQ(core().GetClusterJobIndex(), -1);
    if (road == CancelRoad::kProgressWindowBeforeStart) {
      EXPECT_FALSE(core().IsProcessingImages()) << "the waiting run has ended";
      return;  // the node never had a job
    }

    // A fresh status window polls the node: it reports its job in error (ended), never a search
    // going on or finished.
    poller = std::make_unique<CClusterStatusDlg>(std::make_shared<AppCoreClusterStatusHost>());
    poller->SetView(&later);
    host_.logicRefFor["WndClusterStatus"] = WindowLogicRef::Of(poller.get());
    host_.ShowCatalogWindow("WndClusterStatus", true);
    poller->OnInitDialog();
    std::vector<std::string> seen;
    loop.RunUntil(
        [&] {
          if (seen.empty() || seen.back() != later.rows[0][2]) seen.push_back(later.rows[0][2]);
          return later.rows[0][2] == "Error";
        },
        20);
    EXPECT_EQ(later.rows[0][2], "Error") << ::testing::PrintToString(seen);
    for (const std::string& status : seen) EXPECT_EQ(status.rfind("In progress", 0), std::string::npos) << status;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Finished"), 0);
  }
};

TEST_F(ClusterCancel, StatusWindowCancelStopsTheNodeJobAndEndsTheStatusRows) {
  CancelAndCheck(CancelRoad::kStatusWindow);
}

TEST_F(ClusterCancel, ProgressWindowCancelStopsTheNodeJobAndEndsTheStatusRows) {
  CancelAndCheck(CancelRoad::kProgressWindow);
}

TEST_F(ClusterCancel, ProgressWindowCancelBeforeStartEndsTheWaitingRun) {
  CancelAndCheck(CancelRoad::kProgressWindowBeforeStart);
}

}  // namespace
