// The built program sharing an unattended tracker run with two worker nodes on this machine:
// `norvex 1` over a copy of the demonstration field with cluster operation switched on and two
// `norvex 2` children on 127.0.0.1 (one application-data folder, as two nodes of one host share
// it) ends with status 0 and reports the same observations, in the same order, as the run
// without cluster.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <thread>

#include "cluster/worker_node_list.h"
#include "core/app_data_paths.h"
#include "platform/child_process.h"
#include "support/demo_settings.h"
#include "support/local_worker_nodes.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

fs::path ClusterSamplesDir() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

std::string ClusterReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The observation lines of a report in file order.
std::vector<std::string> ObservationLinesOf(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 80 || line.compare(0, 5, "     ") != 0) continue;
    lines.push_back(line);
  }
  return lines;
}

class ClusterProgramTest : public ::testing::Test {
 protected:
  // A copy of the demonstration field in a folder of its own, with the sample override file
  // (cluster operation as given).
  fs::path CopyField(const std::string& folder, bool cluster) {
    const fs::path parent = temp_ / folder;
    fs::create_directories(parent);
    fs::copy(ClusterSamplesDir() / "demofield", parent / "demofield", fs::copy_options::recursive);
    std::string override = testsupport::SampleOverrideText();
    if (cluster) {
      const size_t at = override.find("ENABLE_CLUSTER_OPERATION=CURRENT_VALUE");
      EXPECT_NE(at, std::string::npos);
      override.replace(at, std::string("ENABLE_CLUSTER_OPERATION=CURRENT_VALUE").size(), "ENABLE_CLUSTER_OPERATION=TRUE");
    }
    std::ofstream(parent / "override.txt") << override;
    return parent / "demofield";
  }
  // Runs the program over the dataset; the seconds it took.
  double RunField(const fs::path& dataset, platform::ChildResult& result) {
    const auto start = std::chrono::steady_clock::now();
    platform::ChildOptions options;
    options.timeoutSeconds = 1700;  // only so that a hanging program fails the test
    result = platform::ChildProcess::Run({testsupport::ProgramPath(), "1", dataset.string()}, options);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir temp_;
  testsupport::ScopedEnv platform_{"QT_QPA_PLATFORM", "offscreen"};
};

TEST_F(ClusterProgramTest, TwoLocalNodesShareTheRunAndTheReportStaysTheSame) {
  std::string error;
  ASSERT_TRUE(testsupport::WriteDemoSettings((ClusterSamplesDir() / "catalog" / "gaia_edr3").string(), &error)) << error;

  // The run on this machine alone.
  const fs::path single = CopyField("single", false);
  platform::ChildResult alone;
  const double aloneSeconds = RunField(single, alone);
  ASSERT_TRUE(alone.Succeeded()) << alone.err;
  const std::vector<std::string> expected =
      ObservationLinesOf(ClusterReadText(single.parent_path() / "demofield_o" / "generated_obs_all.txt"));
  ASSERT_FALSE(expected.empty());

  // Two nodes of one host: one application-data folder of their own.
  const fs::path nodesData = temp_ / "nodes_appdata";
  testsupport::LocalWorkerNodes nodes(testsupport::ProgramPath(), nodesData, 2);
  ASSERT_TRUE(nodes.WaitListening(60)) << "the nodes never listened";
  ASSERT_TRUE(nodes.ShareKeyWith(GetAppDataDir()));
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("node 1", "127.0.0.1", nodes.Port(0)),
                                   MakeWorkerNode("node 2", "127.0.0.1", nodes.Port(1))}));

  const fs::path shared = CopyField("cluster", true);
  platform::ChildResult clustered;
  const double clusterSeconds = RunField(shared, clustered);
  const std::string log = ClusterReadText(shared.parent_path() / "log_norvex.txt");
  SCOPED_TRACE(log);
  ASSERT_TRUE(clustered.started) << clustered.error;
  // How it ended, with what it printed last: a sanitizer or leak-checker report shows here.
  const size_t tail = clustered.err.size() > 4000 ? clustered.err.size() - 4000 : 0;
  ASSERT_TRUE(clustered.exited) << clustered.error << "\n" << clustered.err.substr(tail);
  EXPECT_EQ(clustered.exitStatus, 0) << clustered.err;
  const std::vector<std::string> reported =
      ObservationLinesOf(ClusterReadText(shared.parent_path() / "demofield_o" / "generated_obs_all.txt"));
  EXPECT_EQ(reported, expected);
  // The second node was found holding the dataset: only one upload went out.
  const std::string nodeLogs = ClusterReadText(nodes.LogPath(0)) + ClusterReadText(nodes.LogPath(1));
  size_t uploads = 0;
  for (size_t at = nodeLogs.find("Received ACTION_UPLOAD"); at != std::string::npos;
       at = nodeLogs.find("Received ACTION_UPLOAD", at + 1)) {
    ++uploads;
  }
  // Every node ran its share and handed its detections over.
  for (int k = 0; k < 2; ++k) {
    const std::string nodeLog = ClusterReadText(nodes.LogPath(k));
    EXPECT_NE(nodeLog.find("Received ACTION_COMPUTE request"), std::string::npos) << k;
    EXPECT_NE(nodeLog.find("Received ACTION_DOWNLOAD request"), std::string::npos) << k;
  }
  const auto frames = std::distance(fs::directory_iterator(ClusterSamplesDir() / "demofield"), fs::directory_iterator());
  EXPECT_EQ(uploads, static_cast<size_t>(frames));
  std::cout << "[ wall time ] single machine " << aloneSeconds << " s, local machine and two nodes " << clusterSeconds
            << " s on " << std::thread::hardware_concurrency() << " cores\n";
}

}  // namespace
