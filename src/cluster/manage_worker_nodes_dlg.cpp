// The manage-worker-nodes logic.
#include "cluster/manage_worker_nodes_dlg.h"

#include <algorithm>
#include <set>

#include "cluster/cluster_key.h"
#include "cluster/node_protocol.h"
#include "cluster/worker_node_client.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/text_values.h"

namespace {

// Holds the node list in step at three levels: the stored list, m_list, and the m_items rows
// mirrored by an optional view. A row's index is also its position in m_list, and view, reset and
// delete all rely on that. Add and delete change m_list, write it out, then rebuild the rows
// through FillTable. Ping answers arrive later through HandleMessage and touch only the status
// cells, through SetItemText.
std::string FieldText(const char* field, size_t width) { return GetNodeText(field, width).value_or(""); }

// Only the cells known from the stored node are filled; the status cells keep their "---" defaults
// until a ping answer comes. A coefficient of 0.5 becomes "0.500".
MyItemWorkerNode MakeWorkerNodeItem(const NODE_WORKER& node, long number) {
  MyItemWorkerNode item;
  item.node = node;
  item.number = number;
  item.Coeff = FormatText("%.3f", node.coefficient);
  item.Name = FieldText(node.name, sizeof node.name);
  item.Hostname = FieldText(node.hostname, sizeof node.hostname);
  item.Port = FormatText("%i", node.port);
  return item;
}

bool Confirmed(const char* text) { return MessageBox("Warning", text, MessageBoxStyle::kYesNo) == MB_RESULT_YES; }

}  // namespace

std::array<std::string, kWorkerNodeColumns.size()> MyItemWorkerNode::Cells() const {
  // The order must match kWorkerNodeColumns, since the view gets bare positions. The number is
  // 0-based, so the first row shows "1".
  return {FormatText("%li", number + 1), Coeff, Name, Hostname, Port, Status, DeviceIndex, DeviceName, DeviceMemory,
          Version, DiskUsage};
}

void CManageWorkerNodesDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_NODE_STATUS) return;
  // Both objects are taken before either is tested, so the one that did arrive is still freed when
  // the other is null.
  const std::unique_ptr<NodeIdentity> identity = TakeMessageObject<NodeIdentity>(wParam);
  const std::unique_ptr<NODE_PING_INFO> info = TakeMessageObject<NODE_PING_INFO>(lParam);
  if (!identity || !info) return;
  const std::string name = FieldText(identity->name, sizeof identity->name);
  const std::string hostname = FieldText(identity->hostname, sizeof identity->hostname);
  for (size_t row = 0; row < m_items.size(); ++row) {
    const MyItemWorkerNode& item = m_items[row];
    // Rows are matched by identity and not by index, because the list may have changed between the
    // ping and its answer. The loop doesn't stop at the first match, so each row with the same
    // three values is updated.
    if (item.Name != name || item.Hostname != hostname || TextIntValue(item.Port) != identity->port) continue;
    SetItemText(row, kWorkerNodeStatusColumn, "Online");
    SetItemText(row, kWorkerNodeStatusColumn + 1, FormatText("%i", info->deviceIndex));
    SetItemText(row, kWorkerNodeStatusColumn + 2, FieldText(info->device, sizeof info->device));
    SetItemText(row, kWorkerNodeStatusColumn + 3, FieldText(info->memory, sizeof info->memory));
    SetItemText(row, kWorkerNodeStatusColumn + 4, FieldText(info->version, sizeof info->version));
    SetItemText(row, kWorkerNodeStatusColumn + 5, FieldText(info->diskUsage, sizeof info->diskUsage));
  }
}

void CManageWorkerNodesDlg::SetItemText(size_t row, int column, std::string text) {
  MyItemWorkerNode& item = m_items[row];
  // Indexed by column minus kWorkerNodeStatusColumn, so column 7 gives cells[2], DeviceName. Only
  // columns 5 to 10 are valid here; the callers keep to that range.
  std::string* cells[] = {&item.Status, &item.DeviceIndex, &item.DeviceName, &item.DeviceMemory, &item.Version,
                          &item.DiskUsage};
  *cells[column - kWorkerNodeStatusColumn] = text;
  // The row keeps its text even with no view set, so Items() stays current.
  if (m_pView) m_pView->SetCellText(static_cast<int>(row), column, text);
}

