// A node served on 127.0.0.1 and spoken to by a Python client written from the protocol's tables:
// every action with its reply, the order of replies on one connection, and the requests and
// peers the node refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>

#include "cluster/cluster_key.h"
#include "cluster/connection_log.h"
#include "cluster/node_exchange.h"
#include "cluster/node_test_connection.h"
#include "cluster/node_test_files.h"
#include "cluster/worker_node_folder.h"
#include "cluster/worker_node_server.h"
#include "cluster/worker_node_upload.h"
#include "core/check_updates_dlg.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/sanitized_build.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Stands in for the program behind the server: it records the jobs and resets it is given and
// answers with fixed values. The server calls it from its own thread while the test reads, so jobs
// and resets are guarded by the mutex and jobIndex is atomic.
struct RecordingNodeHost : WorkerNodeHost {
  void StartClusterJob(const NODE_COMPUTE_BLOCK& block, const std::vector<std::string>& files) override {
    std::lock_guard<std::mutex> lock(mutex);
    jobs.emplace_back(block, files);
  }
  void PostClusterReset(int kind) override {
    std::lock_guard<std::mutex> lock(mutex);
    resets.push_back(kind);
  }
  int GetClusterJobIndex() override { return jobIndex; }
  int GetClusterState() override { return 5; }
  int GetProgressPercent() override { return 42; }

  std::mutex mutex;
  std::vector<std::pair<NODE_COMPUTE_BLOCK, std::vector<std::string>>> jobs;
  std::vector<int> resets;
  std::atomic<int> jobIndex{-1};
};

// A header as hex text for the client's raw requests.
std::string NodeHeaderHex(int32_t version, int32_t action, int64_t length) {
  // The struct's memory is dumped as it lies, 4 + 4 + 8 = 16 bytes or 32 digits, in the machine's
  // byte order. On a little-endian machine version 177074 begins with b2b30200.
  const NODE_PACKET_HEADER header{version, action, length};
  const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
  std::string hex;
  char pair[3];
  for (size_t i = 0; i < sizeof header; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex += pair;
  }
  return hex;
}

class WorkerNodeServerTest : public ::testing::Test {
 protected:
  // The sink is set before the server exists, so the lines of its start are caught too. The hooks
  // are in place before DoListen starts the thread that uses them.
  void SetUp() override {
    SetConnectionLogSink([this](std::unique_ptr<char[]> text) {
      std::lock_guard<std::mutex> lock(logMutex_);
      log_.emplace_back(text.get());
    });
    server_ = std::make_unique<WorkerNodeServer>(&host_);
    server_->SetCountdownStep(0);
    server_->SetClock([this] { return clock_.load(); }, 20);
    // The atomic is read once into free, so the test for -1 and the value returned cannot come
    // from two different settings.
    server_->SetFreeSpaceProbe([this](const fs::path& path) {
      const int64_t free = freeSpace_;
      return free < 0 ? FreeSpaceOf(path) : std::optional<uint64_t>(free);
    });
    // Node index 3, port 0 and device -4. Port 0 lets the system choose a free port, so tests
    // running side by side do not collide.
    server_->Configure(3, 0, -4);
    ASSERT_TRUE(server_->DoListen());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // DoListen returns while the thread may still be setting up; the bound port stays 0 until the
    // socket has one.
    while (server_->GetBoundPort() == 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(server_->GetBoundPort(), 0);
  }
  void TearDown() override {
    // The server goes first, while the sink, log_ and its mutex still exist for its last lines.
    // Left to the destructors it would go last of these, since log_ and logMutex_ are declared
    // after it and are destroyed before it.
    server_.reset();
    SetConnectionLogSink(nullptr);
  }

  // Runs the script to its end and returns one result per command, in order. A failed run gives an
  // empty array, which is why the tests assert the size before they index the result.
  json Client(const json& commands) {
    const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "cluster" / "node_client.py",
                                                {std::to_string(server_->GetBoundPort()), commands.dump(), ClusterKeyPath()});
    EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
    return r.Succeeded() ? json::parse(r.out) : json::array();
  }
  bool Logged(const std::string& line) { return LogCount(line) > 0; }
  // Waits for the node to log the line; false when it has not after 10 s.
  bool WaitLogged(const std::string& line) {
    // This deadline runs on real time, not on clock_, so it ends even when a test holds the node's
    // clock still.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Logged(line) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Logged(line);
  }
  // Counts whole lines that are equal, not lines containing the text. It takes logMutex_ itself,
  // so a caller must not hold that mutex already.
  std::ptrdiff_t LogCount(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex_);
    return std::count(log_.begin(), log_.end(), line);
  }
  fs::path Root() const { return WorkerNodeDir(); }

  // Declared first and so destroyed last, after everything that may still use the data folder.
  testsupport::ScopedAppData appData_;
  std::atomic<double> clock_{0};  // the node's clock of time-outs, in seconds
  std::atomic<int64_t> freeSpace_{-1};  // the free bytes uploads see; -1: the disk's own figure
  RecordingNodeHost host_;
  std::unique_ptr<WorkerNodeServer> server_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

