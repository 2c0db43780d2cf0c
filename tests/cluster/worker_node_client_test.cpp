// The worker-node client against scripted loopback nodes: operations address nodes of the stored
// list, replies arrive on the main thread as messages to the window open at that moment.
#include "cluster/worker_node_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "cluster/scripted_node.h"
#include "core/message_codes.h"
#include "core/wnd.h"
#include "platform/main_thread.h"
#include "support/scoped_app_data.h"

namespace {

using clustertest::ReadClientRequest;
using clustertest::ReplyToClient;
using clustertest::ScriptedNode;

// A flat copy of one delivered message, so tests can compare plain values after the payload
// objects are gone. The meaning of value follows from code; for MSG_NODE_RUN_STATUS it is the
// reply's found field.
struct ClientMessage {
  int code;
  std::string node;
  int64_t value;  // the percent, a state or the detection count
};

// Records the messages of the cluster status window and frees their payloads.
class RecordingClusterWindow : public CWnd {
 public:
  // Where a payload sits depends on the code: the node name is text in w for progress, upload-done
  // and download messages, text in l for a compute reply, and part of the NodeIdentity in w for a
  // run status. Taking the wrong parameter would treat a number or another object as the text.
  // Codes without a branch are ignored and their parameters are left untaken.
  void HandleMessage(int code, int64_t w, int64_t l) override {
    if (code == MSG_JOB_FINISHED || code == MSG_NODE_UPLOAD_DONE) {
      // Here l is a plain number, not a payload, so it is copied and not taken. The text is held
      // by a temporary that lasts to the end of the statement, by which time node has its own
      // copy.
      messages.push_back({code, TakeMessageText(w).get(), l});
    } else if (code == MSG_NODE_COMPUTE_REPLY) {
      const auto state = TakeMessageObject<NODE_STATE_REPLY>(w);
      messages.push_back({code, TakeMessageText(l).get(), state->state});
    } else if (code == MSG_DOWNLOAD_DATA) {
      const auto detections = TakeMessageObject<std::vector<TRACK_DETECTION>>(l);
      messages.push_back({code, TakeMessageText(w).get(), static_cast<int64_t>(detections->size())});
    } else if (code == MSG_NODE_RUN_STATUS) {
      const auto identity = TakeMessageObject<NodeIdentity>(w);
      const auto found = TakeMessageObject<NODE_FIND_REPLY>(l);
      messages.push_back({code, identity->name, found->found});
    }
  }
  std::vector<ClientMessage> messages;
};

// A node that stores every file it is sent.
void StoreEveryUpload(int fd) {
  // One connection carries several requests, so the loop answers until ReadClientRequest reports
  // no further one. The reply code is the request's action plus one, and the payload is empty.
  NODE_PACKET_HEADER header;
  std::vector<uint8_t> request;
  while (ReadClientRequest(fd, header, request)) ReplyToClient(fd, ACTION_UPLOAD + 1, {});
}

// Plays the windows the client talks to and records what reaches each of them. A closed window is
// played by returning false, and on that path the payload is not taken.
class FakeClientHost : public WorkerNodeClientHost {
 public:
  bool DeliverReply(NodeReplyWindow which, int code, int64_t w, int64_t l) override {
    // The request to show the browser goes to the controller, so it succeeds whatever browserOpen
    // says.
    if (which == NodeReplyWindow::kController && code == MSG_SHOW_VIEW_NODE) {
      browser.push_back("show");
      return true;
    }
    if (which == NodeReplyWindow::kViewNode && code == MSG_NODE_LISTING) {
      if (!browserOpen) return false;
      // A zero l marks the start of a listing and w then holds the root flag; otherwise l is the
      // payload of one entry.
      if (l == 0) {
        browser.push_back("start root=" + std::to_string(w));
      } else {
        const auto entry = TakeMessageObject<NODE_FILE_ENTRY>(l);
        // std::to_string writes a floating-point size with six decimals, so 2880 is recorded as
        // "2880.000000".
        browser.push_back(std::string("entry ") + entry->name + " " + std::to_string(entry->size));
      }
      return true;
    }
    // Anything not handled above must be for an open cluster status window. The check comes before
    // HandleMessage, so a refused message keeps its payloads untouched.
    if (which != NodeReplyWindow::kClusterStatus || !windowOpen) return false;
    window.HandleMessage(code, w, l);
    return true;
  }
  bool HasReferenceImage() override { return hasImage; }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  bool SetViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                         const std::string& path) override {
    if (!browserOpen) return false;
    browser.push_back("node " + name + " " + hostname + ":" + std::to_string(port) + " '" + path + "'");
    return true;
  }
  void RefreshViewNode() override { browser.push_back("refresh"); }
  // What reached the node file browser, in order.
  std::vector<std::string> browser;
  bool browserOpen = true;
  RecordingClusterWindow window;
  bool windowOpen = true;
  bool hasImage = true;
  std::vector<std::string> errors;
};

class WorkerNodeClientTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  // Stores a list with one node per port, named as given.
  void StoreNodes(const std::vector<std::pair<std::string, int32_t>>& nodes) {
    std::vector<NODE_WORKER> list;
    for (const auto& [name, port] : nodes) list.push_back(MakeWorkerNode(name, "127.0.0.1", port));
    ASSERT_TRUE(WriteWorkerNodeList(list));
  }
  bool RunUntil(const std::function<bool()>& done) { return platform::DefaultPlainLoop().RunUntil(done, 10); }
  // Once no exchange is running, messages may still be queued on the main loop, so they are
  // processed before a test looks at the host. The comparison with 0 only turns that call into a
  // condition; if the wait fails, it is not made.
  bool AllEnded() {
    return RunUntil([&] { return client.RunningExchanges() == 0; }) &&
           platform::DefaultPlainLoop().ProcessPending() >= 0;
  }

  testsupport::ScopedAppData appData;
  // Declared before client, which holds a pointer to it: members are destroyed in reverse order,
  // so the host outlives the client.
  FakeClientHost host;
  WorkerNodeClient client{&host};
};

// Percentages are cut to whole numbers: one file of three gives 33 and two give 66, not 67. The
// third file posts no 100; the completion message takes its place, which makes three messages in
// all.
TEST_F(WorkerNodeClientTest, ThreeFileUploadPosts33And66ThenDone) {
  std::vector<NODE_UPLOAD_FILE> files;
  for (int k = 0; k < 3; ++k) {
    const std::string path = appData.File("img" + std::to_string(k) + ".fits");
    // The temporary stream is closed at the end of this statement, so the 100 bytes are on disk
    // before the client opens the file.
    std::ofstream(path, std::ios::binary) << std::string(100, 'x');
    files.push_back(MakeNodeUploadFile(path, "img" + std::to_string(k) + ".fits", k));
  }
  ScriptedNode node(StoreEveryUpload);
  StoreNodes({{"alpha", node.Port()}});
  ASSERT_TRUE(client.UploadDataset("alpha", "ds_1", files));
  ASSERT_TRUE(AllEnded());
  ASSERT_EQ(host.window.messages.size(), 3u);
  EXPECT_EQ(host.window.messages[0].code, MSG_JOB_FINISHED);
  EXPECT_EQ(host.window.messages[0].value, 33);
  EXPECT_EQ(host.window.messages[1].value, 66);
  EXPECT_EQ(host.window.messages[2].code, MSG_NODE_UPLOAD_DONE);
  EXPECT_EQ(host.window.messages[2].value, kNodeUploadComplete);
  EXPECT_EQ(host.window.messages[2].node, "alpha");
}

TEST_F(WorkerNodeClientTest, UploadStoppedByAnUnreadableFileIsReportedFailed) {
  const std::string path = appData.File("first.fits");
  std::ofstream(path, std::ios::binary) << "abc";
  // The second file is never created. The first one is readable, so the upload starts and returns
  // true, and the failure can only arrive later as a message. Just the last message is checked,
  // since progress may come before it.
  const std::vector<NODE_UPLOAD_FILE> files{MakeNodeUploadFile(path, "first.fits", 1),
                                            MakeNodeUploadFile(appData.File("gone.fits"), "gone.fits", 2)};
  ScriptedNode node(StoreEveryUpload);
  StoreNodes({{"alpha", node.Port()}});
  ASSERT_TRUE(client.UploadDataset("alpha", "ds_1", files));
  ASSERT_TRUE(AllEnded());
  ASSERT_FALSE(host.window.messages.empty());
  EXPECT_EQ(host.window.messages.back().code, MSG_NODE_UPLOAD_DONE);
  EXPECT_EQ(host.window.messages.back().value, kNodeUploadFailed);
  // A first file that cannot be read sends nothing at all.
  EXPECT_FALSE(client.UploadDataset("alpha", "ds_2", {MakeNodeUploadFile(appData.File("gone.fits"), "g", 0)}));
}

