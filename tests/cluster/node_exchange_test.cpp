// The client's exchange against scripted loopback nodes: replies reach the sink, an upload series
// runs file after file on one connection, a silent node ends by the inactivity time-out.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <algorithm>
#include <thread>

#include "cluster/connection_log.h"
#include "cluster/node_exchange.h"
#include "cluster/scripted_node.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using clustertest::DecodeUploadPayload;
using clustertest::ReadClientRequest;
using clustertest::ReplyToClient;
using clustertest::ScriptedNode;

// Every exchange proves the key of a fresh application-data folder.
class NodeExchange : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
};

// Keeps what the exchange delivers. The detections count starts at 99, so an untouched 99 means
// the callback never ran, while an accepted empty result would leave 0.
struct RecordingReplySink : NodeReplySink {
  void OnNodeState(const NodeExchangeTarget& t, const NODE_STATE_REPLY& r) override {
    // The target is kept by name so a test can see that a reply is reported together with the node
    // it came from.
    name = t.name;
    states.push_back(r.state);
  }
  void OnDetections(const NodeExchangeTarget&, const std::vector<TRACK_DETECTION>& d) override {
    detections = d.size();
  }
  void OnUploadProgress(const NodeExchangeTarget&, int percent) override { progress.push_back(percent); }
  void OnUploadDone(const NodeExchangeTarget&, bool complete) override { done.push_back(complete); }
  std::string name;
  std::vector<int> states;
  size_t detections = 99;
  std::vector<int> progress;
  std::vector<bool> done;
};

TEST_F(NodeExchange, StateReplyReachesTheSink) {
  std::vector<uint8_t> received;
  ScriptedNode node([&](int fd) {
    NODE_PACKET_HEADER header;
    if (!ReadClientRequest(fd, header, received)) return;
    const NODE_STATE_REPLY reply{kNodeStateNoDataset, 0};
    ReplyToClient(fd, 99, {});  // unknown code: discarded
    // A reply carries the code of its request plus one. It follows a reply with an unknown code,
    // so the exchange has to read past that one and must not end on it.
    ReplyToClient(fd, ACTION_COMPUTE + 1, NodeRecordBytes(reply));
  });
  RecordingReplySink sink;
  const std::vector<uint8_t> payload{1, 2, 3};
  // The false argument means that a reply is awaited, the null pointer that no further uploads
  // follow, and the empty braces that the default options apply.
  EXPECT_EQ(RunNodeExchange(node.Target(), ACTION_COMPUTE, payload, false, nullptr, sink, {}),
            NodeExchangeEnd::kReplied);
  // The node filled this vector before it replied, so it is complete once the exchange has ended
  // with a reply.
  EXPECT_EQ(received, payload);
  EXPECT_EQ(sink.name, "node A");
  EXPECT_EQ(sink.states, std::vector<int>{kNodeStateNoDataset});
}

TEST_F(NodeExchange, MalformedRepliesEndTheExchangeUnused) {
  struct Case {
    int32_t reply;
    std::vector<uint8_t> payload;
  };
  // The limits are tried from both sides: a state of 7 bytes is one short, one of 9 is one too
  // long, and the bytes 2, 0, 0, 0 are a little-endian count of two detections with none behind
  // it.
  const Case cases[] = {
      {ACTION_COMPUTE + 1, std::vector<uint8_t>(7, 0)},          // short state
      {ACTION_DOWNLOAD + 1, {2, 0, 0, 0}},                        // count without its detections
      {ACTION_COMPUTE + 1, std::vector<uint8_t>(9, 0)},          // above the limit
  };
  for (const Case& c : cases) {
    ScriptedNode node([&](int fd) {
      NODE_PACKET_HEADER header;
      std::vector<uint8_t> request;
      // The node answers only after it has read a full request, so the key has been proved by then
      // and the failure comes from the reply itself.
      if (ReadClientRequest(fd, header, request)) ReplyToClient(fd, c.reply, c.payload);
    });
    RecordingReplySink sink;
    EXPECT_EQ(RunNodeExchange(node.Target(), ACTION_DOWNLOAD, {}, false, nullptr, sink, {}),
              NodeExchangeEnd::kBadReply);
    EXPECT_TRUE(sink.states.empty());
    // Still 99: the count of two was not passed on as a result, not even as an empty list.
    EXPECT_EQ(sink.detections, 99u);
  }
}

