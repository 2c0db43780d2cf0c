// WndRepositoryView, the modal repository view: the object files of one repository with their
// observation counts, arcs and dates; Select/Return, Cancel, and the context menu's "View" and
// "View Orbit". Its logic is CRepositoryViewDlg, opened on a folder by its caller after load.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "reports/repository_view_dlg.h"

class QMenu;
class QPushButton;
class QTableWidget;

class WndRepositoryView : public MyWindowController {
  Q_OBJECT

 public:
  WndRepositoryView(std::string windowNibName, std::unique_ptr<RepositoryViewHost> host);
  ~WndRepositoryView() override;

  CRepositoryViewDlg* getDlgRepositoryView() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // Fills the table from the logic's items and applies its mode (run after each Open).
  void rebuildTable();

  void onOK();
  void onCancel();
  void onDoubleClick(int row);
  void onMenuView();
  void onMenuViewOrbit();

  QTableWidget* tableRepository() const { return m_tableRepository; }
  QMenu* tableContextMenu() const { return m_contextMenu; }
  QPushButton* btnSelect() const { return m_btnSelect; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  int SelectedRow() const;
  void UpdateButtons();

  std::unique_ptr<RepositoryViewHost> m_pHost;
  std::unique_ptr<CRepositoryViewDlg> m_pDlg;
  QPointer<QTableWidget> m_tableRepository;
  QPointer<QMenu> m_contextMenu;
  QPointer<QPushButton> m_btnSelect;
  QPointer<QPushButton> m_btnCancel;
};