TEST_F(WorkerNodeClientTest, LongNodeNameIsCopiedWholeIntoStateAndDatasetReplies) {
  const std::string longName(1023, 'n');
  ScriptedNode node(
      [](int fd, int number) {
        NODE_PACKET_HEADER header;
        std::vector<uint8_t> request;
        if (!ReadClientRequest(fd, header, request)) return;
        // The connection number selects the reply, so the test lets the first exchange end before
        // it starts the second. The fields differ on purpose: state 2 beside 100 here, found 1
        // beside 0 below, so reading the wrong field would show.
        if (number == 0) ReplyToClient(fd, ACTION_COMPUTE + 1, NodeRecordBytes(NODE_STATE_REPLY{2, 100}));
        if (number == 1) ReplyToClient(fd, ACTION_STATUS + 1, NodeRecordBytes(NODE_FIND_REPLY{0, 1}));
      },
      2);
  StoreNodes({{longName, node.Port()}});
  ASSERT_TRUE(client.SendNodeStatus(longName, EncodeNodeStatusRequest(1, {})));
  ASSERT_TRUE(AllEnded());
  ASSERT_TRUE(client.SendNodeStatus(longName, EncodeNodeStatusRequest(0, {2460000.5})));
  ASSERT_TRUE(AllEnded());
  ASSERT_EQ(host.window.messages.size(), 2u);
  EXPECT_EQ(host.window.messages[0].code, MSG_NODE_COMPUTE_REPLY);
  EXPECT_EQ(host.window.messages[0].node, longName);
  EXPECT_EQ(host.window.messages[0].value, 2);
  EXPECT_EQ(host.window.messages[1].code, MSG_NODE_RUN_STATUS);
  EXPECT_EQ(host.window.messages[1].node, longName);
  EXPECT_EQ(host.window.messages[1].value, 1);
}

TEST_F(WorkerNodeClientTest, DetectionsNeedTheWindowAndAReferenceImage) {
  struct Case {
    bool windowOpen, hasImage;
    size_t expected;
  };
  // The fake host does not look at hasImage when it delivers, so the second case passes only if
  // the client itself asks for the reference image. In the third case the closed window refuses
  // the message.
  for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
    host.window.messages.clear();
    host.windowOpen = c.windowOpen;
    host.hasImage = c.hasImage;
    ScriptedNode node([](int fd) {
      NODE_PACKET_HEADER header;
      std::vector<uint8_t> request;
      if (!ReadClientRequest(fd, header, request)) return;
      ReplyToClient(fd, ACTION_DOWNLOAD + 1, std::vector<uint8_t>(4, 0));  // count 0
    });
    // Each round has its own node, so the list is written again with that node's port.
    StoreNodes({{"beta", node.Port()}});
    ASSERT_TRUE(client.DownloadNodeResults("beta"));
    ASSERT_TRUE(AllEnded());
    ASSERT_EQ(host.window.messages.size(), c.expected);
    if (c.expected) {
      EXPECT_EQ(host.window.messages[0].value, 0);  // an empty list
    }
  }
}

TEST_F(WorkerNodeClientTest, UnlistedNodeStartsNothing) {
  // With one node stored, 0 is the only valid index: 1 lies just past the end and -1 before the
  // start.
  StoreNodes({{"alpha", 1}});
  EXPECT_FALSE(client.DownloadNodeResults("beta"));
  EXPECT_FALSE(client.ViewNodeByIndex(1));
  EXPECT_FALSE(client.RestartNodeByIndex(-1));
  EXPECT_EQ(client.RunningExchanges(), 0);
}

TEST_F(WorkerNodeClientTest, ClearRequestEndsWithoutAReplyAndPollsDoNotPileUp) {
  // Declared before the node, whose handler refers to it, so it is still alive when the node is
  // destroyed.
  std::atomic<bool> release{false};
  ScriptedNode node(
      [&](int fd, int number) {
        NODE_PACKET_HEADER header;
        std::vector<uint8_t> request;
        if (number == 0) {
          // A progress request held unanswered until the test lets go.
          ReadClientRequest(fd, header, request);
          while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          return;
        }
        ReadClientRequest(fd, header, request);  // the clear request; the client closes after it
        char byte;
        // Waiting here keeps the node's end of the connection open, so it is the client that has
        // to end the exchange.
        recv(fd, &byte, 1, 0);
      },
      2);
  StoreNodes({{"alpha", node.Port()}});
  ASSERT_TRUE(client.SendNodeStatus("alpha", EncodeNodeStatusRequest(1, {})));
  // The first poll is still unanswered, because release is set only afterwards, so a second one to
  // the same node is refused.
  EXPECT_FALSE(client.SendNodeStatus("alpha", EncodeNodeStatusRequest(1, {})));
  release = true;
  ASSERT_TRUE(AllEnded());
  ASSERT_TRUE(client.SendNodeStatus("alpha", EncodeNodeStatusRequest(2, {})));
  ASSERT_TRUE(AllEnded());
  EXPECT_TRUE(host.window.messages.empty());
}

