// CConfigClusterDlg, the logic of the cluster allocation window: which nodes (this machine as
// "Local machine" and every node of the worker-node list) take part in a distributed run. The
// nodes left out are stored in "deallocated_nodes_conf.dat"; every other node takes part.
#pragma once

#include <cstdint>
#include <vector>

#include "cluster/deallocated_nodes.h"
#include "cluster/worker_node_list.h"
#include "core/wnd.h"

constexpr const char* kLocalMachineNodeName = "Local machine";
constexpr const char* kAllocationNeedsNodeError = "At least one node must be allocated to process the dataset";

class CConfigClusterDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the node list and the stored file and fills both lists.
  void OnInitDialog();
  // Fills the lists from these nodes and stored entries: all nodes used, then each stored entry
  // moves every used node of its name and type to the available list.
  void Fill(const std::vector<NODE_WORKER>& list, const std::vector<DeallocatedNode>& stored);

  // The nodes of the two tables, in table order ({name, type}).
  const std::vector<DeallocatedNode>& Available() const { return m_available; }
  const std::vector<DeallocatedNode>& UseNodes() const { return m_useNodes; }

  // Moves the rows at these positions of the available (used) list to the end of the other.
  void OnAllocate(const std::vector<int>& rows) { MoveRows(m_available, m_useNodes, rows); }
  void OnDeallocate(const std::vector<int>& rows) { MoveRows(m_useNodes, m_available, rows); }

  // False when no node is used (the window stays open); else stores the available nodes.
  bool OnOK();

 private:
  static void MoveRows(std::vector<DeallocatedNode>& from, std::vector<DeallocatedNode>& to,
                       const std::vector<int>& rows);

  std::vector<DeallocatedNode> m_available;
  std::vector<DeallocatedNode> m_useNodes;
};
