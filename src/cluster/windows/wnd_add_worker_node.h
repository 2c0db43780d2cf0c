// WndAddWorkerNode, the modal add-node window: name, hostname, port and coefficient; OK checks
// them and ends the modal run with 1, Cancel (or closing) with 0.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "cluster/add_worker_node_dlg.h"
#include "core/windows/my_window_controller.h"

// Ties the form's widgets to the logic that checks them. The widget accessors call window() before
// reading their pointer, while getDlgAddWorkerNode and Logic read the logic pointer as it stands,
// which is null until windowDidLoad has run.
class WndAddWorkerNode : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndAddWorkerNode(std::string windowNibName);
  ~WndAddWorkerNode() override;

  CAddWorkerNodeDlg* getDlgAddWorkerNode() const { return m_pDlgAddWorkerNode.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgAddWorkerNode.get()); }

  // Reads the fields and the logic directly, so windowDidLoad must have run first.
  void onOK();
  void onCancel();

  QLineEdit* txtNodeName() { window(); return m_txtNodeName; }
  QLineEdit* txtNodeHostname() { window(); return m_txtNodeHostname; }
  QLineEdit* txtNodePort() { window(); return m_txtNodePort; }
  QLineEdit* txtNodeCoefficient() { window(); return m_txtNodeCoefficient; }
  QPushButton* btnOK() { window(); return m_btnOK; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CAddWorkerNodeDlg> m_pDlgAddWorkerNode;
  // The widgets belong to the window through their Qt parent; a QPointer turns null when its
  // widget is deleted.
  QPointer<QLineEdit> m_txtNodeName, m_txtNodeHostname, m_txtNodePort, m_txtNodeCoefficient;
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
