// WndPlotSatTopMatches, the top satellite matches window: the table of a track's candidate
// satellites, sortable by any column, with the context menu item "Add to TLE Propagator", over a
// CPlotSatTopMatchesDlg made when the window loads.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "satellites/plot_sat_top_matches_dlg.h"
#include "satellites/plot_sat_top_matches_host.h"

class MyTableView;
class QMenu;

class WndPlotSatTopMatches : public MyWindowController, public PlotSatTopMatchesView {
  Q_OBJECT

 public:
  WndPlotSatTopMatches(std::string windowNibName, std::unique_ptr<PlotSatTopMatchesHost> host);
  ~WndPlotSatTopMatches() override;

  CPlotSatTopMatchesDlg* getDlgPlotSatTopMatches() const { return m_pDlgPlotSatTopMatches.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotSatTopMatches.get()); }
  MyTableView* tblMatches() const { return m_tblMatches; }
  QMenu* contextMenu() const { return m_menu; }

  void ReloadTable() override;
  void onAddToTLEPropagator();

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void initTableSortDescriptors();

  std::unique_ptr<PlotSatTopMatchesHost> m_pHost;
  std::unique_ptr<CPlotSatTopMatchesDlg> m_pDlgPlotSatTopMatches;
  MyTableView* m_tblMatches = nullptr;
  QPointer<QMenu> m_menu;
};
