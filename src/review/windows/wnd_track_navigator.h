// WndTrackNavigator, the track navigator's window: the in-window menu bar (File, Find Object,
// Actions, Metadata), the sortable table of tracks with confidence colours, the track-count line,
// the table's context menu, double click and the Delete key. Its logic is CTrackNavigatorDlg, which
// the window creates when it loads and destroys when it closes.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <atomic>
#include <memory>
#include <set>
#include <string>

#include "core/windows/delete_target.h"
#include "core/windows/my_window_controller.h"
#include "review/track_navigator_dlg.h"
#include "review/track_navigator_host.h"
#include "review/track_navigator_view.h"
#include "review/windows/review_table_sort.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

class WndTrackNavigator : public MyWindowController,
                          public TrackNavigatorView,
                          public DeleteTarget,
                          public MyMenuReceiver {
  Q_OBJECT

 public:
  // The host answers the navigator's logic for the images, tracks and other windows.
  WndTrackNavigator(std::string windowNibName, std::unique_ptr<TrackNavigatorHost> host);
  ~WndTrackNavigator() override;

  CTrackNavigatorDlg* getDlgTrackNavigator() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // TrackNavigatorView.
  void ReloadTable() override;
  void ShowSelection(const std::set<int>& rows) override;

  // DeleteTarget: Edit > Delete and the Delete key act while the table has the focus and rows
  // are selected.
  void shouldRespondToDelete(bool* respond) override;
  void handleDelete() override;
  bool hasFocus() const;

  void performMenuAction(const std::string& action) override;
  // Sorts ascending by the column with that identifier ("calcPA", "Distance", ...).
  void sortByColumn(const std::string& identifier);
  void sortByDistance() { sortByColumn("Distance"); }
  void sortByPA() { sortByColumn("calcPA"); }
  // Opens (show true) or closes the navigator's settings window, a child of this one.
  void showWndSettingsTrackNavigator(bool show);
  MyWindowController* getWndSettingsTrackNavigator() const;

  MyTableView* tableTracks() const { return m_table; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }
  QLabel* txtTracks() const { return m_txtTracks; }
  QMenu* contextMenu() const { return m_contextMenu; }
  // The table column of an identifier; -1 for none.
  static int ColumnOf(const std::string& identifier);

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MyMenuBarView* buildMenuBar(QWidget* parent);
  void buildContextMenu();
  void fillRow(int row);
  void refreshRows(const std::set<int>& rows);
  std::set<int> selectedRows() const;
  void onTableSelectionChanged();
  void onHeaderClicked(int column);
  void updateTitle();
  void chooseAndSaveTracks();
  void chooseAndExportCSV();
  void loadObservations();
  // Hands the host to the navigator's running observation worker, if any, so that it lives on
  // until the worker is done with it.
  void releaseHost();

  std::unique_ptr<TrackNavigatorHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CTrackNavigatorDlg> m_pDlg;
  std::shared_ptr<const std::atomic<bool>> m_pObsBusy;  // the observation worker's busy flag
  std::set<int> m_prevSelectedIndices;
  bool m_bApplyingSelection = false;  // the navigator is changing the table's selection
  ReviewTableSort m_sort;
  QPointer<MyTableView> m_table;
  QPointer<MyMenuBarView> m_menuBar;
  QPointer<QLabel> m_txtTracks;
  QPointer<QMenu> m_contextMenu;
};
