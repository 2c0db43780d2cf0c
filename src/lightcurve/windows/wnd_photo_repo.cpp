// The photometry repository window.
#include "lightcurve/windows/wnd_photo_repo.h"

#include "core/windows/my_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/format_text.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/list_table.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "lightcurve/windows/wnd_rename_photo_entry.h"

namespace {

// Lists repository entries and folders in two tables and passes clicks, keys and menu choices to
// CPhotoRepoDlg, which answers through the view methods. m_bFilling mutes selection signals while
// code refills either table, and m_arrItemsFolders keeps the folder names in row order so that a
// selected row can be turned back into a name. The logic lives from windowDidLoad until doClose,
// and the handlers test for it. If the parent is a WndPhotometry, the logic can reach its sets and
// closing goes through it.
constexpr const char* kPhotoRepoEntryColumns[] = {"Num", "Ident", "Name", "NumSets"};
// FoldersReloaded builds its cells in this same order, so the two must change together.
constexpr const char* kPhotoRepoFolderColumns[] = {"Num", "FolderName"};

}  // namespace

WndPhotoRepo::WndPhotoRepo(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndPhotoRepo::~WndPhotoRepo() = default;

void WndPhotoRepo::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(640, 420);
  auto* layout = new QVBoxLayout(w);

  _txtActiveFolder = new QLabel(w);
  _txtActiveFolder->setObjectName("txtActiveFolder");
  layout->addWidget(_txtActiveFolder);

  auto* tables = new QHBoxLayout();
  layout->addLayout(tables, 1);
  _tablePhoto = new MyTableView(w);
  _tablePhoto->setObjectName("tablePhoto");
  SetUpListTable(_tablePhoto, kPhotoRepoEntryColumns);
  _tablePhoto->installEventFilter(this);
  tables->addWidget(_tablePhoto, 3);
  _tableFolders = new MyTableView(w);
  _tableFolders->setObjectName("tableFolders");
  SetUpListTable(_tableFolders, kPhotoRepoFolderColumns);
  // One folder at a time, which is why the selection handler looks only at the first selected row.
  _tableFolders->setSelectionMode(QAbstractItemView::SingleSelection);
  tables->addWidget(_tableFolders, 1);

  auto* folderRow = new QHBoxLayout();
  layout->addLayout(folderRow);
  _txtFolderName = new QLineEdit(w);
  _txtFolderName->setObjectName("txtFolderName");
  _txtFolderName->setPlaceholderText("Folder name");
  folderRow->addWidget(_txtFolderName, 1);
  _btnAddFolder = new QPushButton("Add Folder", w);
  folderRow->addWidget(_btnAddFolder);
  _btnOpenInFinder = new QPushButton("Open in File Browser", w);
  folderRow->addWidget(_btnOpenInFinder);

  _txtName = new QLineEdit(w);
  _txtName->setObjectName("txtName");
  _txtName->setPlaceholderText("Entry name");
  layout->addWidget(_txtName);
  const DialogButtonRow row = AddDialogButtonRow(layout, w, "Cancel", "Load");
  _btnCancel = row.secondary;
  _btnAction = row.primary;

  // The logic starts once the tables, fields and buttons exist, because the view methods silently
  // drop a call whose widget is still null. The rename action is made further down, so
  // SetRenameEnabled has no effect during these first calls.
  m_pDlgPhotoRepo = std::make_unique<CPhotoRepoDlg>(*this);
  m_pDlgPhotoRepo->SetWnd(this);
  m_pDlgPhotoRepo->Refresh();
  m_pDlgPhotoRepo->SetActionTitle();
  m_pDlgPhotoRepo->RefreshFolders();

  // The signals are connected after the first fill, so filling the tables here cannot reach the
  // handlers.
  connect(_tablePhoto, &QTableWidget::itemDoubleClicked, this, [this] { onDblClickTablePhoto(); });
  connect(_tablePhoto, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!m_bFilling && m_pDlgPhotoRepo) m_pDlgPhotoRepo->OnEntriesSelectionChanged();
  });
  connect(_tableFolders, &QTableWidget::itemSelectionChanged, this, [this] {
    if (m_bFilling || !m_pDlgPhotoRepo) return;
    const std::vector<int> rows = SelectedListRows(_tableFolders);
    // The row is checked against the stored names before it is used as an index. With three
    // folders, rows 0 to 2 pass.
    if (rows.empty() || rows[0] >= static_cast<int>(m_arrItemsFolders.size())) return;
    m_pDlgPhotoRepo->OnFolderSelected(m_arrItemsFolders[static_cast<size_t>(rows[0])]);
  });
  connect(_btnAction, &QPushButton::clicked, this, [this] { onAction(); });
  connect(_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(_btnAddFolder, &QPushButton::clicked, this, [this] { onAddFolder(); });
  connect(_btnOpenInFinder, &QPushButton::clicked, this, [this] { onOpenInFinder(); });

  m_contextMenu = new QMenu(_tablePhoto);
  m_myMenuItem_Rename = m_contextMenu->addAction("Rename");
  // Renaming starts out disabled, and SetRenameEnabled switches it from then on.
  m_myMenuItem_Rename->setEnabled(false);
  connect(m_myMenuItem_Rename, &QAction::triggered, this, [this] { onContextMenuRename(); });
  m_contextMenu->addSeparator();
  QAction* remove = m_contextMenu->addAction("Delete");
  connect(remove, &QAction::triggered, this, [this] { onContextMenuDelete(); });
  _tablePhoto->setMenu(m_contextMenu);
  _txtName->setFocus();
}