// A client going away (the program ending) ends the exchanges it started rather than leaving
// their threads waiting on the network while the process exits.
TEST_F(WorkerNodeClientTest, AClientGoingAwayEndsTheExchangesItStarted) {
  std::atomic<bool> requested{false};
  std::atomic<bool> closedByClient{false};
  ScriptedNode node([&](int fd) {
    NODE_PACKET_HEADER header;
    std::vector<uint8_t> request;
    ReadClientRequest(fd, header, request);
    requested = true;
    // The node never answers: only the client closing the connection ends this wait.
    char byte;
    // recv returns 0 only when the peer closes in an orderly way; an error gives -1 and would
    // leave the flag false.
    closedByClient = recv(fd, &byte, 1, 0) == 0;
  });
  StoreNodes({{"alpha", node.Port()}});
  // A client of its own, apart from the fixture's, can be destroyed in the middle of an exchange
  // while the host stays to record any late message.
  auto going = std::make_unique<WorkerNodeClient>(&host);
  ASSERT_TRUE(going->SendNodeStatus("alpha", EncodeNodeStatusRequest(1, {})));
  // Without this wait the client could be gone before its request arrived, and the test would not
  // cover an exchange waiting for its reply.
  ASSERT_TRUE(RunUntil([&] { return requested.load(); }));
  going.reset();
  // Well inside the client's 60-second inactivity limit.
  EXPECT_TRUE(RunUntil([&] { return closedByClient.load(); }));
  // Runs whatever was queued before the client went away; none of it may reach the window.
  platform::DefaultPlainLoop().ProcessPending();
  EXPECT_TRUE(host.window.messages.empty());
}

// A listing of a folder: the browser is shown, pointed at the node and folder, started and
// filled in the listing's order; with the browser closed nothing after the show is delivered.
TEST_F(WorkerNodeClientTest, ListingShowsTheBrowserThenStartsAndFillsIt) {
  for (const bool open : {true, false}) {
    host.browser.clear();
    host.browserOpen = open;
    ScriptedNode node([](int fd) {
      NODE_PACKET_HEADER header;
      std::vector<uint8_t> request;
      if (!ReadClientRequest(fd, header, request)) return;
      NODE_LISTING_HEADER listing{};
      listing.count = 2;
      listing.isRoot = 0;
      SetNodeText(listing.path, "ds_1");
      NODE_FILE_ENTRY a{}, b{};
      SetNodeText(a.name, "a.fit");
      a.size = 2880;
      SetNodeText(b.name, "b.fit");
      b.size = 5760;
      // The payload is the listing header followed directly by the entry records, and count must
      // equal the number of records appended.
      const auto head = NodeRecordBytes(listing);
      std::vector<uint8_t> payload(head.begin(), head.end());
      for (const NODE_FILE_ENTRY& e : {a, b}) {
        const auto bytes = NodeRecordBytes(e);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
      }
      ReplyToClient(fd, ACTION_VIEW + 1, payload);
    });
    // No list is stored for this test: the host and port are passed in directly.
    ASSERT_TRUE(client.ViewNodeFolder("alpha", "127.0.0.1", node.Port(), std::string("ds_1")));
    ASSERT_TRUE(AllEnded());
    if (open) {
      EXPECT_EQ(host.browser, (std::vector<std::string>{
                                  "show", "node alpha 127.0.0.1:" + std::to_string(node.Port()) + " 'ds_1'",
                                  "start root=0", "entry a.fit 2880.000000", "entry b.fit 5760.000000"}));
    } else {
      // SetViewNodeFolder returned false, so neither the start nor the entries follow.
      EXPECT_EQ(host.browser, (std::vector<std::string>{"show"}));
    }
  }
}

// A delete reply: success has the browser list its folder again, failure shows the error box.
TEST_F(WorkerNodeClientTest, DeleteReplyRefreshesTheBrowserOrShowsTheError) {
  for (const uint8_t deleted : {uint8_t{1}, uint8_t{0}}) {
    host.browser.clear();
    host.errors.clear();
    ScriptedNode node([deleted](int fd) {
      NODE_PACKET_HEADER header;
      std::vector<uint8_t> request;
      if (!ReadClientRequest(fd, header, request)) return;
      // The first of the four reply bytes is the result: 1,0,0,0 reports a deletion and 0,0,0,0 a
      // failure.
      ReplyToClient(fd, ACTION_FILE_DELETE + 1, std::vector<uint8_t>{deleted, 0, 0, 0});
    });
    ASSERT_TRUE(client.DeleteOnNode("alpha", "127.0.0.1", node.Port(), "ds_1/a.fit", false));
    ASSERT_TRUE(AllEnded());
    if (deleted) {
      EXPECT_EQ(host.browser, (std::vector<std::string>{"refresh"}));
      EXPECT_TRUE(host.errors.empty());
    } else {
      EXPECT_TRUE(host.browser.empty());
      EXPECT_EQ(host.errors, (std::vector<std::string>{"Unable to delete at this time"}));
    }
  }
}

}  // namespace
