// The built program as a worker node: `norvex 2 NODE PORT -1` answers a controlling instance on
// the port, and a restart request ends it with status 0 while a new instance takes the port.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/child_process.h"
#include "core/check_updates_dlg.h"
#include "support/file_bytes.h"
#include "support/local_worker_nodes.h"
#include "support/loopback_port.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Pings the node until it answers (its count-down takes three seconds), proving the key the node
// keeps in appData; the ping reply or null.
json PingNodeUntilItAnswers(int port, const fs::path& appData, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "cluster" / "node_client.py",
                                                {std::to_string(port), R"([{"op": "ping", "wait": 2}])",
                                                 (appData / "cluster_key.dat").string()});
    if (r.Succeeded()) {
      const json replies = json::parse(r.out)[0]["replies"];
      if (!replies.empty()) return replies[0];
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return nullptr;
}

TEST(WorkerNodeProgram, ANodeAnswersOnItsPortAndARestartHandsThePortToANewInstance) {
  testsupport::ScopedAppData appData;
  testsupport::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  const int port = testsupport::FreeLoopbackPort();
  const std::vector<std::string> args = {testsupport::ProgramPath(), "2", "0", std::to_string(port), "-1"};
  auto first = std::async(std::launch::async, [&args] {
    platform::ChildOptions options;
    options.timeoutSeconds = 90;  // only so that a hanging node fails the test
    options.captureOutput = false;
    return platform::ChildProcess::Run(args, options);
  });
  const json ping = PingNodeUntilItAnswers(port, appData.dir().path(), 30);
  ASSERT_FALSE(ping.is_null()) << "the node never answered";
  EXPECT_EQ(ping["device"], "CPU Mode");
  EXPECT_EQ(ping["deviceIndex"], -1);
  EXPECT_EQ(ping["version"], std::string("Norvex v") + kRunningVersion);

  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "cluster" / "node_client.py",
                                              {std::to_string(port), R"([{"op": "restart", "wait": 0.2}])",
                                               (appData.dir() / "cluster_key.dat").string()});
  EXPECT_TRUE(r.Succeeded()) << r.err;
  ASSERT_EQ(first.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  const platform::ChildResult ended = first.get();
  EXPECT_TRUE(ended.exited);
  EXPECT_EQ(ended.exitStatus, 0);

  const json again = PingNodeUntilItAnswers(port, appData.dir().path(), 30);
  const pid_t next = testsupport::FindWorkerNodeInstance(args, appData.dir().str());
  if (next > 0) kill(next, SIGTERM);
  ASSERT_FALSE(again.is_null()) << "no new instance answered on the same port";
  EXPECT_EQ(again["device"], "CPU Mode");
  EXPECT_GT(next, 0);
  // The node's log names the count-down of both instances.
  const std::string log = testsupport::ReadBinaryFile(appData.dir() / "worker_node" / "node_00000" / "log.txt");
  EXPECT_NE(log.find("Listening on port " + std::to_string(port) + "..."), std::string::npos) << log;
  EXPECT_NE(log.find("Received ACTION_RESTART request"), std::string::npos);
}

}  // namespace
