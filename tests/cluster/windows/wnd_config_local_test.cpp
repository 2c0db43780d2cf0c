// The local worker-node window offscreen, opened from its menu action: the table and its texts,
// Add with the port check, the thread and device choices, Delete Selected and Delete All, the
// command lines in the command-syntax window, and Launch Nodes starting two worker nodes of the
// built program that answer a ping, asking before a second launch.
#include "cluster/windows/wnd_config_local.h"

#include <signal.h>

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <mutex>
#include <set>

#include "automation/cmd_syntax_dlg.h"
#include "cluster/cluster_key.h"
#include "cluster/local_worker_nodes.h"
#include "compute/opencl_devices.h"
#include "cluster/worker_node_client.h"
#include "cluster/worker_node_list.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "support/loopback_port.h"
#include "support/recording_message_box.h"
#include "ui/windows/my_table_view.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Works the local worker-node window through its widgets and compares the table texts, the
// recorded message boxes and the stored node list. The fixture opens the window by its menu action
// and adds nodes by filling in the port and clicking Add. The launch test goes further: it starts
// real worker processes, waits until their ports accept, pings them through a WorkerNodeClient
// that reports to PingRecorder, and has the application core stop them. Launched processes outlive
// a failed assertion, so a guard object holds their pids until they are known to have ended.
std::vector<std::string> LocalNodeRows(MyTableView* table) {
  std::vector<std::string> rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    std::string text;
    for (int column = 0; column < 3; ++column) {
      text += std::string(column ? " | " : "") + GetTableCellText(table, row, column);
    }
    rows.push_back(text);
  }
  return rows;
}

class ConfigLocalWindowTest : public NorvexTest {
 protected:
  // Returns null when the window did not open or has another type, so callers must check the
  // result before using it.
  WndConfigLocal* Open() {
    core().OnNetworkManageWorkerNodesForThisMachine();
    Flush();
    return dynamic_cast<WndConfigLocal*>(norvex().getWindow("WndConfigLocal"));
  }
  void AddNode(WndConfigLocal* wnd, int port) {
    wnd->txtPort()->setText(QString::number(port));
    wnd->btnAddToList()->click();
  }
};

