// WndPeriodManager, the period manager window: the P1 and P2 slots' table, their Update and Load
// buttons and the four subtraction choices, over its logic CPeriodManagerDlg.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/period_manager_dlg.h"

// Joins a window controller to PeriodManagerView, so that the logic it owns can refresh the table
// and the check boxes without touching the widgets. getDlgPeriodManager and Logic return null
// until windowDidLoad has created the logic, and again after doClose.
class WndPeriodManager : public MyWindowController, public PeriodManagerView {
  Q_OBJECT

 public:
  WndPeriodManager(std::string windowNibName, std::unique_ptr<PeriodWindowsHost> host);
  ~WndPeriodManager() override;

  CPeriodManagerDlg* getDlgPeriodManager() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void ReloadTable() override;
  void ShowSubtractMode(int32_t mode) override;

  QTableWidget* tablePeriods() const { return _tablePeriods; }
  QPushButton* btnUpdateP1() const { return _btnUpdateP1; }
  QPushButton* btnUpdateP2() const { return _btnUpdateP2; }
  QPushButton* btnLoadP1() const { return _btnLoadP1; }
  QPushButton* btnLoadP2() const { return _btnLoadP2; }
  QCheckBox* chkNoSub() const { return _chkNoSub; }
  QCheckBox* chkSub1() const { return _chkSub1; }
  QCheckBox* chkSub2() const { return _chkSub2; }
  QCheckBox* chkSubBoth() const { return _chkSubBoth; }

 protected:
  void windowDidLoad() override;

 private:
  // The logic is constructed with a reference to this host, so the host must be declared first and
  // thus destroyed last.
  std::unique_ptr<PeriodWindowsHost> m_pHost;
  std::unique_ptr<CPeriodManagerDlg> m_pDlg;
  // The window owns the widgets as their Qt parent; QPointer turns null when one is deleted, which
  // the view methods test for.
  QPointer<QTableWidget> _tablePeriods;
  QPointer<QPushButton> _btnUpdateP1, _btnUpdateP2, _btnLoadP1, _btnLoadP2;
  QPointer<QCheckBox> _chkNoSub, _chkSub1, _chkSub2, _chkSubBoth;
};