TEST_F(WorkerNodeServerTest, PingViewLogAndStatusRepliesCarryTheirRecords) {
  std::ofstream(Root() / "top.bin") << std::string(1500, 'x');
  fs::create_directories(Root() / "ds_1" / "sub");
  std::ofstream(Root() / "ds_1" / "a.fits") << std::string(100, 'x');
  // The folder's number matches the node index 3 given to Configure; its log.txt is what the
  // viewlog command returns.
  fs::create_directories(Root() / "node_00003");
  std::ofstream(Root() / "node_00003" / "log.txt", std::ios::binary) << "line one\r\nline two\r\n";
  const json r = Client(json::array({
      {{"op", "ping"}},
      {{"op", "view"}},
      {{"op", "view"}, {"folder", "ds_1"}},
      {{"op", "viewlog"}},
      {{"op", "status"}, {"sub", 1}},
      {{"op", "status"}, {"sub", 2}, {"wait", 0.5}, {"probeClose", false}},
      {{"op", "status"}, {"sub", 3}, {"wait", 0.5}},
      {{"op", "raw"}, {"hex", NodeHeaderHex(177074, ACTION_STATUS, 0)}, {"wait", 0.5}},
  }));
  ASSERT_EQ(r.size(), 8u);
  const json& ping = r[0]["replies"][0];
  EXPECT_EQ(ping["action"], 1);
  EXPECT_EQ(ping["length"], 516);
  EXPECT_EQ(ping["deviceIndex"], -4);
  EXPECT_EQ(ping["device"], "CPU Mode");
  EXPECT_TRUE(ping["memory"].get<std::string>().ends_with(" MB"));
  EXPECT_EQ(ping["version"], std::string("Norvex v") + kRunningVersion);
  // Adding the 20 bytes of the log would give 1620 bytes, which also prints as 1.6 KB, so this
  // text does not tell whether the log is counted.
  EXPECT_EQ(ping["diskUsage"], "1.6 KB") << "1500 + 100 bytes";

  const json& root = r[1]["replies"][0];
  EXPECT_EQ(root["action"], 4);
  EXPECT_EQ(root["isRoot"], 1);
  EXPECT_EQ(root["path"], "");
  // The 20.0 is the log: two lines of 8 characters, each with its two-byte line end. The empty
  // folder inside ds_1 does not appear in the ds_1 listing below.
  EXPECT_EQ(root["entries"], json::parse(R"([["ds_1", 100.0, 1], ["node_00003", 20.0, 1], ["top.bin", 1500.0, 0]])"));
  const json& folder = r[2]["replies"][0];
  EXPECT_EQ(folder["isRoot"], 0);
  EXPECT_EQ(folder["path"], "ds_1");
  EXPECT_EQ(folder["entries"], json::parse(R"([["a.fits", 100.0, 0]])"));
  EXPECT_EQ(r[3]["replies"][0]["action"], 8);
  EXPECT_EQ(r[3]["replies"][0]["text"], "line one\r\nline two\r\n");
  // The host reports state 5, yet with jobIndex -1 the reply carries 4 as its first value. The
  // progress of 42 is passed on as it is.
  EXPECT_EQ(r[4]["replies"][0], json::parse(R"({"action": 14, "length": 8, "first": 4, "second": 42})"))
      << "no job: ready, whatever the progress";
  for (int i : {5, 6, 7}) EXPECT_TRUE(r[i]["replies"].empty()) << i;
  std::lock_guard<std::mutex> lock(host_.mutex);
  // The whole series posts two resets, kind 0 and then kind 1, although three status commands went
  // without a reply; a status header with no payload is one of those three.
  EXPECT_EQ(host_.resets, (std::vector<int>{0, 1}));
}

TEST_F(WorkerNodeServerTest, RequestsOnOneConnectionAreAnsweredInOrderAndBytesMayComeOneByOne) {
  // The last command joins four requests into one run of bytes. It expects three replies, because
  // action 99 is skipped without an answer and must not disturb the request after it.
  const json r = Client(json::array({
      {{"op", "view"}, {"folder", "none"}, {"repeat", 2}, {"expect", 2}},
      {{"op", "view"}, {"folder", "none"}, {"segmented", true}},
      {{"op", "raw"},
       {"hex", NodeHeaderHex(177074, ACTION_VIEW_LOG, 0) + NodeHeaderHex(177074, 99, 0) +
                   NodeHeaderHex(177074, ACTION_DOWNLOAD, 0) + NodeHeaderHex(177074, ACTION_FILE_CLEAN, 0)},
       {"expect", 3}},
  }));
  ASSERT_EQ(r.size(), 3u);
  ASSERT_EQ(r[0]["replies"].size(), 2u);
  EXPECT_EQ(r[0]["replies"][1]["path"], "none");
  ASSERT_EQ(r[1]["replies"].size(), 1u);
  EXPECT_EQ(r[1]["replies"][0]["path"], "none");
  EXPECT_EQ(r[1]["replies"][0]["count"], 0);
  ASSERT_EQ(r[2]["replies"].size(), 3u);
  EXPECT_EQ(r[2]["replies"][0], json::parse(R"({"action": 8, "length": 0, "text": ""})")) << "no log file yet";
  EXPECT_EQ(r[2]["replies"][1]["action"], 16) << "download";
  EXPECT_EQ(r[2]["replies"][2]["action"], 18) << "clean; the unknown request between is skipped";
  EXPECT_TRUE(Logged("Received unknown request (header)"));
}

