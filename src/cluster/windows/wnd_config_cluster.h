// WndConfigCluster, the modal cluster allocation window: the nodes available but not used and
// the nodes used for the dataset, Allocate and Deallocate between them; OK stores the choice and
// ends the modal run with 1, Cancel (or closing) with 0 and stores nothing.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "cluster/config_cluster_dlg.h"
#include "core/windows/my_window_controller.h"

class MyTableView;

class WndConfigCluster : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndConfigCluster(std::string windowNibName);
  ~WndConfigCluster() override;

  CConfigClusterDlg* getDlgConfigCluster() const { return m_pDlgConfigCluster.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgConfigCluster.get()); }

  void onAllocate();
  void onDeallocate();
  void onOK();
  void onCancel();

  MyTableView* tableAvailable() const { return m_tableAvailable; }
  MyTableView* tableUseNodes() const { return m_tableUseNodes; }
  QPushButton* btnAllocate() const { return m_btnAllocate; }
  QPushButton* btnDeallocate() const { return m_btnDeallocate; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void ReloadTables();

  std::unique_ptr<CConfigClusterDlg> m_pDlgConfigCluster;
  MyTableView* m_tableAvailable = nullptr;  // owned by the window
  MyTableView* m_tableUseNodes = nullptr;
  QPointer<QPushButton> m_btnAllocate, m_btnDeallocate, m_btnOK, m_btnCancel;
};
