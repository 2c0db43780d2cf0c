// The worker-node windows offscreen through the real main object against a real node of the built
// program: the manage window from the Network menu, a node added through the modal add window,
// ping, the node file browser over an uploaded dataset with delete, the node's log, and reset.
#include "cluster/windows/wnd_manage_worker_nodes.h"

#include <QApplication>
#include <algorithm>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cluster/cluster_key.h"
#include "cluster/node_upload_series.h"
#include "cluster/windows/wnd_add_worker_node.h"
#include "cluster/windows/wnd_view_node.h"
#include "cluster/worker_node_client.h"
#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/modal_driver.h"
#include "controller/windows/norvex_fixture.h"
#include "core/check_updates_dlg.h"
#include "core/windows/my_text_view.h"
#include "core/windows/wnd_log_file.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/local_worker_nodes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/windows/my_table_view.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> TableRows(MyTableView* table) {
  std::vector<std::string> rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    std::string text;
    for (int column = 0; column < table->columnCount(); ++column) {
      text += (column ? "|" : "") + GetTableCellText(table, row, column);
    }
    rows.push_back(text);
  }
  return rows;
}

// The node's ping reply as the reference client reads it; null when it got none.
json ReferencePing(int port, const fs::path& key) {
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "cluster" / "node_client.py",
                                              {std::to_string(port), R"([{"op": "ping"}])",
                                               key.string()});
  if (!r.Succeeded()) return nullptr;
  const json replies = json::parse(r.out)[0]["replies"];
  return replies.empty() ? json() : replies[0];
}

std::string Cell(MyTableView* table, int row, int column) {
  return GetTableCellText(table, row, column);
}

// The text before the first line end, without a carriage return.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void SelectRow(MyTableView* table, int row) {
  table->clearSelection();
  table->selectRow(row);
}

class ManageWorkerNodesWindowTest : public NorvexTest {
 protected:
  WndManageWorkerNodes* OpenFromNetworkMenu() {
    bar_ = std::make_unique<QMenuBar>();
    QAction* cluster = BuildMainMenu(bar_.get(), norvex());
    norvex().setMainMenu(bar_.get(), cluster);
    QAction* item = FindMenuItem(*bar_, "Network", "Manage Worker Nodes for Cluster");
    if (!item) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndManageWorkerNodes*>(norvex().getWindow("WndManageWorkerNodes"));
  }
  // The node file browser open now (each listing shows it anew); null while none is open.
  WndViewNode* Browser() { return dynamic_cast<WndViewNode*>(norvex().getWindow("WndViewNode")); }
  std::vector<std::string> BrowserRows() {
    WndViewNode* browser = Browser();
    return browser ? TableRows(browser->tableFiles()) : std::vector<std::string>{};
  }
  void Grab(MyWindowController& wnd, const std::string& name) {
    wnd.showWindow();
    Flush();
    EXPECT_GT(GrabWindowToPng(wnd, (shots_ / name).string()).width(), 100) << name;
  }

  void TearDown() override {
    bar_.reset();
    NorvexTest::TearDown();
  }

  std::unique_ptr<QMenuBar> bar_;  // made once the application exists
  testsupport::TempDir shots_;
};

TEST_F(ManageWorkerNodesWindowTest, ElevenColumnsAndDeleteAllOnAnEmptyListWritesNothing) {
  testsupport::RecordingMessageBox boxes;
  const std::string emptyOldList("\xFF\xFF\x01\x00\x00\x00\x00\x00", 8);
  testsupport::WriteBinaryFile(WorkerNodeListPath(), emptyOldList);
  WndManageWorkerNodes* wnd = OpenFromNetworkMenu();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_manage_worker_nodes");
  QStringList headers;
  for (int c = 0; c < wnd->tableNodes()->columnCount(); ++c) headers << wnd->tableNodes()->horizontalHeaderItem(c)->text();
  EXPECT_EQ(headers, (QStringList{"Num", "Coeff", "Name", "Hostname", "Port", "Status", "DeviceIndex", "DeviceName",
                                  "DeviceMemory", "Version", "DiskUsage"}));
  // With no node listed Ping asks nothing, not even for the cluster key.
  wnd->btnPing()->click();
  EXPECT_EQ(boxes.Count(), 0u);
  wnd->btnDeleteAll()->click();
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text, "No nodes available for deletion");
  EXPECT_EQ(testsupport::ReadBinaryFile(WorkerNodeListPath()), emptyOldList);
}