TEST_F(NodeExchange, UploadSeriesSendsEveryFileOnOneConnection) {
  testsupport::TempDir dir;
  std::vector<NODE_UPLOAD_FILE> files;
  for (int k = 0; k < 3; ++k) {
    const auto path = dir / ("f" + std::to_string(k));
    // File k is 5000 + k bytes long, so the sizes noted by the node tell the three files apart.
    std::ofstream(path, std::ios::binary) << std::string(5000 + k, static_cast<char>('a' + k));
    files.push_back(MakeNodeUploadFile(path.string(), path.filename().string(), k));
  }
  std::vector<std::string> stored;
  ScriptedNode node([&](int fd) {
    NODE_PACKET_HEADER header;
    std::vector<uint8_t> request;
    // The handler keeps reading requests from the same descriptor and leaves the loop when no
    // further request can be read, that is, when the client is done with the connection.
    while (ReadClientRequest(fd, header, request)) {
      const auto upload = DecodeUploadPayload(request);
      if (!upload || header.action != ACTION_UPLOAD) return;
      stored.push_back(upload->request.file + ":" + std::to_string(upload->request.index) + ":" +
                       std::to_string(upload->bytes.size()));
      // This empty reply is what lets the series move on to its next file.
      ReplyToClient(fd, ACTION_UPLOAD + 1, {});
    }
  });
  NodeUploadSeries series("ds", files);
  std::vector<uint8_t> first;
  // The caller prepares the payload of the first file; the exchange takes the later ones from the
  // series, which is why the series is passed along as well.
  ASSERT_TRUE(series.PreparePayload(first));
  RecordingReplySink sink;
  EXPECT_EQ(RunNodeExchange(node.Target(), ACTION_UPLOAD, first, false, &series, sink, {}), NodeExchangeEnd::kReplied);
  // Progress is the truncated share of finished files: 1 of 3 gives 33 and 2 of 3 gives 66. The
  // last file is reported by OnUploadDone and not as 100.
  EXPECT_EQ(sink.progress, (std::vector<int>{33, 66}));
  EXPECT_EQ(sink.done, std::vector<bool>{true});
  EXPECT_EQ(stored, (std::vector<std::string>{"f0:0:5000", "f1:1:5001", "f2:2:5002"}));
}