TEST_F(WorkerNodeServerTest, AnUploadedDatasetIsFoundByItsTimesComputedOnAndItsResultsDownloadedOnce) {
  // The comma operator creates the folder before the stream opens its file; a stream does not
  // create missing folders by itself.
  std::ofstream((fs::create_directories(Root() / "ds_old"), Root() / "ds_old" / "old.fits")) << "old";
  testsupport::TempDir source;
  std::vector<double> times;
  json files = json::array();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "frame" + std::to_string(i) + ".fits";
    // The times go to the client as JSON numbers. The library writes a double with enough digits
    // to read back the same value, which the exact match needs.
    times.push_back(clustertest::WriteNodeTestFits(source / name, "2024-11-27T03:0" + std::to_string(i) + ":05.125"));
    files.push_back({{"name", name}, {"path", (source / name).string()}, {"index", i}});
  }
  // The next double above the second time. With the two correct times around it, the request must
  // still fail.
  const double offByOne = std::nextafter(times[1], 1e300);
  std::vector<TRACK_DETECTION> detections(2);
  detections[0] = {1.5, -2.5, 1.5, -2.5, 3.25, 812, {}, 100, 200, 0, {}};
  detections[1] = {1e9, 4.0, 1e9, 4.0, 1.0, 7, {}, -1, 5, 0, {}};
  // The first computation asks for the times of frames 2 and 0, in that order and without frame 1,
  // so it tests both the order of the files and a partial choice.
  const json r1 = Client(json::array({
      {{"op", "upload"}, {"dataset", "ds_20241127_031000"}, {"files", files}},
      {{"op", "status"}, {"sub", 0}, {"times", times}},
      {{"op", "status"}, {"sub", 0}, {"times", {times[0], offByOne, times[2]}}},
      {{"op", "compute"}, {"times", {times[2], times[0]}}, {"nodeCount", 2}, {"jobIndex", 1}},
      {{"op", "compute"}, {"times", {offByOne}}},
      {{"op", "download"}},
  }));
  ASSERT_EQ(r1.size(), 6u);
  ASSERT_EQ(r1[0]["replies"].size(), 3u);
  // Each file of the series gets an empty reply of its own, three in all.
  for (const json& reply : r1[0]["replies"]) EXPECT_EQ(reply, json::parse(R"({"action": 12, "length": 0})"));
  EXPECT_FALSE(fs::exists(Root() / "ds_old")) << "index 0 wiped the older dataset";
  EXPECT_EQ(r1[1]["replies"][0], json::parse(R"({"action": 10, "length": 8, "first": 0, "second": 1})"));
  EXPECT_EQ(r1[2]["replies"][0]["second"], 0) << "a one-ulp difference does not match";
  EXPECT_EQ(r1[3]["replies"][0], json::parse(R"({"action": 14, "length": 8, "first": 1, "second": 0})"));
  EXPECT_EQ(r1[4]["replies"][0]["first"], 3) << "no such dataset";
  // With no results the payload is the 4-byte count alone.
  EXPECT_EQ(r1[5]["replies"][0], json::parse(R"({"action": 16, "length": 4, "count": 0, "detections": []})"));
  {
    // The inner block releases the mutex before the next client runs, as the node's calls into the
    // host need the same one.
    std::lock_guard<std::mutex> lock(host_.mutex);
    ASSERT_EQ(host_.jobs.size(), 1u) << "only the found dataset starts a job";
    EXPECT_EQ(host_.jobs[0].first.jobIndex, 1);
    EXPECT_EQ(host_.jobs[0].first.nodeCount, 2);
    EXPECT_EQ(host_.jobs[0].first.threshold, 1200);
    EXPECT_EQ(host_.jobs[0].first.shares[0], 10000);
    const std::string dir = (fs::canonical(Root()) / "ds_20241127_031000").string();
    // The paths come in the order of the frames, 0 then 2, although the request named 2 first.
    EXPECT_EQ(host_.jobs[0].second, (std::vector<std::string>{dir + "/frame0.fits", dir + "/frame2.fits"}));
  }

  // The recording host computes nothing, so the test puts the results in the store itself, as a
  // finished job would.
  server_->Results().Fill(&detections);
  const json r2 = Client(json::array({{{"op", "download"}}, {{"op", "download"}}, {{"op", "clean"}}}));
  ASSERT_EQ(r2.size(), 3u);
  // A 4-byte count and two records of 56 bytes, 116 in all.
  EXPECT_EQ(r2[0]["replies"][0]["length"], 4 + 2 * 56);
  EXPECT_EQ(r2[0]["replies"][0]["detections"],
            json::parse(R"([[1.5, -2.5, 1.5, -2.5, 3.25, 812, 100, 200, 0], [1e9, 4.0, 1e9, 4.0, 1.0, 7, -1, 5, 0]])"));
  EXPECT_EQ(r2[1]["replies"][0]["count"], 0) << "handed out once";
  EXPECT_EQ(r2[2]["replies"][0]["action"], 18);
  EXPECT_FALSE(fs::exists(Root() / "ds_20241127_031000"));
}

