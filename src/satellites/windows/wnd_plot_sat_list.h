// WndPlotSatList, the satellite list that a lookup answer opens: the sortable table of the
// satellites found and its context menu (Add to TLE Propagator and the three attachments), over a
// CPlotSatListDlg made when the window loads and destroyed when it closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "satellites/plot_sat_list_dlg.h"

class MyTableView;
class QAction;
class QMenu;

class WndPlotSatList : public MyWindowController, public PlotSatListView {
  Q_OBJECT

 public:
  WndPlotSatList(std::string windowNibName, std::unique_ptr<PlotSatListHost> host);
  ~WndPlotSatList() override;

  CPlotSatListDlg* getDlgPlotSatList() const { return m_pDlgPlotSatList.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotSatList.get()); }
  void doClose() override;

  // PlotSatListView.
  void ReloadTable() override;

  // The selected rows of the table, ascending.
  std::vector<int> selectedRows() const;
  // The context menu's entries by action name.
  void performMenuAction(const std::string& action);

  MyTableView* tblArtSat() const { return m_tblArtSat; }
  // The table's context menu, in its order (the separator included).
  QList<QAction*> contextActions() const;

 protected:
  void windowDidLoad() override;

 private:
  void initTableSortDescriptors();
  void initContextMenu();

  std::unique_ptr<PlotSatListHost> m_pHost;
  std::unique_ptr<CPlotSatListDlg> m_pDlgPlotSatList;
  MyTableView* m_tblArtSat = nullptr;
  QMenu* m_menu = nullptr;
};
