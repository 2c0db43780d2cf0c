#include "cluster/config_cluster_dlg.h"

#include <algorithm>
#include <set>

void CConfigClusterDlg::OnInitDialog() {
  std::vector<NODE_WORKER> list;
  ReadWorkerNodeList(list);
  Fill(list, ReadDeallocatedNodes());
}

void CConfigClusterDlg::Fill(const std::vector<NODE_WORKER>& list, const std::vector<DeallocatedNode>& stored) {
  m_available.clear();
  m_useNodes = {{kLocalMachineNodeName, "LOCAL"}};
  for (const NODE_WORKER& node : list) m_useNodes.push_back({node.name, "REMOTE"});
  for (const DeallocatedNode& entry : stored) {
    // Every used node of that name and type moves, not only the first.
    auto match = [&](const DeallocatedNode& node) { return node.name == entry.name && node.type == entry.type; };
    for (auto it = std::find_if(m_useNodes.begin(), m_useNodes.end(), match); it != m_useNodes.end();
         it = std::find_if(m_useNodes.begin(), m_useNodes.end(), match)) {
      m_available.push_back(*it);
      m_useNodes.erase(it);
    }
  }
}

void CConfigClusterDlg::MoveRows(std::vector<DeallocatedNode>& from, std::vector<DeallocatedNode>& to,
                                 const std::vector<int>& rows) {
  const std::set<int> chosen(rows.begin(), rows.end());
  std::vector<DeallocatedNode> kept;
  for (size_t k = 0; k < from.size(); ++k) {
    (chosen.count(static_cast<int>(k)) ? to : kept).push_back(from[k]);
  }
  from = std::move(kept);
}

bool CConfigClusterDlg::OnOK() {
  if (m_useNodes.empty()) return false;
  // A file that cannot be written leaves the previous choice in force; the run still goes on.
  WriteDeallocatedNodes(m_available);
  return true;
}