TEST_F(WorkerNodeServerTest, ForeignPeersVersionsLengthsAndNamesAreRefused) {
  const fs::path outside = appData_.dir() / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "keep.fits") << "keep";
  fs::create_directory_symlink(outside, Root() / "link");
  testsupport::TempDir source;
  std::ofstream(source / "f.fits") << "data";
  const json file = {{"name", "f.fits"}, {"path", (source / "f.fits").string()}, {"index", 1}};
  // The order of the commands matters, since the replies are checked by position: 0 to 4 must be
  // closed, 5 breaks off, 6 is the ping after it, 7 to 14 are deletions, 15 and 16 views, and 17
  // to 20 uploads.
  json commands = json::array({
      {{"op", "ping"}, {"bind", "127.0.0.2"}, {"probeClose", true}},
      {{"op", "raw"}, {"hex", NodeHeaderHex(177075, ACTION_PING, 0)}, {"probeClose", true}},
      {{"op", "raw"}, {"hex", NodeHeaderHex(177074, ACTION_VIEW, -1)}, {"probeClose", true}},
      {{"op", "raw"}, {"hex", NodeHeaderHex(177074, ACTION_UPLOAD, int64_t{1} << 40)}, {"probeClose", true}},
      {{"op", "compute"}, {"nodeCount", 0}, {"probeClose", true}},
  });
  // A client that leaves in the middle of a payload: the next one is served as before.
  commands.push_back({{"op", "raw"}, {"hex", NodeHeaderHex(177074, ACTION_VIEW, 100) + "6473"}, {"wait", 0.2}});
  commands.push_back({{"op", "ping"}});
  // The link is named both as a file and as a part of a path. It is tried once more below as a
  // folder, since isFolder asks for a different deletion.
  const char* names[] = {"", "/x", "a/../b", "..", ".", "link/keep.fits", "link"};
  for (const char* name : names) commands.push_back({{"op", "delete"}, {"name", name}});
  commands.push_back({{"op", "delete"}, {"name", "link"}, {"isFolder", 1}});
  commands.push_back({{"op", "view"}, {"folder", "link"}});
  commands.push_back({{"op", "view"}, {"folder", "../.."}});
  for (const char* dataset : {"link", "..", "/tmp", "a/b"}) {
    commands.push_back({{"op", "upload"}, {"dataset", dataset}, {"files", {file}}});
  }
  const json r = Client(commands);
  ASSERT_EQ(r.size(), commands.size());
  // These are the foreign address, the wrong version, the negative length, the upload of 2^40
  // bytes and the node count of 0. They end the connection, while a bad name further down is just
  // answered.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(r[i]["replies"].empty()) << i;
    EXPECT_TRUE(r[i]["closed"]) << i;
  }
  EXPECT_TRUE(r[5]["replies"].empty());
  EXPECT_EQ(r[6]["replies"][0]["action"], 1);
  // Seven names and the one folder deletion: positions 7 to 14, each answered with a single byte
  // 0.
  for (size_t i = 7; i < 7 + std::size(names) + 1; ++i) {
    EXPECT_EQ(r[i]["replies"][0], json::parse(R"({"action": 6, "length": 1, "byte": 0})")) << commands[i].dump();
  }
  const size_t view = 7 + std::size(names) + 1;
  EXPECT_EQ(r[view]["replies"][0]["count"], 0);
  EXPECT_EQ(r[view + 1]["replies"][0]["count"], 0);
  for (size_t i = view + 2; i < r.size(); ++i) EXPECT_EQ(r[i]["replies"][0]["action"], 12) << "refused, still answered";
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << "outside untouched";
  EXPECT_TRUE(fs::exists(outside / "keep.fits"));
  // The link itself must also survive, not just what it points to.
  EXPECT_TRUE(fs::is_symlink(Root() / "link"));
  EXPECT_TRUE(Logged("Incompatible protocol version '177075' received from client '127.0.0.1'; should be '177074'"));
  EXPECT_TRUE(Logged("Refused connection from 127.0.0.2: not an allowed controlling host"));
  std::lock_guard<std::mutex> lock(host_.mutex);
  EXPECT_TRUE(host_.jobs.empty());
}

TEST_F(WorkerNodeServerTest, NoActionWithoutAProofOfTheClusterKey) {
  // As above, the comma makes the folder before the file is opened.
  std::ofstream((fs::create_directories(Root() / "ds_1"), Root() / "ds_1" / "a.fits")) << "keep";
  std::atomic<int> exitStatus{-1};
  // The launch hook reports success without starting anything, and the exit hook records instead
  // of ending the test. A restart that got through would therefore show as a changed exitStatus.
  server_->SetRestartHooks([](const std::vector<std::string>&, std::string*) { return 4242; },
                           [&exitStatus](int status) { exitStatus = status; });
  struct Case {
    const char* auth;
    json request;
  };
  // "none" covers a plain question, a restart and a deletion, so the proof is needed for more than
  // the actions that change something. "replay" asks for a deletion, which would leave a visible
  // trace.
  const Case refused[] = {
      {"none", {{"op", "ping"}}},
      {"none", {{"op", "restart"}}},
      {"none", {{"op", "delete"}, {"name", "ds_1"}, {"isFolder", 1}}},
      {"wrong", {{"op", "ping"}}},
      {"wrong", {{"op", "clean"}}},
      {"replay", {{"op", "clean"}}},
      {"nonce-only", {{"op", "ping"}}},
  };
  json commands = json::array();
  for (const Case& c : refused) {
    // A good proof first, so that "replay" has one to replay.
    commands.push_back({{"op", "ping"}});
    json request = c.request;
    request["auth"] = c.auth;
    request["probeClose"] = true;
    request["wait"] = 2;
    commands.push_back(request);
  }
  const json r = Client(commands);
  ASSERT_EQ(r.size(), commands.size());
  // Commands come in pairs: the even one is the good ping, the odd one the request that must be
  // refused and closed.
  for (size_t i = 0; i < r.size(); i += 2) {
    EXPECT_EQ(r[i]["replies"][0]["action"], 1) << "the key's owner is served";
    EXPECT_TRUE(r[i + 1]["replies"].empty()) << commands[i + 1].dump();
    EXPECT_TRUE(r[i + 1]["closed"]) << commands[i + 1].dump();
  }
  EXPECT_TRUE(fs::exists(Root() / "ds_1" / "a.fits"));
  EXPECT_EQ(exitStatus, -1) << "no restart";
  // The mutex is held for the checks below, so they count in log_ directly; LogCount would lock
  // the same mutex a second time.
  std::lock_guard<std::mutex> lock(logMutex_);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "Client '127.0.0.1': refused: no valid proof of the cluster key"),
            static_cast<std::ptrdiff_t>(std::size(refused)));
  // Seven good pings and seven such lines. Three of the refused requests are pings too, so a
  // higher count would mean that one had reached its action.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "Received ACTION_PING request"),
            static_cast<std::ptrdiff_t>(std::size(refused)));
  EXPECT_NE(std::find(log_.begin(), log_.end(), "LoadOrCreateClusterKey: Cluster key in '" + ClusterKeyPath() + "'"),
            log_.end());
}

