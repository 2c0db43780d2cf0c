// The repositories window.
#include "orbits/windows/wnd_object_repositories.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "ui/my_submenu.h"
#include "ui/windows/my_table_view.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// The order matters: the code below addresses these columns by index, 1 for the name that
// identifies a repository, 2 for the path that takes the spare width, 0 and 3 for the centred
// numbers.
constexpr const char* kRepositoryListColumns[] = {"Item", "Name", "Path", "NumObjects"};

}  // namespace

// The host is only stored here; the logic that borrows it is made in windowDidLoad. Because
// m_pHost is declared before m_pDlg, it is destroyed after it, so the logic's reference stays
// valid to the end.
WndObjectRepositories::WndObjectRepositories(std::string windowNibName, std::unique_ptr<ObjectRepositoriesHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndObjectRepositories::~WndObjectRepositories() = default;

// Builds the widgets first, then the logic, then the button connections. The logic calls back into
// this window through the view interface, and those calls touch the table and buttons, which must
// exist by then.
void WndObjectRepositories::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->resize(760, 360);
  auto* grid = new QGridLayout(w);

  m_viewMenuBar = new MyMenuBarView(w);
  // The third argument is the action name that performMenuAction compares as text, so a name
  // changed here must be changed there too.
  m_viewMenuBar->addSubmenu("File")->addMenuItem("Close", this, "onClose", false, true);
  MySubmenu* actions = m_viewMenuBar->addSubmenu("Actions");
  actions->addMenuItem("Download NEOCP/Recently Confirmed", this, "onDownload", false, true);
  actions->addMenuItem("Update orbital elements for NEOCP/Recently Confirmed", this, "onUpdateElements", false, true);
  actions->addMenuItem("Edit elements for NEOCP", this, "onEditNeocp", false, true);
  actions->addMenuItem("Edit elements for Recently Confirmed", this, "onEditRecent", false, true);
  grid->setMenuBar(m_viewMenuBar);
  ReleaseMenuBarOnClose(this, m_viewMenuBar);

  m_tableRepositories = new QTableWidget(w);
  SetUpListTable(m_tableRepositories, kRepositoryListColumns);
  m_tableRepositories->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  m_tableRepositories->setContextMenuPolicy(Qt::CustomContextMenu);
  grid->addWidget(m_tableRepositories, 0, 0);

  m_contextMenu = new QMenu(m_tableRepositories);
  connect(m_contextMenu->addAction("Open in Finder..."), &QAction::triggered, this, [this] { onOpen(); });
  connect(m_contextMenu->addAction("Delete Contents"), &QAction::triggered, this, [this] { onDeleteContents(); });
  connect(m_contextMenu->addAction("Remove from List"), &QAction::triggered, this, [this] { onRemove(); });
  // The table reports the position in its viewport's coordinates, not in those of the whole widget
  // with its header, hence the mapping through the viewport.
  connect(m_tableRepositories, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    m_contextMenu->popup(m_tableRepositories->viewport()->mapToGlobal(at));
  });

  auto* buttons = new QHBoxLayout;
  m_btnNew = new QPushButton("New...", w);
  m_btnRemoveSelected = new QPushButton("Remove", w);
  m_btnOpenInFinder = new QPushButton("Open Folder", w);
  m_btnRestoreDefault = new QPushButton("Restore Defaults", w);
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnCancel = new QPushButton("Cancel", w);
  // Created without a title, since the wording depends on the mode; ApplyModeTitles fills it in
  // below.
  m_btnOK = new QPushButton(w);
  for (QPushButton* b : {m_btnNew.data(), m_btnRemoveSelected.data(), m_btnOpenInFinder.data(),
                         m_btnRestoreDefault.data(), m_btnRefresh.data()}) {
    buttons->addWidget(b);
  }
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, 1, 0);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));

  m_pDlg = std::make_unique<CObjectRepositoriesDlg>(*m_pHost, *this);
  m_pDlg->SetWnd(this);
  m_pDlg->SetMode(2);
  m_pDlg->Load();
  // Registered only after Load, so the first fill is the explicit rebuildTable call that follows;
  // later changes reach the table through this callback.
  m_pDlg->SetOnChanged([this] { rebuildTable(); });
  rebuildTable();
  ApplyModeTitles();

  connect(m_btnNew, &QPushButton::clicked, this, [this] { onNew(); });
  connect(m_btnRemoveSelected, &QPushButton::clicked, this, [this] { onRemove(); });
  connect(m_btnOpenInFinder, &QPushButton::clicked, this, [this] { onOpen(); });
  connect(m_btnRestoreDefault, &QPushButton::clicked, this, [this] { onRestore(); });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] { onRefresh(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_tableRepositories, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  // A double click takes the same path as OK. The clicked cell is ignored, as onOK works from the
  // selection.
  connect(m_tableRepositories, &QTableWidget::cellDoubleClicked, this, [this](int, int) { onOK(); });
}

// Destroys the logic before the base class closes the window, so it can't call into a view that is
// going away. The handlers below test m_pDlg and do nothing from here on.
void WndObjectRepositories::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndObjectRepositories::ShowFolder(const std::string& folder) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

// The desktop chooses the application registered for the file's type. Going through fromLocalFile
// lets paths with spaces or other special characters survive the conversion to a URL.
void WndObjectRepositories::OpenInTextEditor(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

// Takes the window title and the OK wording from the logic. A call that arrives while the logic is
// still being constructed returns early, because m_pDlg is not yet assigned.
void WndObjectRepositories::ApplyModeTitles() {
  if (!m_pDlg) return;
  window()->setWindowTitle(m_pDlg->WindowTitle());
  m_btnOK->setText(m_pDlg->OkTitle());
  UpdateButtons();
}

// Refills the whole table from the logic's rows. The selection is dropped first, because a row
// number may stand for another repository afterwards; the buttons are then updated to match.
void WndObjectRepositories::rebuildTable() {
  if (!m_pDlg || !m_tableRepositories) return;
  const std::vector<MyObjRepo> rows = m_pDlg->BuildRows();
  m_tableRepositories->clearSelection();
  m_tableRepositories->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const MyObjRepo& r = rows[static_cast<size_t>(row)];
    // Item counts from zero and is shown from one: Item 0 appears as "1".
    const std::string cells[] = {std::to_string(r.Item + 1), r.Name, r.Path, std::to_string(r.NumObjects)};
    SetListRow(m_tableRepositories, row, cells);
    m_tableRepositories->item(row, 0)->setTextAlignment(Qt::AlignCenter);
    m_tableRepositories->item(row, 3)->setTextAlignment(Qt::AlignCenter);
  }
  UpdateButtons();
}

// Selections are handed to the logic as names rather than row numbers, so they don't depend on the
// table's current layout. Rows without a name cell are skipped.
std::vector<std::string> WndObjectRepositories::SelectedNames() const {
  std::vector<std::string> names;
  for (int row : SelectedListRows(m_tableRepositories)) {
    if (m_tableRepositories->item(row, 1)) names.push_back(GetTableCellText(m_tableRepositories, row, 1));
  }
  return names;
}

// Only the actions that need a repository follow the selection; New, Restore Defaults, Refresh and
// Cancel stay available with an empty table.
void WndObjectRepositories::UpdateButtons() {
  const bool any = !SelectedListRows(m_tableRepositories).empty();
  m_btnOK->setEnabled(any);
  m_btnRemoveSelected->setEnabled(any);
  m_btnOpenInFinder->setEnabled(any);
}

void WndObjectRepositories::onNew() {
  if (m_pDlg) m_pDlg->NewRepository();
}

// Shared by the Remove button and the context menu. The menu's actions are not disabled with the
// buttons, so the logic may receive an empty list.
void WndObjectRepositories::onRemove() {
  if (m_pDlg) m_pDlg->RemoveRepositories(SelectedNames());
}

void WndObjectRepositories::onOpen() {
  if (m_pDlg) m_pDlg->OpenInBrowser(SelectedNames());
}

void WndObjectRepositories::onDeleteContents() {
  if (m_pDlg) m_pDlg->DeleteContents(SelectedNames());
}

void WndObjectRepositories::onRestore() {
  if (m_pDlg) m_pDlg->RestoreDefaults();
}

void WndObjectRepositories::onRefresh() {
  if (m_pDlg) m_pDlg->Refresh();
}

// The window runs both modally and as an ordinary window. A modal run has to be ended with code 0
// to release its caller, while otherwise a close request is enough.
void WndObjectRepositories::onCancel() {
  if (isModal()) {
    endModal(0);
  } else {
    requestClose();
  }
}

// Checks the selection itself because a double click gets here without passing the enabled state
// of the OK button. Confirm runs in both kinds of window, but only a modal one ends, with code 1;
// if Confirm returns false the window stays open.
void WndObjectRepositories::onOK() {
  if (!m_pDlg || SelectedNames().empty()) return;
  if (m_pDlg->Confirm(SelectedNames()) && isModal()) endModal(1);
}

// Dispatches the menu entries by the action names given in windowDidLoad. Close shares onCancel,
// so in a modal run it returns 0 as Cancel does. Unknown names are ignored.
void WndObjectRepositories::performMenuAction(const std::string& action) {
  if (!m_pDlg) return;
  if (action == "onClose") {
    onCancel();
  } else if (action == "onDownload") {
    m_pDlg->DownloadConfirmationPages();
  } else if (action == "onUpdateElements") {
    m_pDlg->UpdateOrbitalElements();
  } else if (action == "onEditNeocp") {
    m_pDlg->EditElements(true);
  } else if (action == "onEditRecent") {
    m_pDlg->EditElements(false);
  }
}