TEST_F(ConfigLocalWindowTest, TableAddDeleteAndCommandSyntax) {
  testsupport::RecordingMessageBox boxes;
  WndConfigLocal* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_config_local");
  EXPECT_EQ(wnd->txtPort()->text(), "4500");
  EXPECT_TRUE(wnd->comboNumThreads()->isEnabled());
  EXPECT_FALSE(wnd->comboDevices()->isEnabled());
  EXPECT_FALSE(wnd->chkEnableGPU()->isChecked());
  EXPECT_GE(wnd->comboNumThreads()->count(), 1);

  // Running total of expected message boxes. Each step that should raise one increments it inside
  // its check, so a missing or an extra box fails at that step.
  size_t alerts = 0;
  // The two values just outside the accepted range of 1 to 65535.
  for (int bad : {0, 65536}) {
    AddNode(wnd, bad);
    ASSERT_EQ(boxes.Count(), ++alerts) << bad;
    EXPECT_EQ(boxes.Alerts().back().request.text, "Port number must be at least 1 and less than 65536");
  }
  EXPECT_EQ(wnd->tableNodes()->rowCount(), 0);

  AddNode(wnd, 4500);
  AddNode(wnd, 4502);
  // Add proposes the port after the last one added: 4502 gives 4503. The OpenCL node further down
  // is added with this proposal, without typing a port.
  EXPECT_EQ(wnd->txtPort()->text(), "4503");
  // A graphics device: the Metal stand-in has none to offer.
  wnd->chkEnableGPU()->click();
  EXPECT_TRUE(wnd->comboDevices()->isEnabled());
  EXPECT_FALSE(wnd->comboNumThreads()->isEnabled());
  ASSERT_EQ(boxes.Count(), ++alerts);
  EXPECT_EQ(boxes.Alerts().back().request.text, "No GPU devices available.");
  EXPECT_EQ(wnd->comboDevices()->count(), 0);
  // Without a device the node gets 999, which a worker node reads as that OpenCL index.
  wnd->btnAddToList()->click();
  EXPECT_EQ(LocalNodeRows(wnd->tableNodes()),
            (std::vector<std::string>{"0 | 4500 | CPU (threads=1)", "1 | 4502 | CPU (threads=1)",
                                      "2 | 4503 | OpenCL (idx=999)"}));

  // OpenCL devices come from the compute back end's list (a processor runtime where there is no GPU).
  wnd->chkOpenCL()->click();
  EXPECT_TRUE(wnd->chkOpenCL()->isChecked());
  EXPECT_FALSE(wnd->chkMetal()->isChecked());
  int openclCount = 0;
  // The outcome depends on the machine running the test. A successful query raises no box, even
  // with a count of 0, where the list is just empty; only a failed query raises one.
  if (GetOpenCLDeviceCount(openclCount)) {
    EXPECT_EQ(wnd->comboDevices()->count(), openclCount);
    if (openclCount > 0) {
      EXPECT_TRUE(wnd->comboDevices()->itemText(0).startsWith("[0] ["));
    }
    EXPECT_EQ(boxes.Count(), alerts);
  } else {
    ASSERT_EQ(boxes.Count(), ++alerts);
    EXPECT_EQ(boxes.Alerts().back().request.text, "GetOpenCLDeviceCount(...) failed");
  }
  wnd->chkMetal()->click();
  EXPECT_EQ(boxes.Count(), ++alerts) << "\"No GPU devices available.\" again";

  // Removes the node on 4500. The index column is counted anew, so the node on 4502 moves from 1
  // to 0.
  wnd->tableNodes()->selectionModel()->select(wnd->tableNodes()->model()->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  wnd->btnDeleteSelected()->click();
  EXPECT_EQ(LocalNodeRows(wnd->tableNodes()),
            (std::vector<std::string>{"0 | 4502 | CPU (threads=1)", "1 | 4503 | OpenCL (idx=999)"}));
  // The stored list follows the table at once; no confirming button has been pressed.
  EXPECT_EQ(ReadLocalNodeList().size(), 2u);

  wnd->btnCommandSyntax()->click();
  Flush();
  auto* syntax = core().WindowLogic<CCmdSyntaxDlg>("WndCmdSyntax");
  ASSERT_NE(syntax, nullptr);
  ASSERT_TRUE(syntax->Text().has_value());
  EXPECT_EQ(*syntax->Text(), wnd->getDlgConfigLocal()->CommandSyntaxText());
  // The command line of the OpenCL node carries its port and the device index 999 at its end.
  EXPECT_NE(syntax->Text()->find(" 2 1 4503 999\n"), std::string::npos);

  wnd->showWindow();
  Flush();
  EXPECT_FALSE(GrabWindowToPng(*wnd, (appData_.dir() / "config_local.png").string()).isNull());

  wnd->btnDeleteAll()->click();
  EXPECT_EQ(wnd->tableNodes()->rowCount(), 0);
  // Delete All also takes the proposed port back from 4504 or wherever it stood to the initial
  // 4500.
  EXPECT_EQ(wnd->txtPort()->text(), "4500");
  EXPECT_TRUE(ReadLocalNodeList().empty());
}

// Records the nodes that answered a ping.
class PingRecorder : public WorkerNodeClientHost {
 public:
  // Takes the port out of the identity during the call and keeps no pointer, since returning false
  // leaves the payload to the client, which frees it. Other codes and a zero wParam are passed
  // over. A node that answers twice still counts once, because the ports form a set.
  bool DeliverReply(NodeReplyWindow, int code, int64_t wParam, int64_t) override {
    if (code == MSG_NODE_STATUS && wParam != 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      ports_.insert(reinterpret_cast<const NodeIdentity*>(wParam)->port);
    }
    return false;  // the client frees the payloads
  }
  bool HasReferenceImage() override { return false; }
  void ShowError(const std::string&) override {}
  bool SetViewNodeFolder(const std::string&, const std::string&, int32_t, const std::string&) override {
    return false;
  }
  void RefreshViewNode() override {}
  // Returns a copy made under the lock, so the test can poll it while replies are still being
  // recorded.
  std::set<int> Ports() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ports_;
  }

 private:
  std::mutex mutex_;
  std::set<int> ports_;
};

