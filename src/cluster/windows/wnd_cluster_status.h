// WndClusterStatus, the cluster status window: one row per node with its type, processing state
// and dataset, and the Refresh, Cancel and Start buttons of the distributed run.
#pragma once

#include <memory>
#include <string>

#include "cluster/cluster_status_dlg.h"
#include "core/windows/my_window_controller.h"

class MyTableView;
class QPushButton;

class WndClusterStatus : public MyWindowController, public ClusterStatusView {
  Q_OBJECT

 public:
  WndClusterStatus(std::string windowNibName, std::unique_ptr<ClusterStatusHost> host);
  ~WndClusterStatus() override;

  // The logic object; null before the window loads and once it has closed.
  CClusterStatusDlg* getDlgClusterStatus() const { return m_pDlgClusterStatus.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgClusterStatus.get()); }
  MyTableView* tableStatus() { window(); return m_tableStatus; }
  QPushButton* btnRefresh() { window(); return m_btnRefresh; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }
  QPushButton* btnStart() { window(); return m_btnStart; }
  // Destroys the logic object (its timers stop with it), then closes the window.
  void doClose() override;

  void SetRows(const std::vector<std::array<std::string, 4>>& rows) override;
  void SetCellText(int row, int column, const std::string& text) override;
  void EnableStart(bool enable) override;
  void EnableCancel(bool enable) override;

 protected:
  void windowDidLoad() override;

 private:
  std::shared_ptr<ClusterStatusHost> m_pHost;
  std::unique_ptr<CClusterStatusDlg> m_pDlgClusterStatus;
  MyTableView* m_tableStatus = nullptr;  // owned by the window
  QPushButton* m_btnRefresh = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnStart = nullptr;
};