// A ping on a proven connection, answered: every round of the node's loop that read it has also
// checked the time-outs of the other connections.
bool PingAnswered(clustertest::NodeTestConnection& c) {
  if (!c.Send(c.Message(ACTION_PING, {}))) return false;
  const auto reply = c.ReadMessage();
  // A reply's action number is one above that of its request.
  return reply && reply->header.action == ACTION_PING + 1;
}

TEST_F(WorkerNodeServerTest, SilentConnectionsAndSlowHeadersAreClosedAfterThirtySeconds) {
  const int port = server_->GetBoundPort();
  clustertest::NodeTestConnection silent(port);
  ASSERT_TRUE(silent.Prove());
  clustertest::NodeTestConnection slow(port);
  ASSERT_TRUE(slow.Prove());
  const std::vector<uint8_t> ping = slow.Message(ACTION_PING, {});
  // Five bytes are less than the 16-byte header, so the node has begun a header it cannot yet act
  // on.
  ASSERT_TRUE(slow.Send(std::span(ping).first(5)));
  clustertest::NodeTestConnection busy(port);
  ASSERT_TRUE(busy.Prove());
  ASSERT_TRUE(PingAnswered(busy));

  // The tests move clock_ and not real time. The ping on busy that follows each move makes sure
  // the node has run a round at the new time before the other connections are looked at.
  clock_ = 20;  // the slow header goes on, byte by byte
  ASSERT_TRUE(slow.Send(std::span(ping).subspan(5, 5)));
  ASSERT_TRUE(PingAnswered(busy));
  // Just under the limit: silent has been quiet for 29.5 s and the header of slow has been open as
  // long, so both must still be there.
  clock_ = 29.5;
  ASSERT_TRUE(PingAnswered(busy));
  EXPECT_TRUE(silent.OpenAndQuiet());
  EXPECT_TRUE(slow.OpenAndQuiet());

  // The byte at 20 s renewed the silence limit of slow but not the limit of its header, which
  // counts from the first byte at 0 s.
  clock_ = 30.5;
  ASSERT_TRUE(PingAnswered(busy));
  EXPECT_TRUE(silent.ClosedByNode()) << "30.5 s without a byte";
  EXPECT_TRUE(slow.ClosedByNode()) << "30.5 s into one header, though its last byte came 10.5 s ago";
  EXPECT_TRUE(busy.OpenAndQuiet());
  // No ping this time, as it would renew the connection: the last exchange was at 30.5 s, which
  // makes 30.5 s of silence.
  clock_ = 61;
  EXPECT_TRUE(busy.ClosedByNode()) << "silent since its reply at 30.5 s";
  // The two are silent and busy. The slow connection is logged under the header limit instead.
  EXPECT_EQ(LogCount("Client '127.0.0.1': closed: nothing received or sent for 30 s"), 2);
  EXPECT_EQ(LogCount("Client '127.0.0.1': closed: a header took longer than 30 s"), 1);
}

TEST_F(WorkerNodeServerTest, The65thProvenConnectionIsClosedAndTheNodeKeepsListening) {
  const int port = server_->GetBoundPort();
  std::vector<std::unique_ptr<clustertest::NodeTestConnection>> held;
  for (size_t k = 0; k < kMaxNodeConnections; ++k) {
    held.push_back(std::make_unique<clustertest::NodeTestConnection>(port));
    ASSERT_TRUE(held.back()->Prove()) << k;
  }
  // The answer shows that the last held connection is already being served, so the next one really
  // is one too many.
  ASSERT_TRUE(PingAnswered(*held.back()));
  clustertest::NodeTestConnection extra(port);
  ASSERT_TRUE(extra.Prove()) << "its handshake runs in a place of its own";
  EXPECT_TRUE(extra.ClosedByNode());
  EXPECT_TRUE(Logged("Refused connection from 127.0.0.1: already serving 64 connections"));
  // The newcomer is the one that goes; the connections already served keep their places.
  for (const auto& c : held) EXPECT_TRUE(c->OpenAndQuiet());

  // Closing one held connection frees its place, and the ping on the next one tests that it is
  // served and not just accepted.
  held.front()->Close();
  clustertest::NodeTestConnection next(port);
  ASSERT_TRUE(next.Prove()) << "a place came free";
  EXPECT_TRUE(PingAnswered(next));
}

TEST_F(WorkerNodeServerTest, SlowConnectionsWithoutTheKeyNeitherTakeTheKeyHoldersPlaceNorStay) {
  const int port = server_->GetBoundPort();
  // Another account's connections, each sending a byte of a header now and then: more of them
  // than there are places for connections waiting for their proof.
  const size_t slowCount = kMaxPendingNodeConnections + 16;
  std::vector<std::unique_ptr<clustertest::NodeTestConnection>> slow;
  const uint8_t oneByte[1] = {0xb2};
  for (size_t k = 0; k < slowCount; ++k) {
    slow.push_back(std::make_unique<clustertest::NodeTestConnection>(port));
    // Reading the challenge waits until the node has accepted this connection, so the order of
    // acceptance is that of k and the oldest are slow[0] onwards.
    ASSERT_TRUE(slow.back()->ReadChallenge()) << k;
    ASSERT_TRUE(slow.back()->Send(oneByte));
  }
  clustertest::NodeTestConnection keyHolder(port);
  ASSERT_TRUE(keyHolder.Prove());
  ASSERT_TRUE(PingAnswered(keyHolder));
  // The key holder's accept closed one more of the oldest.
  const size_t evicted = slowCount + 1 - kMaxPendingNodeConnections;
  // With 64 places, 80 slow connections push out 16 and the key holder pushes out one more: 80 + 1
  // - 64 = 17, which are slow[0] to slow[16].
  EXPECT_EQ(LogCount("Client '127.0.0.1': closed: the oldest of 64 connections without a proof of the cluster key"),
            static_cast<std::ptrdiff_t>(evicted));
  for (size_t k = 0; k < evicted; ++k) EXPECT_TRUE(slow[k]->ClosedByNode()) << k;

  clock_ = 4.5;
  // Another byte shortly before the limit must not buy more time: the 5 s count from the accept,
  // which happened at clock 0.
  for (size_t k = evicted; k < slowCount; ++k) ASSERT_TRUE(slow[k]->Send(oneByte));
  ASSERT_TRUE(PingAnswered(keyHolder));
  for (size_t k = evicted; k < slowCount; ++k) EXPECT_TRUE(slow[k]->OpenAndQuiet()) << k;
  clock_ = 5.5;
  ASSERT_TRUE(PingAnswered(keyHolder));
  for (size_t k = evicted; k < slowCount; ++k) EXPECT_TRUE(slow[k]->ClosedByNode()) << "no proof 5.5 s after accept";
  // The remaining 80 - 17 = 63 end by the time limit, so each slow connection is accounted for by
  // one of the two log lines.
  EXPECT_EQ(LogCount("Client '127.0.0.1': closed: no proof of the cluster key within 5 s"),
            static_cast<std::ptrdiff_t>(slowCount - evicted));
  EXPECT_TRUE(keyHolder.OpenAndQuiet()) << "proven: only the 30 s of silence end it";
}

