// WndObservations, the observations window: the table of hand-measured observations with Delete,
// Reset, the auto-reset switch and the button that adds them all to the observation list.
#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/delete_target.h"
#include "core/windows/my_window_controller.h"
#include "reports/observations_dlg.h"
#include "reports/observations_host.h"
#include "ui/windows/my_table_view.h"

class QCheckBox;
class QPushButton;

class WndObservations : public MyWindowController, public DeleteTarget {
  Q_OBJECT

 public:
  WndObservations(std::string windowNibName, std::unique_ptr<ObservationsHost> host);
  ~WndObservations() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgObservations.get()); }
  CObservationsDlg* getDlgObservations() const { return m_pDlgObservations.get(); }
  MyTableView* tableObservations() const { return _tableObservations; }
  QCheckBox* chkAutoReset() const { return _chkAutoReset; }
  QPushButton* btnReset() const { return _btnReset; }
  QPushButton* btnDelete() const { return _btnDelete; }
  QPushButton* btnAddToTargetList() const { return _btnAddToTargetList; }

  void onResetList();
  void onDeleteSelected();
  void onChkAutoReset();
  void onAddToTargetList();
  // Fills the table from the logic's rows and scrolls to the last one.
  void reloadTable();
  // The Edit menu's Delete and the Delete key: taken while the table is the key window's first
  // responder with rows selected; the selected rows are deleted.
  void shouldRespondToDelete(bool* respond) override;
  void handleDelete() override;

 protected:
  void windowDidLoad() override;
  void doClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool tableTakesDelete() const;
  void onSelectionTimer();
  std::vector<int> selectedRows() const;

  std::unique_ptr<ObservationsHost> m_pHost;
  std::unique_ptr<CObservationsDlg> m_pDlgObservations;
  QTimer m_timerSelection;
  QPointer<MyTableView> _tableObservations;
  QPointer<QCheckBox> _chkAutoReset;
  QPointer<QPushButton> _btnReset;
  QPointer<QPushButton> _btnDelete;
  QPointer<QPushButton> _btnAddToTargetList;
};
