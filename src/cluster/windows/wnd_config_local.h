// WndConfigLocal, the window of the worker nodes this machine runs: the node table, the port and
// the thread or device choice for a new node, deleting nodes, the command lines that start them
// (shown in the command-syntax window) and starting them in the background.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "cluster/config_local_dlg.h"
#include "cluster/config_local_host.h"
#include "core/windows/my_window_controller.h"

class MyTableView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WndConfigLocal : public MyWindowController {
  Q_OBJECT

 public:
  WndConfigLocal(std::string windowNibName, std::unique_ptr<ConfigLocalHost> host);
  ~WndConfigLocal() override;

  CConfigLocalDlg* getDlgConfigLocal() const { return m_pDlgConfigLocal.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgConfigLocal.get()); }

  void onComboNumThreads();
  void onChkEnableGPU();
  void onChkMetal();
  void onChkOpenCL();
  void onAddToList();
  void onDeleteSelected();
  void onDeleteAll();
  void onCommandSyntax();
  void onLaunchNodes();

  QLineEdit* txtPort() const { return m_txtPort; }
  QComboBox* comboNumThreads() const { return m_comboNumThreads; }
  QCheckBox* chkEnableGPU() const { return m_chkEnableGPU; }
  QComboBox* comboDevices() const { return m_comboDevices; }
  QCheckBox* chkMetal() const { return m_chkMetal; }
  QCheckBox* chkOpenCL() const { return m_chkOpenCL; }
  MyTableView* tableNodes() const { return m_tableNodes; }
  QLabel* txtLaunchStatus() const { return m_txtLaunchStatus; }
  QLabel* txtClusterKey() const { return m_txtClusterKey; }
  QPushButton* btnAddToList() const { return m_btnAddToList; }
  QPushButton* btnDeleteAll() const { return m_btnDeleteAll; }
  QPushButton* btnDeleteSelected() const { return m_btnDeleteSelected; }
  QPushButton* btnCommandSyntax() const { return m_btnCommandSyntax; }
  QPushButton* btnLaunchNodes() const { return m_btnLaunchNodes; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void FillThreads();
  void FillDevices();
  void FillTable();
  void UpdateControls();

  std::unique_ptr<ConfigLocalHost> m_pHost;  // declared first: the logic uses it
  std::unique_ptr<CConfigLocalDlg> m_pDlgConfigLocal;
  bool m_bDevicesFilled = false;
  bool m_bUpdating = false;  // the controls are being set from the logic

  QLineEdit* m_txtPort = nullptr;  // the controls are owned by the window
  QComboBox* m_comboNumThreads = nullptr;
  QCheckBox* m_chkEnableGPU = nullptr;
  QComboBox* m_comboDevices = nullptr;
  QCheckBox* m_chkMetal = nullptr;
  QCheckBox* m_chkOpenCL = nullptr;
  MyTableView* m_tableNodes = nullptr;
  QLabel* m_txtLaunchStatus = nullptr;
  QLabel* m_txtClusterKey = nullptr;
  QPushButton* m_btnAddToList = nullptr;
  QPushButton* m_btnDeleteAll = nullptr;
  QPushButton* m_btnDeleteSelected = nullptr;
  QPushButton* m_btnCommandSyntax = nullptr;
  QPushButton* m_btnLaunchNodes = nullptr;
};
