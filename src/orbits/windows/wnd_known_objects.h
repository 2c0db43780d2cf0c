// WndKnownObjects, the known-objects window (image viewer, File > "Load Known Objects"): the known
// minor planets and comets in the first image with their motion, brightness and pixel position,
// the menus "File", "Settings", "Display", "Filter", "Toggle", "Label" and "Stack", and the row
// actions of its context menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "orbits/known_objects_dlg.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MySubmenu;
class QMenu;
class QTableWidget;

class WndKnownObjects : public MyWindowController, public KnownObjectsView, public MyMenuReceiver {
  Q_OBJECT

 public:
  WndKnownObjects(std::string windowNibName, std::unique_ptr<KnownObjectsHost> host);
  ~WndKnownObjects() override;

  CKnownObjectsDlg* getDlgKnownObjects() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // KnownObjectsView.
  void RefreshTable() override;

  QTableWidget* tableObjects() const { return m_table; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }
  QMenu* rowMenu() const { return m_rowMenu; }
  // Sorts the table by the column, ascending or descending (the header's sort).
  void sortByColumn(int column, bool ascending);
  // Indexes among the shown objects of the selected rows, in table order.
  std::vector<int> selectedObjects() const;

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void UpdateChecks();
  void OnSortPA();

  std::unique_ptr<KnownObjectsHost> m_pHost;
  std::unique_ptr<CKnownObjectsDlg> m_pDlg;
  MyMenuBarView* m_menuBar = nullptr;
  MySubmenu* m_menus[7] = {};
  QTableWidget* m_table = nullptr;
  QMenu* m_rowMenu = nullptr;
  int m_sortColumn = -1;
  bool m_sortAscending = true;
};
