// WndFastTrackerResults, the Z.A.Z.O. results window: the in-window menu bar (File, Find Track,
// Animate, Settings), the sortable table of tracks with confidence colours, the track text, the
// table's context menu, double click and the animation timer. Its logic is CFastTrackerResultsDlg,
// which the window creates when it loads and destroys when it closes.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "review/fast_tracker_results_dlg.h"
#include "review/fast_tracker_results_host.h"
#include "review/fast_tracker_results_view.h"
#include "review/windows/review_table_sort.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

class MySubmenu;

class WndFastTrackerResults : public MyWindowController, public FastTrackerResultsView, public MyMenuReceiver {
  Q_OBJECT

 public:
  WndFastTrackerResults(std::string windowNibName, std::unique_ptr<FastTrackerResultsHost> host);
  ~WndFastTrackerResults() override;

  CFastTrackerResultsDlg* getDlgFastTrackerResults() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // FastTrackerResultsView.
  void ReloadTable() override;
  void SetTrackText(const std::string& text) override;
  void SelectRow(int row) override;
  void UpdateMenuCheckboxes() override;
  void StartTimerAnimation(int milliseconds) override;
  void StopTimerAnimation() override;

  void performMenuAction(const std::string& action) override;
  bool isAnimationTimerRunning() const { return m_animationTimer.IsActive(); }

  MyTableView* tableTracks() const { return m_table; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }
  QLabel* txtTrack() const { return m_txtTrack; }
  QMenu* contextMenu() const { return m_contextMenu; }
  // The table column of an identifier ("Num" ... "Distance"); -1 for none.
  static int ColumnOf(const std::string& identifier);

 protected:
  void windowDidLoad() override;

 private:
  // One function per menu, so that further items go in one place.
  MyMenuBarView* buildMenuBar(QWidget* parent);
  void buildFileMenu(MySubmenu* menu);
  void buildFindMenu(MySubmenu* menu);
  void buildAnimateMenu(MySubmenu* menu);
  void buildSettingsMenu(MySubmenu* menu);
  void buildContextMenu();
  void fillRow(int row);
  void recolourRows();
  std::vector<int> selectedRows() const;
  void onTableSelectionChanged();
  void onHeaderClicked(int column);

  std::unique_ptr<FastTrackerResultsHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CFastTrackerResultsDlg> m_pDlg;
  platform::Timer m_animationTimer;
  bool m_bApplyingSelection = false;  // the table's selection is being set from the logic
  ReviewTableSort m_sort;
  QPointer<MyTableView> m_table;
  QPointer<MyMenuBarView> m_menuBar;
  QPointer<QLabel> m_txtTrack;
  QPointer<QMenu> m_contextMenu;
};
