// CManageWorkerNodesDlg, the logic of the manage-worker-nodes window: the stored list of remote
// worker nodes shown one row per node with each node's last ping answer, and ping, view, reset,
// add, delete and delete-all over it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cluster/manage_worker_nodes_host.h"
#include "cluster/worker_node_list.h"
#include "core/wnd.h"

// The table's columns, in order; the header texts are these identifiers.
constexpr std::array<const char*, 11> kWorkerNodeColumns = {
    "Num", "Coeff", "Name", "Hostname", "Port", "Status", "DeviceIndex", "DeviceName", "DeviceMemory", "Version",
    "DiskUsage"};
constexpr int kWorkerNodeStatusColumn = 5;  // Status, then the five device and disk columns

// One table row: the node it shows, its 0-based number and its cell texts.
struct MyItemWorkerNode {
  NODE_WORKER node{};
  long number = 0;
  std::string Coeff, Name, Hostname, Port;
  std::string Status = "---", DeviceIndex = "---", DeviceName = "---", DeviceMemory = "---", Version = "---",
              DiskUsage = "---";
  // The texts of the row in column order.
  std::array<std::string, kWorkerNodeColumns.size()> Cells() const;
};

// The table the logic fills; the window implements it.
class ManageWorkerNodesView {
 public:
  virtual ~ManageWorkerNodesView() = default;
  virtual void SetRows(const std::vector<std::array<std::string, kWorkerNodeColumns.size()>>& rows) = 0;
  virtual void SetCellText(int row, int column, const std::string& text) = 0;
};

class CManageWorkerNodesDlg : public CWnd {
 public:
  // host is not owned and must outlive the logic.
  explicit CManageWorkerNodesDlg(ManageWorkerNodesHost& host) : m_host(host) {}

  // MSG_NODE_STATUS (wParam a NodeIdentity, lParam a NODE_PING_INFO, both freed here): the rows
  // of that node's name, hostname and port turn "Online" with the node's device and disk texts.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void SetView(ManageWorkerNodesView* view) { m_pView = view; }

  // Reads the stored list and fills the table.
  void OnInitDialog();
  // Reads the list again, refills the table (status cells back to "---") and pings every node.
  void OnPing();
  // The actions on the first selected row (-1: none selected, nothing happens).
  void OnViewNode(int row);
  void OnResetNode(int row);
  // Runs the add-node window and adds the node entered there.
  void OnAdd();
  // Appends the node unless the list holds one of that name ("Error" box), writes the list and
  // refills the table; whether it was added.
  bool AddNode(const NODE_WORKER& node);
  // Asks, then removes the nodes of these rows, writes the list and refills the table.
  void OnDelete(const std::vector<int>& rows);
  // Refuses on an empty list; else asks, then empties the list, writes it and refills the table.
  void OnDeleteAll();

  const std::vector<NODE_WORKER>& Nodes() const { return m_list; }
  const std::vector<MyItemWorkerNode>& Items() const { return m_items; }

 private:
  void FillTable();
  void SetItemText(size_t row, int column, std::string text);

  ManageWorkerNodesHost& m_host;
  std::vector<NODE_WORKER> m_list;
  std::vector<MyItemWorkerNode> m_items;
  ManageWorkerNodesView* m_pView = nullptr;  // not owned: the window
};