// Before any worker node ran on this machine there is no cluster key: Ping says so in the window
// that asked, and no exchange is tried.
TEST_F(ManageWorkerNodesWindowTest, PingWithoutAClusterKeySaysWhatToDo) {
  testsupport::RecordingMessageBox boxes;
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("a", "127.0.0.1", 4500)}));
  ASSERT_FALSE(std::filesystem::exists(ClusterKeyPath()));
  WndManageWorkerNodes* wnd = OpenFromNetworkMenu();
  ASSERT_NE(wnd, nullptr);
  wnd->btnPing()->click();
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text.rfind("There is no cluster key on this machine yet: start a worker node first.", 0),
            0u)
      << boxes.Alerts()[0].request.text;
  EXPECT_NE(boxes.Alerts()[0].request.text.find(ClusterKeyPath()), std::string::npos);
  EXPECT_EQ(Cell(wnd->tableNodes(), 0, 5), "---");
}

TEST_F(ManageWorkerNodesWindowTest, DeleteCancelledAddAndDeleteAllThroughTheButtons) {
  testsupport::RecordingMessageBox boxes;
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("a", "h1", 4500), MakeWorkerNode("b", "h2", 4501),
                                   MakeWorkerNode("c", "h3", 4502)}));
  WndManageWorkerNodes* wnd = OpenFromNetworkMenu();
  ASSERT_NE(wnd, nullptr);
  MyTableView* table = wnd->tableNodes();
  SelectRow(table, 1);
  wnd->btnDelete()->click();  // answered "Yes"
  EXPECT_EQ(boxes.Alerts().back().request.text, "Are you sure you wish to delete the selected nodes?");
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(Cell(table, 1, 0), "2");
  EXPECT_EQ(Cell(table, 1, 2), "c");

  // A cancelled add window adds nothing.
  DriveModalWhenShown("Add Worker Node", [](QWidget* w) {
    w->findChild<QLineEdit*>("txtNodeName")->setText("d");
    w->findChild<QLineEdit*>("txtNodeHostname")->setText("h4");
    FindButtonByText(w, "Cancel")->click();
  });
  wnd->btnAdd()->click();
  EXPECT_EQ(table->rowCount(), 2);
  EXPECT_FALSE(std::filesystem::exists(appData_.File("add_worker_node_conf.dat")));

  wnd->btnDeleteAll()->click();
  EXPECT_EQ(boxes.Alerts().back().request.text, "Are you sure you wish to delete all worker nodes?");
  EXPECT_EQ(table->rowCount(), 0);
  std::vector<NODE_WORKER> stored{MakeWorkerNode("x", "y", 1)};
  EXPECT_TRUE(ReadWorkerNodeList(stored));
  EXPECT_TRUE(stored.empty());
}

