// WndObsListADES, the observation list's window: the table of observations, the in-window menu
// bar (File, Select, Observations, Settings, Report), the table's context menu, the automatic
// save and the quality colours of the rows. Its logic is CObsListADESDlg, created when the window
// loads and destroyed when it closes.
#pragma once

#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "reports/obs_list_view.h"
#include "reports/report_host.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

class WndObsListADES : public MyWindowController, public ObsListView, public MyMenuReceiver {
  Q_OBJECT

 public:
  // The hosts answer the list for the report set-up and for the other windows (either may be null).
  WndObsListADES(std::string windowNibName, std::unique_ptr<ReportHost> reportHost,
                 std::unique_ptr<ObsListHost> listHost);
  ~WndObsListADES() override;

  CObsListADESDlg* getDlgObsListADES() const { return m_pDlgObsListADES.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgObsListADES.get()); }
  void doClose() override;

  void ReloadObsTable() override;
  void SelectObsRows(const std::vector<int>& rows) override;
  std::optional<std::string> ChooseObsSavePath() override;
  void performMenuAction(const std::string& action) override;
  // The check marks of the Settings menu follow the two settings bytes.
  void updateMenuCheckboxes();
  // A row's background: the quality colour once the analysis ran, else the table's own.
  QColor backgroundColorForObs(int row) const;

  MyTableView* tableObsADES() const { return _tableObsADES; }
  MyMenuBarView* viewMenuBar() const { return _viewMenuBar; }
  QMenu* contextMenu() const { return m_contextMenu; }
  // The table column of an identifier ("Obs", "Tgt", ... "Y"); -1 for none.
  static int ColumnOf(const std::string& identifier);

 protected:
  void windowDidLoad() override;

 private:
  MyMenuBarView* buildMenuBar(QWidget* parent);
  void buildContextMenu();
  void fillRow(int row, const OBS_LIST_ROW& item);
  void onSelectionTimer();
  void saveObs();
  void saveCsv();
  void loadObs();
  void exportToRepository();

  std::unique_ptr<ReportHost> m_pReportHost;  // outlive the logic
  std::unique_ptr<ObsListHost> m_pListHost;
  std::unique_ptr<CObsListADESDlg> m_pDlgObsListADES;
  QTimer m_timerSelection;
  bool m_bFilling = false;
  QPointer<MyMenuBarView> _viewMenuBar;
  QPointer<MyTableView> _tableObsADES;
  QPointer<QMenu> m_contextMenu;
};
