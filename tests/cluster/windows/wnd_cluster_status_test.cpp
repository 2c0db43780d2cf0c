// The cluster status window offscreen: opened by MSG_CLUSTER_START with one row per node of the
// list and the local machine; the nodes' reports rewrite the Status and Dataset cells in place;
// grabbed to PNG.
#include "cluster/windows/wnd_cluster_status.h"

#include <QPushButton>

#include "cluster/worker_node_list.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "ui/windows/my_table_view.h"

namespace windowtest {
namespace {

std::string ClusterCell(MyTableView* table, int row, int column) {
  return GetTableCellText(table, row, column);
}

void ReportNodeState(CClusterStatusDlg& dlg, const std::string& name, int32_t state, int32_t percent) {
  dlg.HandleMessage(MSG_NODE_COMPUTE_REPLY,
                    MessagePayload::Object(std::make_unique<NODE_STATE_REPLY>(NODE_STATE_REPLY{state, percent})).Release(),
                    MessagePayload::Text(name).Release());
}

TEST_F(NorvexTest, ClusterStatusWindowShowsEveryNodeAndItsReports) {
  // Ports nobody listens on: the requests fail and only the reports below reach the window.
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("node 1", "127.0.0.1", 1, 1.0),
                                   MakeWorkerNode("node 2", "127.0.0.1", 1, 2.0)}));
  core().PostMessage(MSG_CLUSTER_START, 0, 0);
  Flush();
  auto* wnd = dynamic_cast<WndClusterStatus*>(norvex().getWindow("WndClusterStatus"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_cluster_status");
  CClusterStatusDlg* dlg = wnd->getDlgClusterStatus();
  ASSERT_NE(dlg, nullptr);
  MyTableView* table = wnd->tableStatus();
  ASSERT_EQ(table->rowCount(), 3);
  const char* names[] = {"node 1", "node 2", "Local machine"};
  const char* types[] = {"REMOTE", "REMOTE", "LOCAL"};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(ClusterCell(table, row, 0), names[row]);
    EXPECT_EQ(ClusterCell(table, row, 1), types[row]);
    EXPECT_EQ(ClusterCell(table, row, 2), "---");
  }
  EXPECT_FALSE(wnd->btnCancel()->isEnabled());

  dlg->OnTimerInitLocalStatus();
  ReportNodeState(*dlg, "node 1", kNodeStateReady, 0);
  ReportNodeState(*dlg, "node 2", kNodeStateInProgress, 37);
  dlg->HandleMessage(MSG_JOB_FINISHED, MessagePayload::Text("node 1").Release(), 40);
  EXPECT_EQ(ClusterCell(table, 0, 2), "Ready");
  EXPECT_EQ(ClusterCell(table, 0, 3), "Uploading (40%)");
  EXPECT_EQ(ClusterCell(table, 1, 2), "In progress (37%)");
  EXPECT_EQ(ClusterCell(table, 2, 2), "Ready");
  EXPECT_EQ(ClusterCell(table, 2, 3), "Ready");

  wnd->btnStart()->click();
  EXPECT_FALSE(wnd->btnStart()->isEnabled());
  EXPECT_TRUE(dlg->IsAutoRunTimerActive());

  ReportNodeState(*dlg, "node 2", kNodeStateFinished, 0);
  EXPECT_EQ(ClusterCell(table, 1, 2), "Finished");
  wnd->showWindow();
  Flush();
  const QImage png = GrabWindowToPng(*wnd, (appData_.dir() / "cluster_status.png").string());
  ASSERT_FALSE(png.isNull());
  EXPECT_GT(png.width(), 0);

  // Closing the window ends its timers with the logic.
  dlg->CloseWnd();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndClusterStatus"), nullptr);
}

}  // namespace
}  // namespace windowtest
