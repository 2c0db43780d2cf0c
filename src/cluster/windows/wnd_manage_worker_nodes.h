// WndManageWorkerNodes, the manage-worker-nodes window: the remote worker nodes one row each with
// their last ping answer, and the Ping, View, Reset, Delete All, Delete and Add buttons.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "cluster/manage_worker_nodes_dlg.h"
#include "core/windows/my_window_controller.h"

class MyTableView;

class WndManageWorkerNodes : public MyWindowController, public ManageWorkerNodesView {
  Q_OBJECT

 public:
  WndManageWorkerNodes(std::string windowNibName, std::unique_ptr<ManageWorkerNodesHost> host);
  ~WndManageWorkerNodes() override;

  // The logic object; null before the window loads and once it has closed.
  CManageWorkerNodesDlg* getDlgManageWorkerNodes() const { return m_pDlgManageWorkerNodes.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgManageWorkerNodes.get()); }
  void doClose() override;

  void onPing();
  void onViewNode();
  void onResetNode();
  void onAdd();
  void onDelete();
  void onDeleteAll();

  MyTableView* tableNodes() { window(); return m_tableNodes; }
  QPushButton* btnPing() { window(); return m_btnPing; }
  QPushButton* btnViewNode() { window(); return m_btnViewNode; }
  QPushButton* btnResetNode() { window(); return m_btnResetNode; }
  QPushButton* btnDeleteAll() { window(); return m_btnDeleteAll; }
  QPushButton* btnDelete() { window(); return m_btnDelete; }
  QPushButton* btnAdd() { window(); return m_btnAdd; }

  void SetRows(const std::vector<std::array<std::string, kWorkerNodeColumns.size()>>& rows) override;
  void SetCellText(int row, int column, const std::string& text) override;

 protected:
  void windowDidLoad() override;

 private:
  int FirstSelectedRow() const;

  std::unique_ptr<ManageWorkerNodesHost> m_pHost;
  std::unique_ptr<CManageWorkerNodesDlg> m_pDlgManageWorkerNodes;
  MyTableView* m_tableNodes = nullptr;  // owned by the window
  QPointer<QPushButton> m_btnPing, m_btnViewNode, m_btnResetNode, m_btnDeleteAll, m_btnDelete, m_btnAdd;
};
