// WndPeriodList, the period list window: the table of the last search's candidate periods over its
// logic CPeriodListDlg; a column header sorts the rows, a selected row sets the search's period.
#pragma once

#include <QPointer>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "lightcurve/period_list_dlg.h"

class WndPeriodList : public MyWindowController, public PeriodListView {
  Q_OBJECT

 public:
  WndPeriodList(std::string windowNibName, std::unique_ptr<PeriodWindowsHost> host);
  ~WndPeriodList() override;

  CPeriodListDlg* getDlgPeriodList() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void ReloadTable() override;
  void SetPeriodColumnTitle(const std::string& title) override;
  std::vector<int> SelectedRows() override;

  QTableWidget* tablePeriods() const { return _tablePeriods; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<PeriodWindowsHost> m_pHost;
  std::unique_ptr<CPeriodListDlg> m_pDlg;
  QPointer<QTableWidget> _tablePeriods;
  int m_sortColumn = -1;
  bool m_sortAscending = true;
  bool m_reloading = false;  // no selection is handed on while the table is refilled
};