TEST_F(WorkerNodeServerTest, RunningOutOfDescriptorsRefusesConnectionsButNotTheNextOnes) {
  const int port = server_->GetBoundPort();
  std::vector<std::unique_ptr<clustertest::NodeTestConnection>> waiting;
  // Made before the limit is lowered, so that connecting them later needs no new descriptor in
  // this process.
  for (int k = 0; k < 3; ++k) waiting.push_back(std::make_unique<clustertest::NodeTestConnection>());
  // No descriptor left in this process, which holds the node: its accept fails with EMFILE. The
  // limit is the lowest free descriptor number, so every number below it is taken.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  // dup returns the lowest free number, which is closed again at once. The limit is one above the
  // highest number allowed, so setting it to lowestFree permits the numbers in use and no new one.
  const int lowestFree = dup(0);
  ASSERT_GE(lowestFree, 0);
  close(lowestFree);
  rlimit tight = old;
  tight.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  // The outcome is gathered in a flag because a failed ASSERT would leave the test at once, with
  // the tight limit still set for the tests that follow.
  bool allClosed = true;
  for (const auto& c : waiting) allClosed = allClosed && c->Connect(port) && c->ClosedByNode();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
  EXPECT_TRUE(allClosed);
  EXPECT_TRUE(Logged("accept(...) returned INVALID_SOCKET: Too many open files"));
  // One line for each of the three connections, so none was left waiting in the listen queue.
  EXPECT_EQ(LogCount("Refused a connection: no file descriptor left"), 3);

  clustertest::NodeTestConnection next(port);
  ASSERT_TRUE(next.Prove()) << "the node still listens";
  EXPECT_TRUE(PingAnswered(next));
}

// Counts the pings that RunNodeExchange hands over, so the test can compare answers with
// questions.
struct PingCountSink : NodeReplySink {
  void OnPing(const NodeExchangeTarget&, const NODE_PING_INFO&) override { ++pings; }
  int pings = 0;
};

// Thousands of connections from another account, each holding its place until a hundred newer
// ones came, while the key holder pings the node through the program's own exchange: every ping is
// answered, and the lines of the flood wait in a bounded queue (this sink, like the main thread of
// a busy program, takes none of them until the flood is over).
TEST_F(WorkerNodeServerTest, AConnectFloodCostsABoundedQueueOfLinesAndTheKeyHolderIsServed) {
  std::mutex queueMutex;
  std::vector<std::string> queued;
  // This replaces the fixture's sink, so log_ receives nothing more in this test and Logged cannot
  // be used in it.
  SetConnectionLogSink(
      [&](std::unique_ptr<char[]> text) {
        std::lock_guard<std::mutex> lock(queueMutex);
        queued.emplace_back(text.get());
      },
      ConnectionLogDelivery::kQueued);
  const int port = server_->GetBoundPort();
  constexpr int kFlooders = 2;
  constexpr size_t kConnectionsEach = 1000;
  // Counts the threads still running. Each lowers it as its last step, which lets the ping loop
  // end with the flood.
  std::atomic<int> flooding{kFlooders};
  std::atomic<size_t> connected{0};
  std::vector<std::thread> flooders;
  for (int t = 0; t < kFlooders; ++t) {
    flooders.emplace_back([&] {
      std::deque<std::unique_ptr<clustertest::NodeTestConnection>> held;
      for (size_t k = 0; k < kConnectionsEach; ++k) {
        held.push_back(std::make_unique<clustertest::NodeTestConnection>(port));
        connected += 1;
        // Each thread keeps its newest 100 connections, so the two together hold about 200 open at
        // a time; taking out the oldest closes it on the client's side.
        if (held.size() > 100) held.pop_front();
      }
      --flooding;
    });
  }
  int asked = 0;
  PingCountSink sink;
  NodeExchangeOptions options;
  options.inactivitySeconds = 20;  // a hang guard only
  // At least 10 pings are sent, even if the flood is over before that many were asked.
  while (flooding > 0 || asked < 10) {
    ++asked;
    // EXPECT and not ASSERT: leaving the test here would destroy threads that have not been
    // joined, which ends the process.
    EXPECT_EQ(RunNodeExchange({"node A", "127.0.0.1", port}, ACTION_PING, {}, false, nullptr, sink, options),
              NodeExchangeEnd::kReplied)
        << "ping " << asked << " after " << connected << " connections";
  }
  for (std::thread& t : flooders) t.join();
  // Each exchange must have delivered exactly one ping record, not just ended as replied.
  EXPECT_EQ(sink.pings, asked);
  size_t held = 0;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    held = queued.size();
  }
  EXPECT_LE(held, kConnectionLogMaxQueued);
  EXPECT_GT(ConnectionLogLineArrived(), 0u) << "the lines beyond the bound were counted";
  // The node's last lines must not reach this test's sink once it is gone.
  server_.reset();
  // The sink refers to queued and queueMutex, locals of this test, so it is removed before they
  // go. Resetting the already empty server_ again in TearDown does nothing.
  SetConnectionLogSink(nullptr);
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when missing.
long ProcStatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    // The colon makes the field name match whole. stol skips the blanks and stops at the unit, so
    // "VmRSS:   1234 kB" gives 1234.
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

