// WndViewNode, the node file browser: one level of a remote node's worker folder with Name, Type
// and Size, double-click to open a folder, and the Up, Refresh, View Log and Delete buttons.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "cluster/view_node_dlg.h"
#include "core/windows/my_window_controller.h"

class MyTableView;

class WndViewNode : public MyWindowController, public ViewNodeView {
  Q_OBJECT

 public:
  WndViewNode(std::string windowNibName, std::unique_ptr<ViewNodeHost> host);
  ~WndViewNode() override;

  // The logic object; null before the window loads and once it has closed.
  CViewNodeDlg* getDlgViewNode() const { return m_pDlgViewNode.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgViewNode.get()); }
  void doClose() override;

  void onDoubleClickTable();
  void onNavUp();
  void onRefresh();
  void onViewLog();
  void onDelete();

  MyTableView* tableFiles() { window(); return m_tableFiles; }
  QPushButton* btnNavUp() { window(); return m_btnNavUp; }
  QPushButton* btnRefresh() { window(); return m_btnRefresh; }
  QPushButton* btnViewLog() { window(); return m_btnViewLog; }
  QPushButton* btnDelete() { window(); return m_btnDelete; }

  void SetRows(const std::vector<MyItemDiskElement>& rows) override;
  void EnableNavUp(bool enable) override;

 protected:
  void windowDidLoad() override;

 private:
  int FirstSelectedRow() const;

  std::unique_ptr<ViewNodeHost> m_pHost;
  std::unique_ptr<CViewNodeDlg> m_pDlgViewNode;
  MyTableView* m_tableFiles = nullptr;  // owned by the window
  QPointer<QPushButton> m_btnNavUp, m_btnRefresh, m_btnViewLog, m_btnDelete;
};