TEST_F(ManageWorkerNodesWindowTest, ARealNodeIsAddedPingedBrowsedAndReset) {
  testsupport::RecordingMessageBox boxes;
  testsupport::TempDir nodeData;
  testsupport::LocalWorkerNodes nodes(testsupport::ProgramPath(), nodeData.path(), 1);
  ASSERT_TRUE(nodes.WaitListening(60)) << "the node never listened";
  ASSERT_TRUE(nodes.ShareKeyWith(appData_.dir().path()));
  const int port = nodes.Port(0);
  // The node restarted below is no child of this test: it is stopped by its pid at the end.
  const std::vector<std::string> restartedArgs = {fs::canonical(testsupport::ProgramPath()).string(), "2", "0",
                                                  std::to_string(port), "-1"};
  struct StopRestarted {
    std::vector<std::string> args;
    std::string appData;
    ~StopRestarted() {
      const pid_t pid = testsupport::FindWorkerNodeInstance(args, appData);
      if (pid > 0) ::kill(pid, SIGTERM);
    }
  } stopRestarted{restartedArgs, nodeData.str()};

  WndManageWorkerNodes* wnd = OpenFromNetworkMenu();
  ASSERT_NE(wnd, nullptr);
  MyTableView* table = wnd->tableNodes();
  EXPECT_EQ(table->rowCount(), 0);

  // Add: a refused port first, then the node.
  bool added = false;
  DriveModalWhenShown("Add Worker Node", [&](QWidget* w) {
    auto field = [w](const char* name) { return w->findChild<QLineEdit*>(name); };
    EXPECT_EQ(field("txtNodePort")->text(), "4500");
    EXPECT_EQ(field("txtNodeCoefficient")->text(), "1.000");
    field("txtNodeName")->setText("bench node");
    field("txtNodeHostname")->setText("127.0.0.1");
    field("txtNodePort")->setText("0");
    FindButtonByText(w, "OK")->click();
    EXPECT_EQ(boxes.Count(), 1u);
    field("txtNodePort")->setText(QString::number(port));
    field("txtNodeCoefficient")->setText("2.5");
    EXPECT_TRUE(w->grab().save(QString::fromStdString((shots_ / "add_worker_node.png").string()), "PNG"));
    FindButtonByText(w, "OK")->click();
    added = true;
  });
  wnd->btnAdd()->click();
  ASSERT_TRUE(added);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text, "Port number must be between 1 and 65535");
  std::vector<NODE_WORKER> stored;
  ASSERT_TRUE(ReadWorkerNodeList(stored));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_STREQ(stored[0].name, "bench node");
  EXPECT_EQ(stored[0].port, port);
  EXPECT_EQ(stored[0].coefficient, 2.5);
  EXPECT_EQ(TableRows(table), (std::vector<std::string>{"1|2.500|bench node|127.0.0.1|" + std::to_string(port) +
                                                        "|---|---|---|---|---|---"}));

  // Ping: the row turns "Online" with what the node tells the reference client too. The node's
  // log, which its disk usage counts, grows with every exchange: the reference pings before and
  // after, and the row's figure lies between theirs.
  const json before = ReferencePing(port, appData_.dir() / "cluster_key.dat");
  wnd->btnPing()->click();
  ASSERT_TRUE(PumpUntil([&] { return Cell(table, 0, 5) == "Online"; }, 30));
  const json after = ReferencePing(port, appData_.dir() / "cluster_key.dat");
  ASSERT_FALSE(before.is_null());
  ASSERT_FALSE(after.is_null());
  EXPECT_EQ(Cell(table, 0, 6), std::to_string(before["deviceIndex"].get<int>()));
  EXPECT_EQ(Cell(table, 0, 7), before["device"]);
  EXPECT_EQ(Cell(table, 0, 8), before["memory"]);
  EXPECT_EQ(Cell(table, 0, 9), std::string("Norvex v") + kRunningVersion);
  const std::string disk = Cell(table, 0, 10);
  const std::string low = before["diskUsage"], high = after["diskUsage"];
  ASSERT_EQ(low.substr(low.find(' ')), high.substr(high.find(' '))) << low << " / " << high;
  EXPECT_EQ(disk.substr(disk.find(' ')), low.substr(low.find(' '))) << disk;
  EXPECT_LE(std::stod(low), std::stod(disk));
  EXPECT_LE(std::stod(disk), std::stod(high));
  Grab(*wnd, "manage_worker_nodes.png");

  // View opens the browser at the node's root.
  SelectRow(table, 0);
  wnd->btnViewNode()->click();
  ASSERT_TRUE(PumpUntil([&] { return Browser() && !BrowserRows().empty(); }, 30));
  EXPECT_EQ(Browser()->window()->frameAutosaveName(), "autosave_wnd_view_node");
  ASSERT_EQ(BrowserRows().size(), 1u) << "only the node's log folder, and no \"..\" row";
  EXPECT_EQ(BrowserRows()[0].rfind("node_00000|Folder|", 0), 0u) << BrowserRows()[0];
  EXPECT_FALSE(Browser()->btnNavUp()->isEnabled());

  // Three frames reach the node; the root then lists their folder.
  const std::string dataset = "ds_20261218_050000";
  std::vector<NODE_UPLOAD_FILE> files;
  const int sides[] = {8, 40, 760};
  for (int k = 0; k < 3; ++k) {
    const std::string name = "frame" + std::to_string(k) + ".fit";
    const int side = sides[k];
    testsupport::WriteBinaryFile(shots_ / name, testsupport::UnsignedInt16FitsBytes(
                                                   side, side, std::vector<uint16_t>(size_t(side) * side, 1000)));
    files.push_back(MakeNodeUploadFile((shots_ / name).string(), name, 2461000.5 + k));
  }
  WorkerNodeClient* client = core().GetWorkerNodeClient();
  ASSERT_TRUE(client->UploadDataset("bench node", dataset, files));
  ASSERT_TRUE(PumpUntil([&] { return client->RunningExchanges() == 0; }, 60));
  const fs::path stored_ds = nodeData / "worker_node" / dataset;
  ASSERT_TRUE(fs::exists(stored_ds / "frame2.fit"));

  Browser()->btnRefresh()->click();
  ASSERT_TRUE(PumpUntil([&] { return BrowserRows().size() == 2; }, 30));
  int datasetRow = -1;
  for (int row = 0; row < 2; ++row) {
    if (BrowserRows()[size_t(row)].rfind(dataset + "|Folder|", 0) == 0) datasetRow = row;
  }
  ASSERT_GE(datasetRow, 0);

  // Double-clicking the dataset lists ".." and the three files with the sizes python reads.
  SelectRow(Browser()->tableFiles(), datasetRow);
  emit Browser()->tableFiles()->cellDoubleClicked(datasetRow, 0);
  ASSERT_TRUE(PumpUntil([&] { return BrowserRows().size() == 4; }, 30));
  const auto sizes = testsupport::RunPythonScript(testsupport::FixtureDir() / "cluster" / "file_size_texts.py",
                                                  {stored_ds.string()});
  ASSERT_TRUE(sizes.Succeeded()) << sizes.err;
  const json sizeTexts = json::parse(sizes.out);
  std::vector<std::string> expected = {"..|Folder|---"};
  for (int k = 0; k < 3; ++k) {
    const std::string name = "frame" + std::to_string(k) + ".fit";
    expected.push_back(name + "|File|" + sizeTexts[name].get<std::string>());
  }
  std::vector<std::string> listed = BrowserRows();
  std::sort(listed.begin() + 1, listed.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(BrowserRows()[0], "..|Folder|---");
  EXPECT_TRUE(Browser()->btnNavUp()->isEnabled());
  Grab(*Browser(), "view_node.png");

  // Deleting a file ("Yes") refreshes the listing without it and removes it on the node.
  int doomed = -1;
  for (int row = 0; row < 4; ++row) {
    if (BrowserRows()[size_t(row)].rfind("frame1.fit|", 0) == 0) doomed = row;
  }
  ASSERT_GT(doomed, 0);
  SelectRow(Browser()->tableFiles(), doomed);
  boxes.QueueAnswers({0});
  Browser()->btnDelete()->click();
  EXPECT_EQ(boxes.Alerts().back().request.text, "Are you sure you wish to delete 'frame1.fit'?");
  ASSERT_TRUE(PumpUntil([&] { return BrowserRows().size() == 3; }, 30));
  for (const std::string& row : BrowserRows()) EXPECT_EQ(row.find("frame1.fit"), std::string::npos) << row;
  EXPECT_FALSE(fs::exists(stored_ds / "frame1.fit"));
  EXPECT_TRUE(fs::exists(stored_ds / "frame0.fit"));

  // Up lists the root again.
  Browser()->btnNavUp()->click();
  ASSERT_TRUE(PumpUntil([&] { return BrowserRows().size() == 2; }, 30));
  EXPECT_FALSE(Browser()->btnNavUp()->isEnabled());

  // View Log fills the log-file window with the node's log.
  Browser()->btnViewLog()->click();
  auto* logWnd = static_cast<WndLogFile*>(nullptr);
  ASSERT_TRUE(PumpUntil([&] {
    logWnd = dynamic_cast<WndLogFile*>(norvex().getWindow("WndLogFile"));
    return logWnd && !logWnd->txtLogFile()->text().empty();
  }, 30));
  const std::string shown = logWnd->txtLogFile()->text();
  const std::string nodeLog = testsupport::ReadBinaryFile(nodes.LogPath(0));
  const std::string listening = "Listening on port " + std::to_string(port) + "...";
  EXPECT_NE(shown.find(listening), std::string::npos) << shown;
  EXPECT_NE(shown.find("Received ACTION_FILE_DELETE request"), std::string::npos) << shown;
  EXPECT_EQ(FirstLine(nodeLog), FirstLine(shown));

  // Reset restarts the node and blanks the row; a later ping finds the new instance.
  SelectRow(table, 0);
  wnd->btnResetNode()->click();
  EXPECT_EQ(TableRows(table)[0], "1|2.500|bench node|127.0.0.1|" + std::to_string(port) + "|---|---|---|---|---|---");
  // The new instance logs its start on the port into the same log once its count-down is over.
  auto listeningCount = [&] {
    const std::string log = testsupport::ReadBinaryFile(nodes.LogPath(0));
    size_t count = 0;
    for (size_t at = log.find(listening); at != std::string::npos; at = log.find(listening, at + 1)) ++count;
    return count;
  };
  ASSERT_TRUE(PumpUntil([&] { return listeningCount() >= 2; }, 60)) << "no new instance listens on the port";
  wnd->btnPing()->click();
  EXPECT_TRUE(PumpUntil([&] { return Cell(table, 0, 5) == "Online"; }, 30))
      << "the restarted node never answered a ping";
}

}  // namespace
}  // namespace windowtest