TEST_F(WorkerNodeServerTest, ALargeUploadStreamsToDiskWithoutGrowingTheNode) {
  // The memory bound is checked at full size in the normal build; under the sanitizers a small file
  // checks the same path without minutes of instrumented copying.
  const uint64_t size = testsupport::SanitizedBuild() ? uint64_t{8} << 20 : uint64_t{200} << 20;
  testsupport::TempDir source;
  {
    std::ofstream out(source / "big.fits", std::ios::binary);
    std::vector<char> block(1 << 20);
    for (uint64_t at = 0; at < size; at += block.size()) {
      // One byte in every 4096 gets a value that follows from its position, for example 2 * 31 =
      // 62 at offset 8192, so pages swapped within a block would fail the comparison.
      for (size_t i = 0; i < block.size(); i += 4096) block[i] = static_cast<char>((at + i) / 4096 * 31);
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  // Measured after the source file is written and its block released, so that the memory used to
  // make the file is not counted as the node's.
  const long idleKb = ProcStatusKb("VmRSS");
  // The peak is counted from here on (writing 5 resets it).
  const bool peakReset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
  const json r = Client(json::array({{{"op", "upload"},
                                      {"dataset", "ds_big"},
                                      {"files", {{{"name", "big.fits"}, {"path", (source / "big.fits").string()},
                                                  {"index", 0}}}}}}));
  // The node runs in this process, and the client is a separate one, so the peak covers the node's
  // side of the transfer and not the client's memory.
  const long peakKb = ProcStatusKb("VmHWM");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["replies"][0], json::parse(R"({"action": 12, "length": 0})"));
  ASSERT_EQ(fs::file_size(Root() / "ds_big" / "big.fits"), size);
  EXPECT_TRUE(testsupport::FilesEqual(source / "big.fits", Root() / "ds_big" / "big.fits"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Root() / "ds_big"), fs::directory_iterator()), 1) << "no temporary file";
  // Skipped this late on purpose: the reply, the size, the content and the absence of a temporary
  // file are checked in any case, and just the memory bound needs the reset.
  if (!peakReset) GTEST_SKIP() << "/proc/self/clear_refs cannot reset the peak here";
  // The bound is 64 MiB. Holding the 200 MiB file of the normal build in memory would go well past
  // it.
  EXPECT_LT(peakKb - idleKb, 64 * 1024) << "resident memory grew from " << idleKb << " kB to a peak of " << peakKb << " kB";
}

TEST_F(WorkerNodeServerTest, UploadsOfTheNodesOwnFilesOutsideItsFolderOrBeyondTheFreeSpaceAreRefused) {
  fs::create_directories(Root() / "node_00003");
  std::ofstream(Root() / "node_00003" / "log.txt") << "the node's own log";
  testsupport::TempDir source;
  std::ofstream(source / "f.fits") << std::string(5000, 'f');
  std::ofstream(source / "g.fits") << "small";
  // The name sent to the node and the source file are given separately, so a small harmless file
  // can be sent under a refused name.
  const auto file = [&source](const std::string& name, const std::string& from, int index) {
    return json{{"name", name}, {"path", (source / from).string()}, {"index", index}};
  };
  // Between the two sizes: the 5000 bytes of f.fits do not fit, the 5 bytes of g.fits do.
  freeSpace_ = 1000;
  // Each refused file is still answered and its bytes dropped, so the series goes on.
  const json r = Client(json::array({
      {{"op", "upload"}, {"dataset", "ds_1"}, {"files", {file("log.txt", "g.fits", 0), file("g.fits", "g.fits", 1)}}},
      {{"op", "upload"}, {"dataset", "node_00003"}, {"files", {file("log.txt", "g.fits", 1)}}},
      {{"op", "upload"}, {"dataset", "ds_1"}, {"files", {file("../x", "g.fits", 1), file("log_archived.txt", "g.fits", 2)}}},
      {{"op", "upload"}, {"dataset", "ds_1"}, {"files", {file("big.fits", "f.fits", 3), file("h.fits", "g.fits", 4)}}},
  }));
  ASSERT_EQ(r.size(), 4u);
  for (const json& exchange : r) {
    for (const json& reply : exchange["replies"]) EXPECT_EQ(reply, json::parse(R"({"action": 12, "length": 0})"));
  }
  EXPECT_EQ(testsupport::ReadBinaryFile(Root() / "node_00003" / "log.txt"), "the node's own log");
  std::vector<std::string> stored;
  for (const auto& e : fs::directory_iterator(Root() / "ds_1")) stored.push_back(e.path().filename().string());
  std::sort(stored.begin(), stored.end());
  // One good file follows a refused name and the other follows the file that did not fit, so
  // neither refusal put the connection out of step.
  EXPECT_EQ(stored, (std::vector<std::string>{"g.fits", "h.fits"}));
  // Where "../x" would have landed, seen from ds_1.
  EXPECT_FALSE(fs::exists(Root() / "x"));
  EXPECT_TRUE(Logged("Client '127.0.0.1': refused upload name 'ds_1/log.txt': one of the node's own files"));
  EXPECT_TRUE(Logged("Client '127.0.0.1': refused upload name 'node_00003/log.txt': one of the node's own files"));
  EXPECT_TRUE(Logged("Client '127.0.0.1': refused upload name 'ds_1/../x': a name outside the node's folder"));
  EXPECT_TRUE(Logged("Unable to store 'ds_1/big.fits': 5000 bytes do not fit in the 1000 bytes free"));
}

