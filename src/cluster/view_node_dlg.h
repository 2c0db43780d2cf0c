// CViewNodeDlg, the logic of the node file browser: one level of a remote node's worker folder
// (its root, or the files of one folder) filled from the node's listings, and the actions that ask
// the node for another listing, its log or a deletion.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cluster/view_node_host.h"
#include "core/wnd.h"

constexpr std::array<const char*, 3> kViewNodeColumns = {"Name", "Type", "Size"};

// One row of the browser.
struct MyItemDiskElement {
  std::string Name;
  std::string Type;  // "File" or "Folder"
  std::string Size;
};

// A file size as the browser shows it: bytes below 1024 ("%.0f B"), KB below 1,048,576
// ("%.1f KB"), else MB ("%.1f MB").
std::string FormatNodeFileSize(double bytes);

// The table the logic fills; the window implements it.
class ViewNodeView {
 public:
  virtual ~ViewNodeView() = default;
  virtual void SetRows(const std::vector<MyItemDiskElement>& rows) = 0;
  virtual void EnableNavUp(bool enable) = 0;
};

class CViewNodeDlg : public CWnd {
 public:
  // host is not owned and must outlive the logic.
  explicit CViewNodeDlg(ViewNodeHost& host);

  // MSG_NODE_LISTING: without lParam a listing starts (wParam 1: the root; 0: a folder, whose
  // first row is ".."); with lParam a NODE_FILE_ENTRY (freed here) adds its row.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void SetView(ViewNodeView* view) { m_pView = view; }
  // The node shown and the folder of its current listing.
  void SetNode(const std::string& name, const std::string& hostname, int32_t port, const std::string& path);

  // The actions on the first selected row (-1: none selected, nothing happens).
  void OnDoubleClickTable(int row);
  void OnNavUp();
  void OnRefresh();
  void OnViewLog();
  void OnDelete(int row);

  bool IsRoot() const { return m_isRoot; }
  const std::string& Path() const { return m_path; }
  const std::string& Name() const { return m_name; }
  const std::string& Hostname() const { return m_hostname; }
  int32_t Port() const { return m_port; }
  const std::vector<MyItemDiskElement>& Items() const { return m_items; }

 private:
  void ReloadTable();
  const MyItemDiskElement* ItemAt(int row) const;

  std::string m_path;
  bool m_isRoot = true;
  int32_t m_port = 0;
  std::string m_hostname;
  std::string m_name;
  ViewNodeHost& m_host;
  std::vector<MyItemDiskElement> m_items;
  ViewNodeView* m_pView = nullptr;  // not owned: the window
};