TEST_F(NodeExchange, SilentNodeEndsByTheInactivityTimeOut) {
  // Atomic because the test thread sets it while the node's handler polls it on another thread. It
  // is declared before the node, so it outlives the handler.
  std::atomic<bool> finished{false};
  ScriptedNode node([&](int fd) {
    NODE_PACKET_HEADER header;
    std::vector<uint8_t> request;
    // The request is read but never answered, and the loop below keeps the connection open. A
    // closed connection would end the exchange for another reason than silence.
    ReadClientRequest(fd, header, request);
    while (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  double fakeSeconds = 0.0;
  NodeExchangeOptions options;
  options.inactivitySeconds = 60.0;
  options.selectMillis = 10;
  // Each reading of the clock moves it one second on, so 60 seconds of silence pass after about
  // sixty readings, with no real waiting beyond the short select calls.
  options.clock = [&] { return fakeSeconds += 1.0; };
  RecordingReplySink sink;
  EXPECT_EQ(RunNodeExchange(node.Target(), ACTION_STATUS, {}, false, nullptr, sink, options),
            NodeExchangeEnd::kTimedOut);
  // The lower bound shows that the exchange did not give up early, the upper one that it stopped
  // within a few readings of the limit.
  EXPECT_GE(fakeSeconds, 60.0);
  EXPECT_LT(fakeSeconds, 70.0);
  // Has to be set before the node goes out of scope, or its handler would never return.
  finished = true;
}

TEST_F(NodeExchange, RequestWithoutReplyEndsWhenSentAndUnreachableNodeFails) {
  std::vector<uint8_t> received;
  ScriptedNode node([&](int fd) {
    NODE_PACKET_HEADER header;
    ReadClientRequest(fd, header, received);
  });
  RecordingReplySink sink;
  const NODE_STATUS_REQUEST abort{3, 0};
  // With the flag set to true the exchange ends with kSent as soon as the request has gone out,
  // and no reply is awaited.
  EXPECT_EQ(RunNodeExchange(node.Target(), ACTION_STATUS, std::vector<uint8_t>(NodeRecordBytes(abort).begin(),
                                                                                 NodeRecordBytes(abort).end()),
                            true, nullptr, sink, {}),
            NodeExchangeEnd::kSent);
  // This relies on nothing listening on loopback port 1, so the connection attempt itself fails.
  EXPECT_EQ(RunNodeExchange({"gone", "127.0.0.1", 1}, ACTION_PING, {}, false, nullptr, sink, {}),
            NodeExchangeEnd::kFailed);
}

TEST_F(NodeExchange, WithoutTheKeyFileNothingIsSent) {
  std::vector<std::string> log;
  SetConnectionLogSink([&log](std::unique_ptr<char[]> text) { log.emplace_back(text.get()); });
  RecordingReplySink sink;
  // No scripted node is started and no key is created before this call, so the fresh folder still
  // has no key file.
  EXPECT_EQ(RunNodeExchange({"node A", "127.0.0.1", 1}, ACTION_PING, {}, false, nullptr, sink, {}),
            NodeExchangeEnd::kFailed);
  // The sink captures log by reference and is installed globally, so it has to be removed before
  // log goes out of scope.
  SetConnectionLogSink(nullptr);
  ASSERT_FALSE(log.empty());
  // Searching backwards from position 0 matches only at the start of the text, so the message may
  // go on after this part.
  EXPECT_EQ(log[0].rfind("ReadClusterKey(...) failed for node 'node A': There is no cluster key on this machine yet", 0), 0u)
      << log[0];
  EXPECT_EQ(log.size(), 1u) << "no connection was tried";
}

TEST_F(NodeExchange, AnotherKeyFileIsRefusedByTheNode) {
  bool served = false;
  ScriptedNode node([&](int) { served = true; });
  // The node holds the key it read at its start; this instance now holds another one, so the
  // node's proof fails this side's check first and this side sends neither its proof nor the request.
  std::ofstream(ClusterKeyPath(), std::ios::binary | std::ios::trunc) << std::string(kClusterKeySize, 'k');
  RecordingReplySink sink;
  EXPECT_EQ(RunNodeExchange(node.Target(), ACTION_PING, {}, false, nullptr, sink, {}), NodeExchangeEnd::kBadReply);
  // The node works on its own thread; its results are read only after it has finished.
  node.Wait();
  EXPECT_FALSE(served);
  EXPECT_EQ(node.Refused(), 1);
}

// A process on a node's port without the key: whatever it sends in place of the node's proof,
// this side sends it nothing but its own nonce and takes no reply from it.
TEST_F(NodeExchange, AProcessWithoutTheKeyOnTheNodesPortGetsNothingAndReturnsNothing) {
  ClusterKey otherKey;
  otherKey.fill(0x5a);
  struct Case {
    const char* what;
    // Builds the bytes that the process sends where the node's proof belongs, given its own nonce
    // and the one the client sent.
    clustertest::NodeProofForNonce message;
  };
  // A well-formed download result with a count of zero. Nothing but the missing proof speaks
  // against it, and accepting it would turn the sink's 99 into 0.
  const std::vector<uint8_t> noDetections{0, 0, 0, 0};
  const Case cases[] = {
      {"a proof with another key",
       [&](const NodeNonce& nodeNonce, std::span<const uint8_t> clientNonce) {
         NodeProof proof;
         // The role, both nonces and their order are as in a genuine proof, so the key is the only
         // thing that differs.
         ComputeNodeProof(otherKey, NodeProofRole::kNode, nodeNonce, clientNonce, proof);
         return EncodeNodeMessage(ACTION_AUTH_NODE_PROOF, proof);
       }},
      {"the client's nonce sent back",
       [](const NodeNonce&, std::span<const uint8_t> clientNonce) {
         // Bytes the client chose itself must not pass as an answer to its own challenge.
         return EncodeNodeMessage(ACTION_AUTH_NODE_PROOF, clientNonce);
       }},
      {"a short proof",
       [](const NodeNonce& nodeNonce, std::span<const uint8_t>) {
         return EncodeNodeMessage(ACTION_AUTH_NODE_PROOF, std::span(nodeNonce).first(16));
       }},
      {"results without a proof",
       [&](const NodeNonce&, std::span<const uint8_t>) { return EncodeNodeMessage(ACTION_DOWNLOAD + 1, noDetections); }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    // Guards log in case lines are logged from more than one thread while the node is running.
    std::mutex logMutex;
    SetConnectionLogSink([&](std::unique_ptr<char[]> text) {
      std::lock_guard<std::mutex> lock(logMutex);
      log.emplace_back(text.get());
    });
    bool served = false;
    // The handler runs only once the client has proved the key in turn, so served turns true only
    // if this side went on after a bad proof.
    ScriptedNode node([&](int, int) { served = true; }, 1, c.message);
    RecordingReplySink sink;
    const NodeExchangeEnd end = RunNodeExchange(node.Target(), ACTION_DOWNLOAD, {}, false, nullptr, sink, {});
    node.Wait();
    // Removed after the node has finished and before log and its mutex, both captured by
    // reference, leave scope at the end of the loop body.
    SetConnectionLogSink(nullptr);
    EXPECT_EQ(end, NodeExchangeEnd::kBadReply) << c.what;
    EXPECT_FALSE(served) << c.what << ": this side sent its proof";
    EXPECT_EQ(node.Refused(), 1) << c.what;
    EXPECT_EQ(sink.detections, 99u) << c.what;
    // The last case sends a message of another kind instead of a wrong proof, so this exact log
    // line is asked for only in the other three.
    if (std::string(c.what) != "results without a proof") {
      EXPECT_NE(std::find(log.begin(), log.end(), "Node 'node A' did not prove the cluster key; nothing sent to it"),
                log.end())
          << c.what;
    }
  }
}

}  // namespace
