// WndPhotoRepo, the photometry repository window, a child of the photometry window: the entries
// table of the active folder with its Rename/Delete context menu, the folders table, the name and
// folder fields, and the Save/Load button. Its logic CPhotoRepoDlg lives while the window is open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/windows/delete_target.h"
#include "core/windows/my_window_controller.h"
#include "lightcurve/photo_repo_dlg.h"
#include "lightcurve/photo_repo_view.h"
#include "ui/windows/my_table_view.h"

// Combines the window controller with the view interface through which CPhotoRepoDlg reads and
// fills the widgets, and with the target for delete commands. User input goes from the handlers to
// the logic, and results return through the view overrides. The cached table contents and
// m_bFilling belong to the refill methods and the selection handlers, which have to agree on them.
class WndPhotoRepo : public MyWindowController, public PhotoRepoView, public DeleteTarget {
  Q_OBJECT

 public:
  explicit WndPhotoRepo(std::string windowNibName);
  ~WndPhotoRepo() override;

  // Null before windowDidLoad and again after doClose, so callers must test the result.
  CPhotoRepoDlg* getDlgPhotoRepo() const { return m_pDlgPhotoRepo.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPhotoRepo.get()); }
  void doClose() override;

  void onAction();
  void onCancel();
  void onDblClickTablePhoto();
  void onContextMenuRename();
  void onContextMenuDelete();
  void onAddFolder();
  void onOpenInFinder();
  void shouldRespondToDelete(bool* respond) override;
  void handleDelete() override;

  // PhotoRepoView.
  void EntriesReloaded(const std::vector<PHOTO_REPO>& entries) override;
  void FoldersReloaded(const std::vector<std::string>& folders) override;
  void ShowActiveFolder(const std::string& folder) override;
  void SetActionTitle(const std::string& title) override;
  void SetRenameEnabled(bool enabled) override;
  std::string NameText() override;
  void SetNameText(const std::string& text) override;
  std::string FolderNameText() override;
  void SetFolderNameText(const std::string& text) override;
  std::vector<int> SelectedEntryRows() override;
  // May return null; the pointer is borrowed and not owned by the caller.
  PhotometrySets* OpenPhotometrySets() override;
  void CloseRepository() override;
  // An empty optional means the rename was not accepted.
  std::optional<std::string> AskNewEntryName(const std::string& name) override;
  void OpenFolderInBrowser(const std::string& path) override;

  // The widget pointers are set in windowDidLoad, so this and the accessors below call window()
  // before they read one.
  MyTableView* tablePhoto() { window(); return _tablePhoto; }
  MyTableView* tableFolders() { window(); return _tableFolders; }
  QLineEdit* txtName() { window(); return _txtName; }
  QLineEdit* txtFolderName() { window(); return _txtFolderName; }
  QLabel* txtActiveFolder() { window(); return _txtActiveFolder; }
  QPushButton* btnAction() { window(); return _btnAction; }
  QPushButton* btnCancel() { window(); return _btnCancel; }
  QPushButton* btnAddFolder() { window(); return _btnAddFolder; }
  QPushButton* btnOpenInFinder() { window(); return _btnOpenInFinder; }
  QMenu* contextMenu() { window(); return m_contextMenu; }
  QAction* menuItemRename() { window(); return m_myMenuItem_Rename; }

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<CPhotoRepoDlg> m_pDlgPhotoRepo;
  // Rebuilt by EntriesReloaded with one element for each table row, in the same order, and emptied
  // in doClose.
  std::vector<std::vector<std::string>> m_arrItems;         // the entries table's cells
  // The index equals the row in the folders table; the selection handler relies on this.
  std::vector<std::string> m_arrItemsFolders;               // the folders' names
  // True only while a table is being refilled; the selection handlers of both tables return early
  // then.
  bool m_bFilling = false;
  // Qt parents own the widgets, and a QPointer turns null when its widget is deleted, which the
  // null tests in the view methods rely on.
  QPointer<MyTableView> _tablePhoto, _tableFolders;
  QPointer<QLineEdit> _txtName, _txtFolderName;
  QPointer<QLabel> _txtActiveFolder;
  QPointer<QPushButton> _btnAction, _btnCancel, _btnAddFolder, _btnOpenInFinder;
  QPointer<QMenu> m_contextMenu;
  QPointer<QAction> m_myMenuItem_Rename;
};
