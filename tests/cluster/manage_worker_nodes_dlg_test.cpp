// The manage-worker-nodes logic against a recording host: the table from the stored list, adding
// with its name check, deleting with its questions, reset, ping, and the ping answers reaching
// only the rows of their own node.
#include "cluster/manage_worker_nodes_dlg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cluster/cluster_key.h"
#include "cluster/worker_node_client.h"
#include "core/message_codes.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Plays the window that owns the dialog. Each request is written to calls as text in the order it
// arrives, so a test can check what was asked, with which position, and also that nothing was
// asked.
class RecordingManageHost : public ManageWorkerNodesHost {
 public:
  void PingAllNodes() override { calls.push_back("ping"); }
  void ViewNodeByIndex(int position) override { calls.push_back("view " + std::to_string(position)); }
  void RestartNodeByIndex(int position) override { calls.push_back("restart " + std::to_string(position)); }
  // Hands back whatever the test put in added; an empty optional plays a window closed without a
  // node. The value stays in place after the call, so a test sets it again before each OnAdd.
  std::optional<NODE_WORKER> RunAddWorkerNode() override {
    calls.push_back("add window");
    return added;
  }
  std::vector<std::string> calls;
  std::optional<NODE_WORKER> added;
};

class ManageWorkerNodesDlgTest : public ::testing::Test {
 protected:
  // SetUp and the test body run on the same thread, so marking it here makes the direct calls into
  // the dialog count as main-thread calls.
  void SetUp() override { platform::MarkMainThread(); }
  // Reads the list back from storage instead of from the dialog's rows, so an expectation on it
  // proves what was written and not just what is shown.
  std::vector<std::string> StoredNames() {
    std::vector<NODE_WORKER> list;
    ReadWorkerNodeList(list);
    std::vector<std::string> names;
    for (const NODE_WORKER& node : list) names.push_back(node.name);
    return names;
  }
  // One string per row, in table order. Comparing the whole vector also catches a change in a row
  // that should have been left alone.
  std::vector<std::string> Statuses() {
    std::vector<std::string> statuses;
    for (const MyItemWorkerNode& item : dlg.Items()) statuses.push_back(item.Status + "|" + item.DeviceName);
    return statuses;
  }
  // Delivers a ping answer from that node as the client does.
  void Answer(const std::string& name, const std::string& hostname, int32_t port, const std::string& device) {
    auto identity = std::make_unique<NodeIdentity>();
    // Both records are zeroed before their fields are set, so whatever is not assigned below is
    // zero and not leftover heap content.
    std::memset(identity.get(), 0, sizeof(NodeIdentity));
    SetNodeText(identity->name, name);
    SetNodeText(identity->hostname, hostname);
    identity->port = port;
    auto info = std::make_unique<NODE_PING_INFO>();
    std::memset(info.get(), 0, sizeof(NODE_PING_INFO));
    info->deviceIndex = 2;
    SetNodeText(info->device, device);
    SetNodeText(info->memory, "8 GB");
    SetNodeText(info->version, "Norvex v1");
    SetNodeText(info->diskUsage, "1.5 MB");
    // The identity of the answering node goes first and its answer second. Both records are moved
    // into payloads and released, so this helper owns neither of them after the call.
    dlg.HandleMessage(MSG_NODE_STATUS, MessagePayload::Object(std::move(identity)).Release(),
                      MessagePayload::Object(std::move(info)).Release());
  }

  // Members are built in this order and destroyed in reverse. The folder, the message box recorder
  // and the host therefore exist before the dialog and outlive it; dlg is also constructed from
  // host, so host has to come first.
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox boxes;
  RecordingManageHost host;
  CManageWorkerNodesDlg dlg{host};
};

TEST_F(ManageWorkerNodesDlgTest, RowsShowTheStoredNodesNumberedFromOne) {
  // The second node leaves out the coefficient, which then shows as 1.000 in its row.
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("a", "host-a", 4500, 2.5), MakeWorkerNode("b", "host-b", 1)}));
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.Items().size(), 2u);
  using Cells = std::array<std::string, kWorkerNodeColumns.size()>;
  // The coefficient is shown with three decimals, and the six cells after the port hold dashes
  // until a ping answer fills them.
  EXPECT_EQ(dlg.Items()[0].Cells(), (Cells{"1", "2.500", "a", "host-a", "4500", "---", "---", "---", "---", "---", "---"}));
  EXPECT_EQ(dlg.Items()[1].Cells()[0], "2");
  EXPECT_EQ(dlg.Items()[1].Cells()[1], "1.000");
}