void WndPhotoRepo::doClose() {
  // Once the logic is gone, the button and menu handlers below do nothing.
  m_pDlgPhotoRepo.reset();
  m_arrItems.clear();
  m_arrItemsFolders.clear();
  MyWindowController::doClose();
}

void WndPhotoRepo::onAction() {
  if (m_pDlgPhotoRepo) m_pDlgPhotoRepo->OnAction();
}

// Cancel takes the same way out as the logic does, so a parent photometry window is the one that
// hides this window.
void WndPhotoRepo::onCancel() { CloseRepository(); }

void WndPhotoRepo::onDblClickTablePhoto() {
  if (m_pDlgPhotoRepo) m_pDlgPhotoRepo->OnDoubleClick();
}

void WndPhotoRepo::onContextMenuRename() {
  if (m_pDlgPhotoRepo) m_pDlgPhotoRepo->RenameSelected();
}

void WndPhotoRepo::onContextMenuDelete() {
  if (m_pDlgPhotoRepo) m_pDlgPhotoRepo->DeleteSelected();
}

void WndPhotoRepo::onAddFolder() {
  if (m_pDlgPhotoRepo) m_pDlgPhotoRepo->AddFolder();
}

void WndPhotoRepo::onOpenInFinder() {
  if (m_pDlgPhotoRepo) m_pDlgPhotoRepo->OpenInFileBrowser();
}

void WndPhotoRepo::shouldRespondToDelete(bool* respond) {
  // The focus test limits the answer to the entries table, so a Delete meant for the name or
  // folder field does not count as removing entries.
  if (m_pDlgPhotoRepo && _tablePhoto && IsFirstResponder(_tablePhoto) && !SelectedListRows(_tablePhoto).empty()) {
    *respond = true;
  }
}

void WndPhotoRepo::handleDelete() {
  // The conditions are tested again, since this call may come after the focus or the selection has
  // moved.
  if (m_pDlgPhotoRepo && _tablePhoto && IsFirstResponder(_tablePhoto) && !SelectedListRows(_tablePhoto).empty()) {
    m_pDlgPhotoRepo->DeleteSelected();
  }
}

