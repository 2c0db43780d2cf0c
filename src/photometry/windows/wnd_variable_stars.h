// WndVariableStars, the known variable stars of the field: the table with its File, View and
// Server menus, the context menu "View Star Info", sorting by any column and the short timer that
// centres the image viewer on the selected star, over CVariableStarsDlg, which it owns.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "photometry/variable_stars_dlg.h"
#include "photometry/variable_stars_host.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

class WndVariableStars : public MyWindowController, public VariableStarsView, public MyMenuReceiver {
  Q_OBJECT

 public:
  WndVariableStars(std::string windowNibName, std::unique_ptr<VariableStarsHost> host);
  ~WndVariableStars() override;

  CVariableStarsDlg* getDlgVariableStars() const { return m_pDlgVariableStars.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgVariableStars.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // VariableStarsView.
  void UpdateMenuItems(const SETTINGS_VARIABLE_STARS& settings) override;
  void SetWindowTitle(const std::string& title) override;
  void ShowRows(std::vector<MyVariableStar> rows) override;
  const std::vector<MyVariableStar>& Rows() const override { return m_arrVariableStars; }
  void SelectRow(int row) override;
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) override;

  // The star of the first selected row, the clicked row made the only selected one first.
  const MyVariableStar* getSelectedStar();
  // The action of the selection timer.
  void handleSelectedItem();
  // Sorts the rows by the column and reloads the table.
  void sortByColumn(int column, bool ascending);

  MyTableView* tableStars() { window(); return _tableStars; }
  MyMenuBarView* viewMenuBar() { window(); return _viewMenuBar; }
  QMenu* contextMenu() { window(); return m_contextMenu; }
  QTimer* selectionTimer() const { return m_timerSelectionChanged; }

 protected:
  void windowDidLoad() override;

 private:
  void reloadTable();
  void restartSelectionTimer();

  std::unique_ptr<VariableStarsHost> m_pHost;  // outlives the logic
  std::unique_ptr<CVariableStarsDlg> m_pDlgVariableStars;
  std::vector<MyVariableStar> m_arrVariableStars;
  int m_clickedRow = -1;
  bool m_bFilling = false;
  QPointer<QTimer> m_timerSelectionChanged;
  QPointer<MyTableView> _tableStars;
  QPointer<MyMenuBarView> _viewMenuBar;
  QPointer<QMenu> m_contextMenu;
};
