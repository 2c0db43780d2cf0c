// The cluster allocation window offscreen: the used and available tables from the node list and
// the stored file, Deallocate and Allocate, OK refused with no node used, OK storing the choice
// and ending the modal run with 1, and the next cluster run leaving the stored node out.
#include "cluster/windows/wnd_config_cluster.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <filesystem>

#include "cluster/deallocated_nodes.h"
#include "cluster/windows/wnd_cluster_status.h"
#include "cluster/worker_node_list.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "support/recording_message_box.h"
#include "ui/windows/my_table_view.h"

namespace windowtest {
namespace {

// Checks the allocation window by moving rows between its two tables and comparing them, as
// name/type strings, with what ends up in the stored list of deallocated nodes. Each test writes
// its node list before the window opens, since the tables are filled from it. Two tests run the
// window modally and work on it inside the callback given to RunModalWindow, with the closing
// click queued for later; the third opens it without a modal run. The first test also starts a
// cluster run to see the stored choice take effect.
std::vector<std::string> AllocationRows(MyTableView* table) {
  std::vector<std::string> rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    rows.push_back(GetTableCellText(table, row, 0) + "/" + GetTableCellText(table, row, 1));
  }
  return rows;
}

// Replaces the selection with the given rows. Clearing comes first because Select only adds to
// what is selected, and a row left over from an earlier step would be moved as well.
void SelectAllocationRows(MyTableView* table, const std::vector<int>& rows) {
  table->clearSelection();
  for (int row : rows) {
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

TEST_F(NorvexTest, ClusterAllocationWindowMovesNodesAndStoresTheUnusedOnes) {
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("node 1", "127.0.0.1", 1), MakeWorkerNode("node 2", "127.0.0.1", 1)}));
  // "node 1" is also in the node list, so it starts as available; "vanished" is not, so it appears
  // in neither table although it is in the file.
  ASSERT_TRUE(WriteDeallocatedNodes({{"node 1", "REMOTE"}, {"vanished", "REMOTE"}}));
  testsupport::RecordingMessageBox boxes;

  // A failed ASSERT inside the callback leaves only the callback, so this flag tells the test body
  // whether the window was really reached.
  bool shown = false;
  const bool confirmed = core().RunModalWindow(
      "WndConfigCluster",
      [&](WindowControllerLink& link) {
        auto* wnd = dynamic_cast<WndConfigCluster*>(&link);
        ASSERT_NE(wnd, nullptr);
        shown = true;
        EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_config_cluster");
        EXPECT_EQ(AllocationRows(wnd->tableUseNodes()),
                  (std::vector<std::string>{"Local machine/LOCAL", "node 2/REMOTE"}));
        EXPECT_EQ(AllocationRows(wnd->tableAvailable()), (std::vector<std::string>{"node 1/REMOTE"}));

        SelectAllocationRows(wnd->tableUseNodes(), {0, 1});
        wnd->btnDeallocate()->click();
        EXPECT_EQ(wnd->tableUseNodes()->rowCount(), 0);
        wnd->btnOK()->click();
        ASSERT_EQ(boxes.Count(), 1u) << "OK with no node used is refused";
        EXPECT_EQ(boxes.Alerts()[0].request.caption, "Error");
        EXPECT_EQ(boxes.Alerts()[0].request.text, "At least one node must be allocated to process the dataset");
        // The two entries are still those written at the start, although the available table holds
        // three nodes by now.
        EXPECT_EQ(ReadDeallocatedNodes().size(), 2u) << "a refused OK writes nothing";

        // Deallocated rows were added after the existing one, giving node 1, Local machine, node
        // 2. Rows 0 and 1 are therefore the first two, and node 2 stays behind.
        SelectAllocationRows(wnd->tableAvailable(), {0, 1});
        wnd->btnAllocate()->click();
        EXPECT_EQ(AllocationRows(wnd->tableUseNodes()),
                  (std::vector<std::string>{"node 1/REMOTE", "Local machine/LOCAL"}));
        EXPECT_EQ(AllocationRows(wnd->tableAvailable()), (std::vector<std::string>{"node 2/REMOTE"}));
        wnd->showWindow();
        Flush();
        EXPECT_FALSE(GrabWindowToPng(*wnd, (appData_.dir() / "config_cluster.png").string()).isNull());
        // OK is pressed once the modal run is under way.
        QMetaObject::invokeMethod(wnd, [wnd] { wnd->btnOK()->click(); }, Qt::QueuedConnection);
      },
      nullptr);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(confirmed);
  // The file now mirrors the available table, which held only node 2 when OK was pressed.
  const std::vector<DeallocatedNode> stored = ReadDeallocatedNodes();
  ASSERT_EQ(stored.size(), 1u) << "the vanished node's entry is gone";
  EXPECT_EQ(stored[0].name, "node 2");
  EXPECT_EQ(stored[0].type, "REMOTE");

  // The next cluster run uses node 1 and this machine only.
  core().PostMessage(MSG_CLUSTER_START, 0, 0);
  // The start message is only posted above; the status window exists once the queue has been
  // worked off.
  Flush();
  auto* status = dynamic_cast<WndClusterStatus*>(norvex().getWindow("WndClusterStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(AllocationRows(status->tableStatus()),
            (std::vector<std::string>{"node 1/REMOTE", "Local machine/LOCAL"}));
  status->getDlgClusterStatus()->CloseWnd();
  Flush();
}

TEST_F(NorvexTest, ClusterAllocationWindowCancelStoresNothing) {
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("node 1", "127.0.0.1", 1)}));
  bool shown = false;
  const bool confirmed = core().RunModalWindow(
      "WndConfigCluster",
      [&](WindowControllerLink& link) {
        auto* wnd = dynamic_cast<WndConfigCluster*>(&link);
        ASSERT_NE(wnd, nullptr);
        shown = true;
        // With no stored file both nodes start in use, the local machine at row 0 and node 1 at
        // row 1.
        SelectAllocationRows(wnd->tableUseNodes(), {1});
        wnd->btnDeallocate()->click();
        // Queued, because this callback runs before the modal run has started; the click is
        // delivered by the event loop.
        QMetaObject::invokeMethod(wnd, [wnd] { wnd->btnCancel()->click(); }, Qt::QueuedConnection);
      },
      nullptr);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(confirmed);
  // The test never wrote this file, so its mere existence would mean that the window had stored
  // something.
  EXPECT_FALSE(std::filesystem::exists(appData_.File("deallocated_nodes_conf.dat")));
}

TEST_F(NorvexTest, ClusterAllocationFromTheMenuStoresOnOkAndCloses) {
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("node 1", "127.0.0.1", 1)}));
  core().ShowCatalogWindow("WndConfigCluster", true);
  Flush();
  auto* wnd = dynamic_cast<WndConfigCluster*>(norvex().getWindow("WndConfigCluster"));
  ASSERT_NE(wnd, nullptr);
  // Row 0 is the local machine. Node 1 stays in use, so OK is accepted.
  SelectAllocationRows(wnd->tableUseNodes(), {0});
  wnd->btnDeallocate()->click();
  wnd->btnOK()->click();
  Flush();
  const std::vector<DeallocatedNode> stored = ReadDeallocatedNodes();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, "Local machine");
  EXPECT_EQ(stored[0].type, "LOCAL");
  // Reads the window through wnd after it was closed, so the test relies on closing to hide the
  // window and not to destroy it.
  EXPECT_FALSE(wnd->window()->isVisible());
}

}  // namespace
}  // namespace windowtest
