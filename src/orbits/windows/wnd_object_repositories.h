// WndObjectRepositories, the repositories window (Tools > "Manage Repositories", or run modally by
// windows choosing a repository or a file in one): the table of repositories with their object
// counts, its context menu, the in-window menus File and Actions, and the list buttons. Its logic
// is CObjectRepositoriesDlg, created when the window loads and destroyed when it closes.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "orbits/object_repositories_dlg.h"
#include "orbits/object_repositories_host.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class QMenu;
class QPushButton;
class QTableWidget;

class WndObjectRepositories : public MyWindowController, public ObjectRepositoriesView, public MyMenuReceiver {
  Q_OBJECT

 public:
  WndObjectRepositories(std::string windowNibName, std::unique_ptr<ObjectRepositoriesHost> host);
  ~WndObjectRepositories() override;

  CObjectRepositoriesDlg* getDlgObjectRepositories() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  void ShowFolder(const std::string& folder) override;
  void OpenInTextEditor(const std::string& path) override;
  void ApplyModeTitles() override;
  void rebuildTable();

  void onNew();
  void onRemove();
  void onOpen();
  void onRestore();
  void onRefresh();
  void onCancel();
  void onOK();
  void onDeleteContents();

  QTableWidget* tableRepositories() const { return m_tableRepositories; }
  QMenu* tableContextMenu() const { return m_contextMenu; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  QPushButton* btnNew() const { return m_btnNew; }
  QPushButton* btnRemoveSelected() const { return m_btnRemoveSelected; }
  QPushButton* btnOpenInFinder() const { return m_btnOpenInFinder; }
  QPushButton* btnRestoreDefault() const { return m_btnRestoreDefault; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  // The selected rows' names (second column) in ascending row order.
  std::vector<std::string> SelectedNames() const;
  void UpdateButtons();

  std::unique_ptr<ObjectRepositoriesHost> m_pHost;
  std::unique_ptr<CObjectRepositoriesDlg> m_pDlg;
  QPointer<QTableWidget> m_tableRepositories;
  QPointer<QMenu> m_contextMenu;
  QPointer<MyMenuBarView> m_viewMenuBar;
  QPointer<QPushButton> m_btnNew;
  QPointer<QPushButton> m_btnRemoveSelected;
  QPointer<QPushButton> m_btnOpenInFinder;
  QPointer<QPushButton> m_btnRestoreDefault;
  QPointer<QPushButton> m_btnRefresh;
  QPointer<QPushButton> m_btnCancel;
  QPointer<QPushButton> m_btnOK;
};