TEST_F(ConfigLocalWindowTest, LaunchNodesStartsWorkerNodesThatAnswerAPing) {
  testsupport::RecordingMessageBox boxes;
  WndConfigLocal* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // Must be set before the launch click: this is the program that Launch Nodes starts.
  wnd->getDlgConfigLocal()->SetProgram(testsupport::ProgramPath());
  std::vector<int> ports;
  // A free port is not reserved by asking for it, so the second request may return the same
  // number; the loop repeats until the two differ.
  while (ports.size() < 2) {
    const int port = testsupport::FreeLoopbackPort();
    if (ports.empty() || ports[0] != port) ports.push_back(port);
  }
  for (int port : ports) AddNode(wnd, port);

  wnd->btnLaunchNodes()->click();
  const std::vector<int> pids = wnd->getDlgConfigLocal()->LaunchedPids();
  // Sends SIGTERM to the launched nodes on any exit from the test, including an ASSERT that
  // returns early. It is set up before the first check that could do so.
  struct StopNodes {
    std::vector<int> pids;
    ~StopNodes() {
      for (int pid : pids) ::kill(pid, SIGTERM);
    }
  } stop{pids};
  EXPECT_EQ(wnd->txtLaunchStatus()->text(), "2 worker nodes launched (in background)");
  EXPECT_EQ(wnd->txtClusterKey()->text().toStdString(), "Cluster key: " + ClusterKeyPath());
  ASSERT_EQ(pids.size(), 2u);
  // The launch click returns before the nodes are listening, so a ping sent straight away could
  // find no one.
  ASSERT_TRUE(PumpUntil([&] { return testsupport::LoopbackPortAccepts(ports[0]) &&
                                     testsupport::LoopbackPortAccepts(ports[1]); }, 60));

  // The client pings the nodes of the worker node list, which is separate from this window's local
  // list, so the launched ports are entered there too.
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("local 0", "127.0.0.1", ports[0]),
                                   MakeWorkerNode("local 1", "127.0.0.1", ports[1])}));
  // Declared outside the block so that it outlives the client, which holds a pointer to it.
  PingRecorder recorder;
  {
    WorkerNodeClient client(&recorder);
    ASSERT_TRUE(client.PingAllNodes());
    EXPECT_TRUE(PumpUntil([&] { return recorder.Ports().size() == 2; }, 30));
  }
  EXPECT_EQ(recorder.Ports(), (std::set<int>(ports.begin(), ports.end())));

  // A second launch asks first; "No" starts nothing.
  boxes.QueueAnswers({1});
  wnd->btnLaunchNodes()->click();
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.caption, "Confirmation");
  EXPECT_EQ(boxes.Alerts()[0].request.text, "Nodes have already been launched -- launch again?");
  // Still the two pids of the first launch.
  EXPECT_EQ(wnd->getDlgConfigLocal()->LaunchedPids().size(), 2u);

  // The nodes outlive the window but not the program: its end (Exit, or the controller going)
  // stops them.
  wnd->window()->close();
  Flush();
  // Checked before the core ends the nodes; otherwise the wait below could pass because closing
  // the window had already stopped them.
  EXPECT_TRUE(testsupport::LoopbackPortAccepts(ports[0]));
  g_pAppCore->EndLaunchedLocalNodes();
  EXPECT_TRUE(PumpUntil([&] { return !testsupport::LoopbackPortAccepts(ports[0]) &&
                                     !testsupport::LoopbackPortAccepts(ports[1]); }, 30))
      << "a launched node still listens after the program ended";
  // The nodes have ended, and the system may give their pids to other processes, so the guard must
  // no longer signal them.
  stop.pids.clear();
}

}  // namespace
}  // namespace windowtest
