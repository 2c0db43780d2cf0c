// WndDatasetNavigator, the dataset navigator window: its menu bar (File, Min Confidence), the root
// folder with its browse button, the optional row of action buttons, and the table of datasets with
// its context menu; its logic is CDatasetNavigatorDlg.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "automation/dataset_navigator_dlg.h"
#include "automation/dataset_navigator_host.h"
#include "automation/dataset_navigator_view.h"
#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

// Joins three roles in one object: window controller, receiver of menu actions by name, and view
// of the navigator logic. The logic knows the window through the DatasetNavigatorView methods,
// which makes them the path for its table, button, menu and timer updates. The control accessors
// hand out the stored pointers without loading the window, so they are null until windowDidLoad
// has run.
class WndDatasetNavigator : public MyWindowController, public MyMenuReceiver, public DatasetNavigatorView {
  Q_OBJECT

 public:
  WndDatasetNavigator(std::string windowNibName, std::unique_ptr<DatasetNavigatorHost> host);
  ~WndDatasetNavigator() override;

  // Null before the window loads and after doClose.
  CDatasetNavigatorDlg* getDlgDatasetNavigator() const { return m_pDlgDatasetNavigator.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgDatasetNavigator.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // DatasetNavigatorView.
  std::string GetRootText() override;
  void ReloadTable() override;
  void SelectOnlyRow(int row) override;
  void ClearTableSelection() override;
  void UpdateMinConfidenceChecks(int level) override;
  void SetActionButtonsEnabled(bool enabled) override;
  void SetButtonRowVisible(bool visible) override;
  void SetRefreshTimer(int ms) override;

  QLineEdit* txtPath() const { return m_txtPath; }
  QPushButton* btnBrowse() const { return m_btnBrowse; }
  MyTableView* tableDatasets() const { return m_tableDatasets; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  QWidget* stackDisplayButtons() const { return m_stackDisplayButtons; }
  QPushButton* btnMarkAsReviewed() const { return m_btnMarkAsReviewed; }
  QPushButton* btnMarkAsReady() const { return m_btnMarkAsReady; }
  QPushButton* btnArchive() const { return m_btnArchive; }
  QPushButton* btnDelete() const { return m_btnDelete; }
  QMenu* contextMenu() const { return m_contextMenu; }

 protected:
  void windowDidLoad() override;

 private:
  void buildMenuBar();
  void buildContextMenu();
  // Common end point for user selections and for ReloadTable and SelectOnlyRow, which block the
  // table's signal and call this themselves.
  void onSelectionChanged();
  // Colours the status cells of the rows that are not selected.
  void colourStatusCells(const std::vector<int>& selected);

  // The logic holds a raw pointer to the host. Members are destroyed in reverse order, so the host
  // must stay declared above the logic.
  std::unique_ptr<DatasetNavigatorHost> m_pHost;
  std::unique_ptr<CDatasetNavigatorDlg> m_pDlgDatasetNavigator;
  // The widgets belong to their Qt parents; these pointers do not own them and turn null when the
  // widgets are deleted.
  QPointer<QLineEdit> m_txtPath;
  QPointer<QPushButton> m_btnBrowse, m_btnMarkAsReviewed, m_btnMarkAsReady, m_btnArchive, m_btnDelete;
  QPointer<MyTableView> m_tableDatasets;
  QPointer<MyMenuBarView> m_viewMenuBar;
  QPointer<QWidget> m_stackDisplayButtons;
  QPointer<QMenu> m_contextMenu;
  // Its callback uses this object, so it is stopped in both doClose and the destructor.
  platform::Timer m_timerRefreshConfig;
};
