// The node file browser's logic.
#include "cluster/view_node_dlg.h"

#include <memory>

#include "cluster/node_protocol.h"
#include "core/format_text.h"
#include "core/live_window_list.h"
#include "core/message_box.h"
#include "core/message_codes.h"

namespace {

// Holds the rows of one remote folder and turns the user's actions on them into requests to the
// host. A listing comes in as messages: the first clears the rows, each later one adds an entry,
// and the table is reloaded every time. Requests carry the node set by SetNode, and no folder
// means the root. Rows are told apart by their texts, so these constants serve both to build rows
// and to test them.
constexpr const char* kParentFolderName = "..";
constexpr const char* kFolderType = "Folder";

}  // namespace

// The unit is chosen before rounding: 1536 gives "1.5 KB", and 1048575 is still below the MB
// limit, so it shows as "1024.0 KB".
std::string FormatNodeFileSize(double bytes) {
  if (bytes < 1024.0) return FormatText("%.0f B", bytes);
  if (bytes < 1048576.0) return FormatText("%.1f KB", bytes / 1024.0);
  return FormatText("%.1f MB", bytes / 1048576.0);
}

CViewNodeDlg::CViewNodeDlg(ViewNodeHost& host) : m_host(host) {}

// Changes neither the rows nor m_isRoot; those follow from the listing messages.
void CViewNodeDlg::SetNode(const std::string& name, const std::string& hostname, int32_t port,
                           const std::string& path) {
  m_name = name;
  m_hostname = hostname;
  m_port = port;
  m_path = path;
}

void CViewNodeDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_NODE_LISTING) return;
  if (lParam == 0) {
    m_items.clear();
    m_isRoot = wParam == 1;
    if (!m_isRoot) m_items.push_back({kParentFolderName, kFolderType, "---"});
    if (m_pView) m_pView->EnableNavUp(!m_isRoot);
    ReloadTable();
    return;
  }
  const std::unique_ptr<NODE_FILE_ENTRY> entry = TakeMessageObject<NODE_FILE_ENTRY>(lParam);
  // A name without a NUL inside its field becomes an empty text, so the read never runs past the
  // field.
  m_items.push_back({GetNodeText(entry->name, sizeof entry->name).value_or(""),
                     entry->isFolder ? kFolderType : "File", FormatNodeFileSize(entry->size)});
  ReloadTable();
}

// Without a view the rows are still collected, only not shown.
void CViewNodeDlg::ReloadTable() {
  if (m_pView) m_pView->SetRows(m_items);
}

// The pointer goes into m_items and holds only until the next listing message changes the rows.
const MyItemDiskElement* CViewNodeDlg::ItemAt(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= m_items.size()) return nullptr;
  return &m_items[static_cast<size_t>(row)];
}

void CViewNodeDlg::OnDoubleClickTable(int row) {
  const MyItemDiskElement* item = ItemAt(row);
  if (!item || item->Type != kFolderType) return;
  // The browser shows a single level below the root, so ".." asks for the root and no path has to
  // be shortened.
  if (item->Name == kParentFolderName) {
    m_host.ViewNodeFolder(m_name, m_hostname, m_port, std::nullopt);
  } else {
    m_host.ViewNodeFolder(m_name, m_hostname, m_port, item->Name);
  }
}

void CViewNodeDlg::OnNavUp() { m_host.ViewNodeFolder(m_name, m_hostname, m_port, std::nullopt); }

void CViewNodeDlg::OnRefresh() {
  // At the root the folder is left out, whatever m_path holds.
  m_host.ViewNodeFolder(m_name, m_hostname, m_port, m_isRoot ? std::nullopt : std::optional<std::string>(m_path));
}

void CViewNodeDlg::OnViewLog() { m_host.ViewNodeLog(m_name, m_hostname, m_port); }

void CViewNodeDlg::OnDelete(int row) {
  const MyItemDiskElement* item = ItemAt(row);
  if (!item || item->Name == kParentFolderName) return;
  // Copied because m_items may change while the question is open, which would leave item dangling.
  const MyItemDiskElement chosen = *item;
  // In folder "run1" the item "a.dat" gives "run1/a.dat"; at the root the name stands alone.
  const std::string target = m_isRoot ? chosen.Name : m_path + "/" + chosen.Name;
  const std::string question = FormatText("Are you sure you wish to delete '%s'?", chosen.Name.c_str());
  // A listing that arrives while the question is open re-creates the browser and this object
  // with it; the answer then belongs to a window that is gone.
  const uint64_t serial = LiveWindows().SerialOf(this);
  if (MessageBox("Warning", question.c_str(), MessageBoxStyle::kYesNo) != MB_RESULT_YES) return;
  if (!LiveWindows().IsWndAlive(this, serial)) return;
  m_host.DeleteOnNode(m_name, m_hostname, m_port, target, chosen.Type == kFolderType);
}