TEST_F(WorkerNodeServerTest, AnUploadCutShortLeavesNoFile) {
  NODE_UPLOAD_HEADER head{};
  SetNodeText(head.dataset, "ds_cut");
  SetNodeText(head.file, "a.fits");
  head.size = 100000;
  // Room for the upload header and the full 100000 bytes, filled with 7; the header is then copied
  // over the front.
  std::vector<uint8_t> payload(sizeof head + head.size, 7);
  std::memcpy(payload.data(), &head, sizeof head);
  {
    clustertest::NodeTestConnection client(server_->GetBoundPort());
    ASSERT_TRUE(client.Prove());
    // The connection ends after 60000 of the file's bytes.
    const std::vector<uint8_t> message = client.Message(ACTION_UPLOAD, payload);
    // The packet header announces the whole payload, but 40000 bytes of the file are held back.
    // The end of the block destroys the client, which closes the connection.
    ASSERT_TRUE(client.Send(std::span(message).first(sizeof(NODE_PACKET_HEADER) + sizeof head + 60000)));
  }
  // Once the node saw the end of the cut connection, nothing of the file is left. The node logs the
  // disconnection before it drops the connection and its part file, so the check waits for both.
  ASSERT_TRUE(WaitLogged("Client '127.0.0.1': disconnected"));
  // Asserted first because an empty folder proves something just when the upload had started, and
  // is_empty would throw on a missing one.
  ASSERT_TRUE(fs::exists(Root() / "ds_cut")) << "the upload was begun";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::is_empty(Root() / "ds_cut") && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(fs::is_empty(Root() / "ds_cut"));
}

TEST_F(WorkerNodeServerTest, ARestartStartsTheSameNodeAgainOrKeepsServingWhenItCannot) {
  std::vector<std::string> launched;
  std::atomic<int> exitStatus{-1};
  // A return of -1 stands for a launch that failed, with the reason handed back through error.
  server_->SetRestartHooks([&launched](const std::vector<std::string>& args, std::string* error) {
    launched = args;
    *error = "no such program";
    return -1;
  }, [&exitStatus](int status) { exitStatus = status; });
  const json r1 = Client(json::array({{{"op", "restart"}, {"wait", 0.3}}, {{"op", "ping"}}}));
  EXPECT_EQ(launched, server_->RestartArguments());
  ASSERT_EQ(launched.size(), 5u);
  // The first argument is the program and varies with the machine, so it is left out. The port is
  // the configured 0, not the one the system chose.
  EXPECT_EQ(std::vector<std::string>(launched.begin() + 1, launched.end()),
            (std::vector<std::string>{"2", "3", "0", "-4"}));
  EXPECT_EQ(exitStatus, -1) << "the node did not end";
  EXPECT_TRUE(Logged("LaunchSelf: Unable to start a new instance: no such program"));
  EXPECT_EQ(r1[1]["replies"][0]["action"], 1) << "and still answers";

  // A positive result counts as a started instance, upon which the node ends with status 0. The
  // exit hook just records that, so the test process goes on.
  server_->SetRestartHooks([](const std::vector<std::string>&, std::string*) { return 4242; },
                           [&exitStatus](int status) { exitStatus = status; });
  Client(json::array({{{"op", "restart"}, {"wait", 0.3}}}));
  EXPECT_EQ(exitStatus, 0);
}

TEST_F(WorkerNodeServerTest, ASecondListenIsRefusedWhileTheThreadRuns) {
  // SetUp has already started the thread, so this is the second call.
  EXPECT_FALSE(server_->DoListen());
  EXPECT_TRUE(Logged("DoListen: Server thread is still running; will not start another thread"));
  // The countdown lines come from the first listen: a step of 0 removes the waiting but not the
  // lines.
  EXPECT_TRUE(Logged("...0"));
  EXPECT_TRUE(Logged("...2"));
  EXPECT_TRUE(Logged("Listening on port 0..."));
}

TEST(WorkerNodeCmdLine, OnlyMode2WithExactlyFiveArgumentsStartsANode) {
  testsupport::ScopedAppData appData;
  RecordingNodeHost host;
  WorkerNodeServer server(&host);
  server.SetCountdownStep(0);
  // One argument too few, one too many, and the right number with mode 1. None may start the
  // thread or, as checked after the loop, set the node index.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"norvex", "2", "3", "4500"}, {"norvex", "2", "3", "4500", "-4", "x"}, {"norvex", "1", "3", "4500", "-4"}}) {
    EXPECT_FALSE(server.HandleCmdLine(args));
    EXPECT_FALSE(server.IsRunning());
  }
  EXPECT_EQ(server.GetNodeIndex(), -1);
  // The same form of arguments as the restart test expects from RestartArguments, so a restarted
  // node passes this check.
  EXPECT_TRUE(server.HandleCmdLine({"norvex", "2", "3", "0", "-4"}));
  EXPECT_EQ(server.GetNodeIndex(), 3);
  EXPECT_EQ(server.GetDeviceIndex(), -4);
  // The thread is running when the test ends. The locals go in reverse order, so the server is
  // destroyed before the host and the data folder it uses.
  EXPECT_TRUE(server.IsRunning());
}

}  // namespace