void CManageWorkerNodesDlg::FillTable() {
  // Rows are rebuilt from nothing, so an add or a delete also puts the status cells of the
  // remaining nodes back to "---".
  m_items.clear();
  for (size_t k = 0; k < m_list.size(); ++k) m_items.push_back(MakeWorkerNodeItem(m_list[k], static_cast<long>(k)));
  if (!m_pView) return;
  std::vector<std::array<std::string, kWorkerNodeColumns.size()>> rows;
  for (const MyItemWorkerNode& item : m_items) rows.push_back(item.Cells());
  m_pView->SetRows(rows);
}

void CManageWorkerNodesDlg::OnInitDialog() {
  ReadWorkerNodeList(m_list);
  FillTable();
}

void CManageWorkerNodesDlg::OnPing() {
  ReadWorkerNodeList(m_list);
  FillTable();
  // Without the key no node can be asked: say why here rather than in the connection log.
  ClusterKey key;
  std::string error;
  // An empty list skips the key check, as there is no node that would need the key.
  if (!m_list.empty() && !ReadClusterKey(key, &error)) {
    MessageBox("Error", error.c_str(), MessageBoxStyle::kCritical);
    return;
  }
  m_host.PingAllNodes();
}

void CManageWorkerNodesDlg::OnViewNode(int row) {
  if (row < 0 || static_cast<size_t>(row) >= m_items.size()) return;
  m_host.ViewNodeByIndex(row);
}

void CManageWorkerNodesDlg::OnResetNode(int row) {
  if (row < 0 || static_cast<size_t>(row) >= m_items.size()) return;
  m_host.RestartNodeByIndex(row);
  // Clears columns 5 to 10 of this row only; FillTable would lose the ping answers of the other
  // rows too.
  for (int column = kWorkerNodeStatusColumn; column < static_cast<int>(kWorkerNodeColumns.size()); ++column) {
    SetItemText(static_cast<size_t>(row), column, "---");
  }
}

void CManageWorkerNodesDlg::OnAdd() {
  if (const std::optional<NODE_WORKER> node = m_host.RunAddWorkerNode()) AddNode(*node);
}

bool CManageWorkerNodesDlg::AddNode(const NODE_WORKER& node) {
  // Only the name has to be unique: two nodes may share a hostname and port under different names.
  if (FindWorkerNode(m_list, FieldText(node.name, sizeof node.name))) {
    MessageBox("Error", "A node with that name already exists", MessageBoxStyle::kCritical);
    return false;
  }
  m_list.push_back(node);
  WriteWorkerNodeList(m_list);
  FillTable();
  return true;
}

void CManageWorkerNodesDlg::OnDelete(const std::vector<int>& rows) {
  if (rows.empty()) return;
  if (!Confirmed("Are you sure you wish to delete the selected nodes?")) return;
  // The set absorbs duplicates and any selection order. Positions are tested against the unchanged
  // m_list, so no index shifts midway: rows {2, 0, 2} of four nodes keep nodes 1 and 3.
  const std::set<int> doomed(rows.begin(), rows.end());
  std::vector<NODE_WORKER> kept;
  for (size_t k = 0; k < m_list.size(); ++k) {
    if (!doomed.count(static_cast<int>(k))) kept.push_back(m_list[k]);
  }
  m_list = std::move(kept);
  WriteWorkerNodeList(m_list);
  FillTable();
}

void CManageWorkerNodesDlg::OnDeleteAll() {
  if (m_list.empty()) {
    MessageBox("Error", "No nodes available for deletion", MessageBoxStyle::kCritical);
    return;
  }
  if (!Confirmed("Are you sure you wish to delete all worker nodes?")) return;
  m_list.clear();
  WriteWorkerNodeList(m_list);
  FillTable();
}