TEST_F(ManageWorkerNodesDlgTest, PingAnswersReachOnlyTheRowsOfTheirNode) {
  // Two names on one host and port, and a third node elsewhere.
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("one", "127.0.0.1", 4500), MakeWorkerNode("two", "127.0.0.1", 4500),
                                   MakeWorkerNode("three", "127.0.0.1", 4501)}));
  ClusterKey key;
  ASSERT_TRUE(LoadOrCreateClusterKey(key, nullptr));
  // OnInitDialog is not called in this test: OnPing fills the rows from the stored list itself
  // before it asks the host.
  dlg.OnPing();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"ping"}));
  Answer("two", "127.0.0.1", 4500, "GPU two");
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"---|---", "Online|GPU two", "---|---"}));
  // This reference is used only until the next lines are checked, because the later OnPing refills
  // the table and may replace the row behind it.
  const MyItemWorkerNode& two = dlg.Items()[1];
  EXPECT_EQ(two.DeviceIndex, "2");
  EXPECT_EQ(two.DeviceMemory, "8 GB");
  EXPECT_EQ(two.Version, "Norvex v1");
  EXPECT_EQ(two.DiskUsage, "1.5 MB");
  // Same name on another port, and a node whose row is gone: nothing changes.
  Answer("one", "127.0.0.1", 4501, "wrong port");
  Answer("gone", "127.0.0.1", 4500, "deleted meanwhile");
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"---|---", "Online|GPU two", "---|---"}));
  Answer("one", "127.0.0.1", 4500, "GPU one");
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"Online|GPU one", "Online|GPU two", "---|---"}));

  // A new ping refills the table; a reset blanks its row and asks the node at that position.
  dlg.OnResetNode(1);
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"Online|GPU one", "---|---", "---|---"}));
  EXPECT_EQ(host.calls.back(), "restart 1");
  dlg.OnPing();
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"---|---", "---|---", "---|---"}));
  dlg.OnViewNode(2);
  EXPECT_EQ(host.calls.back(), "view 2");
  // With three rows the valid positions are 0 to 2, so -1 and 3 lie just outside at either end.
  // The four calls counted below are ping, restart 1, ping and view 2.
  dlg.OnViewNode(-1);
  dlg.OnResetNode(3);
  EXPECT_EQ(host.calls.size(), 4u) << "no row selected, or past the end: nothing asked";
}

TEST_F(ManageWorkerNodesDlgTest, AddingRefusesATakenNameButNotATakenHostAndPort) {
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("alpha", "10.0.0.1", 4500)}));
  dlg.OnInitDialog();
  // Only the name matches the stored node here; host and port differ, and the node is still
  // refused.
  host.added = MakeWorkerNode("alpha", "10.0.0.2", 4600);
  dlg.OnAdd();
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(boxes.Alerts()[0].request.text, "A node with that name already exists");
  EXPECT_EQ(boxes.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"alpha"}));

  // The reverse case: host and port are those of alpha but the name is new. The box count staying
  // at 1 shows that no second error was raised.
  host.added = MakeWorkerNode("beta", "10.0.0.1", 4500, 3.0);
  dlg.OnAdd();
  EXPECT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(dlg.Items().back().Coeff, "3.000");

  host.added.reset();  // the add window was cancelled
  dlg.OnAdd();
  EXPECT_EQ(StoredNames().size(), 2u);
}

TEST_F(ManageWorkerNodesDlgTest, DeletingAsksFirstAndNoKeepsTheList) {
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("a", "h", 1), MakeWorkerNode("b", "h", 2), MakeWorkerNode("c", "h", 3)}));
  dlg.OnInitDialog();
  dlg.OnDelete({});
  EXPECT_EQ(boxes.Count(), 0u) << "nothing selected: nothing asked";

  boxes.QueueAnswers({1, 0});  // "No", then "Yes"
  // Positions refer to the table as it was when the user selected. Once row 0 is gone the old row
  // 2 sits at position 1, so a plain one-by-one delete from the front would miss c; only b may
  // remain.
  dlg.OnDelete({0, 2});
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"a", "b", "c"}));
  dlg.OnDelete({0, 2});
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(dlg.Items().size(), 1u);
  ASSERT_EQ(boxes.Count(), 2u);
  // Index 1 is the question of the second OnDelete, the one answered with "Yes".
  EXPECT_EQ(boxes.Alerts()[1].request.caption, "Warning");
  EXPECT_EQ(boxes.Alerts()[1].request.text, "Are you sure you wish to delete the selected nodes?");
  EXPECT_EQ(boxes.Alerts()[1].request.style, MessageBoxStyle::kYesNo);

  boxes.QueueAnswers({0});
  dlg.OnDeleteAll();
  EXPECT_EQ(boxes.Alerts()[2].request.text, "Are you sure you wish to delete all worker nodes?");
  EXPECT_TRUE(StoredNames().empty());
  EXPECT_TRUE(dlg.Items().empty());
}

TEST_F(ManageWorkerNodesDlgTest, DeleteAllOnAnEmptyListWritesNothing) {
  // An empty list in the older layout: any write would change its version word.
  const std::string bytes("\xFF\xFF\x01\x00\x00\x00\x00\x00", 8);
  testsupport::WriteBinaryFile(WorkerNodeListPath(), bytes);
  dlg.OnInitDialog();
  // The emptiness check comes before the question: the only box is the error, and no answer is
  // queued for a question.
  dlg.OnDeleteAll();
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(boxes.Alerts()[0].request.text, "No nodes available for deletion");
  EXPECT_EQ(boxes.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  // Comparing the raw bytes shows that the file was not rewritten, which reading the list back
  // could not, as it would be empty either way.
  EXPECT_EQ(testsupport::ReadBinaryFile(WorkerNodeListPath()), bytes);
}

}  // namespace