bool WndPhotoRepo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _tablePhoto && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The key is consumed only when there is an entry to delete; otherwise the base class decides.
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && m_pDlgPhotoRepo &&
        !SelectedListRows(_tablePhoto).empty()) {
      m_pDlgPhotoRepo->DeleteSelected();
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndPhotoRepo::EntriesReloaded(const std::vector<PHOTO_REPO>& entries) {
  if (!_tablePhoto) return;
  // Clearing the selection and resizing the table can emit itemSelectionChanged, which the logic
  // would take for a choice by the user.
  m_bFilling = true;
  m_arrItems.clear();
  _tablePhoto->clearSelection();
  _tablePhoto->setRowCount(static_cast<int>(entries.size()));
  for (size_t r = 0; r < entries.size(); ++r) {
    const PHOTO_REPO& entry = entries[r];
    // The cells follow the order of kPhotoRepoEntryColumns. An entry with num 3, ident 17, name
    // "A" and two sets becomes "3", "17", "A", "2".
    m_arrItems.push_back({FormatText("%i", entry.num), FormatText("%i", entry.ident), entry.name,
                          FormatText("%i", entry.numSets)});
    SetListRow(_tablePhoto, static_cast<int>(r), m_arrItems.back());
  }
  m_bFilling = false;
}

void WndPhotoRepo::FoldersReloaded(const std::vector<std::string>& folders) {
  if (!_tableFolders) return;
  m_bFilling = true;
  // The names are stored in the order of the rows, so the selection handler can use a row number
  // as an index into them.
  m_arrItemsFolders = folders;
  _tableFolders->clearSelection();
  _tableFolders->setRowCount(static_cast<int>(folders.size()));
  for (size_t r = 0; r < folders.size(); ++r) {
    // Shown numbers start at 1 while rows start at 0, so the folder in row 0 is numbered 1.
    const std::vector<std::string> cells{FormatText("%i", static_cast<int>(r + 1)), folders[r]};
    SetListRow(_tableFolders, static_cast<int>(r), cells);
  }
  m_bFilling = false;
}

void WndPhotoRepo::ShowActiveFolder(const std::string& folder) {
  if (_txtActiveFolder) _txtActiveFolder->setText(QString::fromStdString(folder));
}

void WndPhotoRepo::SetActionTitle(const std::string& title) {
  if (_btnAction) _btnAction->setText(QString::fromStdString(title));
}

void WndPhotoRepo::SetRenameEnabled(bool enabled) {
  if (m_myMenuItem_Rename) m_myMenuItem_Rename->setEnabled(enabled);
}

// A missing field gives the same empty string as a field with nothing typed in it.
std::string WndPhotoRepo::NameText() { return _txtName ? _txtName->text().toStdString() : std::string(); }

void WndPhotoRepo::SetNameText(const std::string& text) {
  if (_txtName) _txtName->setText(QString::fromStdString(text));
}

std::string WndPhotoRepo::FolderNameText() {
  return _txtFolderName ? _txtFolderName->text().toStdString() : std::string();
}

void WndPhotoRepo::SetFolderNameText(const std::string& text) {
  if (_txtFolderName) _txtFolderName->setText(QString::fromStdString(text));
}

std::vector<int> WndPhotoRepo::SelectedEntryRows() { return SelectedListRows(_tablePhoto); }

// Yields null when the parent is absent or of another type, or when it has no logic at the moment.
// The pointer is borrowed from the photometry side, so the caller must not delete it.
PhotometrySets* WndPhotoRepo::OpenPhotometrySets() {
  auto* photometry = dynamic_cast<WndPhotometry*>(getParent());
  CPhotometryDlg* dlg = photometry != nullptr ? photometry->getDlgPhotometry() : nullptr;
  return dlg != nullptr ? &dlg->Sets() : nullptr;
}

void WndPhotoRepo::CloseRepository() {
  // The parent opened this window by name as a child, so it also closes it; without such a parent
  // the window asks to close itself.
  if (auto* photometry = dynamic_cast<WndPhotometry*>(getParent())) {
    photometry->showWndPhotoRepo(false);
  } else {
    requestClose();
  }
}

// Runs a modal dialog that starts with the given name. Only the result code 1 counts as accepted,
// and other codes give nullopt, so a cancelled dialog differs from an accepted empty name.
std::optional<std::string> WndPhotoRepo::AskNewEntryName(const std::string& name) {
  WndRenamePhotoEntry rename("WndRenamePhotoEntry");
  rename.setName(name);
  rename.setSheetParent(window());
  const int64_t code = rename.runModal();
  // The dialog is a local object, so its name can still be read after this close.
  rename.doClose();
  if (code != 1) return std::nullopt;
  return rename.name();
}

void WndPhotoRepo::OpenFolderInBrowser(const std::string& path) {
  // The added slash marks the path as a folder: "/data/repo" is opened as "/data/repo/".
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path + "/")));
}
