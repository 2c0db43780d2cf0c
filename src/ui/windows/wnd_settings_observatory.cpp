// The observatory settings window.
#include "ui/windows/wnd_settings_observatory.h"

#include <QAction>
#include <QBrush>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/format_text.h"
#include "core/message_box.h"
#include "core/observatory_profiles.h"
#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

namespace {

// Column identifiers, in table order.
const char* const kObservatoryColumns[] = {"Num", "ID", "ObsCode", "Label", "Telescope", "Time Reference",
                                           "Time Offset"};

}  // namespace

// Takes ownership of the host, which may be null: the ObsCodes command then does nothing and each
// sheet reports 0, as if cancelled. No widget exists until windowDidLoad.
WndSettingsObservatory::WndSettingsObservatory(std::string windowNibName,
                                               std::unique_ptr<ObservatorySettingsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsObservatory::~WndSettingsObservatory() = default;

// The order matters: BuildControls makes the table that doRefresh fills, and Load must run before
// the rows are built from the list.
void WndSettingsObservatory::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CObservatoryDlg>();
  m_pDlg->Load();
  doRefresh();
}

// Once m_pDlg is null, the handlers that use it return early, so a late click or a deferred edit
// finds nothing to work on.
void WndSettingsObservatory::doClose() {
  m_rows.clear();
  m_pDlg.reset();
  MyWindowController::doClose();
}

// The widgets get the window or its layout as parent, so Qt deletes them and the raw member
// pointers own nothing.
void WndSettingsObservatory::BuildControls() {
  MyWindow* w = window();
  m_viewMenuBar = BuildMenuBar(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar, 6);

  m_tableObservatories = new MyTableView(w);
  SetUpListTable(m_tableObservatories, kObservatoryColumns);
  // The clicked cell is ignored: activation works from the table's selection, as the menu command
  // does.
  connect(m_tableObservatories, &QTableWidget::cellDoubleClicked, this, [this] { performMakeActive(); });

  m_contextMenu = new QMenu(w);
  // The lambda reads m_contextRow when the entry is chosen, not when it is connected, so it gets
  // the row stored by eventFilter for the latest right click.
  connect(m_contextMenu->addAction("Make Active"), &QAction::triggered, this,
          [this] { onContextMenuMakeActive(m_contextRow); });
  connect(m_contextMenu->addAction("Edit"), &QAction::triggered, this, [this] { onContextMenuEdit(m_contextRow); });
  connect(m_contextMenu->addAction("Delete"), &QAction::triggered, this, [this] { onContextMenuDelete(); });
  m_tableObservatories->setMenu(m_contextMenu);
  // The clicked row, before the table shows its menu.
  m_tableObservatories->viewport()->installEventFilter(this);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(6, 0, 6, 0);
  bottom->addWidget(new QLabel("Active:", w));
  m_txtActive = new QLineEdit(w);
  m_txtActive->setReadOnly(true);
  bottom->addWidget(m_txtActive, 1);
  m_btnMoveUp = new QPushButton("Move Up", w);
  m_btnMoveDown = new QPushButton("Move Down", w);
  bottom->addWidget(m_btnMoveUp);
  bottom->addWidget(m_btnMoveDown);
  connect(m_btnMoveUp, &QPushButton::clicked, this, [this] { moveSelectedItems(true); });
  connect(m_btnMoveDown, &QPushButton::clicked, this, [this] { moveSelectedItems(false); });
  layout->addWidget(m_tableObservatories, 1);
  layout->addLayout(bottom);
  w->resize(760, 320);
}

MyMenuBarView* WndSettingsObservatory::BuildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  MySubmenu* file = bar->addSubmenu("File");
  file->addMenuItem("ObsCodes...", this, "onFileObsCodes", false, true);
  file->addMenuItem("Exit", this, "onFileExit", false, true);
  MySubmenu* action = bar->addSubmenu("Action");
  action->addMenuItem("Add Observatory...", this, "onActionAddObservatory", false, true);
  action->addSeparator();
  action->addMenuItem("Make Selected Active", this, "onActionMakeSelectedActive", false, true);
  action->addMenuItem("Edit Selected", this, "onActionEditSelected", false, true);
  action->addSeparator();
  action->addMenuItem("Remove Selected", this, "onActionRemoveSelected", false, true);
  ReleaseMenuBarOnClose(this, bar);
  return bar;
}

// The strings must match those given to addMenuItem in BuildMenuBar character for character; a
// name with no branch here is ignored without a message.
void WndSettingsObservatory::performMenuAction(const std::string& action) {
  if (action == "onFileObsCodes") {
    if (m_pHost) m_pHost->ShowObsCodes();
  } else if (action == "onFileExit") {
    requestClose();
  } else if (action == "onActionAddObservatory") {
    onActionAddObservatory();
  } else if (action == "onActionMakeSelectedActive") {
    performMakeActive();
  } else if (action == "onActionEditSelected") {
    handleEdit();
  } else if (action == "onActionRemoveSelected") {
    handleRemove();
  }
}

bool WndSettingsObservatory::eventFilter(QObject* watched, QEvent* event) {
  // Context menu events go to the viewport, whose coordinates are the ones rowAt expects. A click
  // below the last row gives -1, which the context menu handlers take as "keep the selection".
  if (m_tableObservatories && watched == m_tableObservatories->viewport() && event->type() == QEvent::ContextMenu) {
    m_contextRow = m_tableObservatories->rowAt(static_cast<QContextMenuEvent*>(event)->pos().y());
  }
  // The event is passed on after the row is noted, so the table still gets it and can show its
  // menu.
  return MyWindowController::eventFilter(watched, event);
}

std::vector<int> WndSettingsObservatory::selectedRows() const { return SelectedListRows(m_tableObservatories); }

void WndSettingsObservatory::doRefresh() {
  refreshListControl();
  updateActiveInfo();
}

// Rebuilds every cell from a fresh row list. Table row i shows m_rows[i], and the early return
// covers calls made before loading or after closing.
void WndSettingsObservatory::refreshListControl() {
  if (!m_pDlg || !m_tableObservatories) return;
  m_rows = m_pDlg->BuildRows();
  m_tableObservatories->clearContents();
  m_tableObservatories->setRowCount(static_cast<int>(m_rows.size()));
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const LIST_ITEM_OBSERVATORY& row = m_rows[i];
    // The cells must keep the order and number of kObservatoryColumns. The first is the position
    // counted from 1 and the second the profile's own id: a profile with id 12 at index 0 shows
    // "1" and "12", and moving it changes only the first.
    const std::string cells[] = {FormatText("%i", static_cast<int>(i) + 1), FormatText("%i", row.id), row.code,
                                 row.label, row.telescope, row.timeReference, row.timeOffset};
    const bool active = m_pDlg->IsActiveRow(row);
    for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
      QTableWidgetItem* item = MakeListCell(cells[column]);
      if (active) {
        item->setBackground(QBrush(QColor(0, 128, 0)));
        item->setForeground(QBrush(Qt::white));
      }
      m_tableObservatories->setItem(static_cast<int>(i), column, item);
    }
  }
}

void WndSettingsObservatory::updateActiveInfo() {
  if (m_pDlg && m_txtActive) m_txtActive->setText(QString::fromStdString(m_pDlg->ActiveLabel()));
}

// Rows are added one by one through the selection model, since the Select flag extends the
// selection instead of replacing it; {1, 3} ends with both rows selected. The Rows flag widens the
// single index in column 0 to the whole row.
void WndSettingsObservatory::restoreSelection(const std::vector<int>& rows) {
  m_tableObservatories->clearSelection();
  for (int row : rows) {
    m_tableObservatories->selectionModel()->select(
        m_tableObservatories->model()->index(row, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

// Nothing is redrawn when MakeActive returns false; otherwise both the green row and the active
// label have to change, hence the full refresh.
void WndSettingsObservatory::performMakeActive() {
  if (!m_pDlg || !m_pDlg->MakeActive(selectedRows())) return;
  doRefresh();
}

void WndSettingsObservatory::handleRemove() {
  if (!m_pDlg) return;
  m_pDlg->Remove(selectedRows());
  doRefresh();
}

// MoveSelected returns the rows to select afterwards, and an empty result leaves the table as it
// is. The selection must be restored after the rebuild, because the indices refer to the new
// order: if row 2 moves up and {1} comes back, row 1 is selected, so repeated clicks carry the
// same profile along.
void WndSettingsObservatory::moveSelectedItems(bool up) {
  if (!m_pDlg) return;
  const std::vector<int> moved = m_pDlg->MoveSelected(selectedRows(), up);
  if (moved.empty()) return;
  refreshListControl();
  restoreSelection(moved);
}

// The clicked row replaces whatever was selected, so with rows 0 and 1 selected and the menu
// opened on row 3, the command acts on row 3 alone. With -1 the existing selection is used.
void WndSettingsObservatory::onContextMenuMakeActive(int row) {
  if (row >= 0) restoreSelection({row});
  performMakeActive();
}

void WndSettingsObservatory::onContextMenuEdit(int row) {
  if (row >= 0) restoreSelection({row});
  handleEdit();
}

// Unlike the two handlers above, this one takes no row: it removes the whole selection, which may
// span several rows.
void WndSettingsObservatory::onContextMenuDelete() { handleRemove(); }

void WndSettingsObservatory::onActionAddObservatory() { runPass(nullptr); }

void WndSettingsObservatory::handleEdit() {
  if (!m_pDlg) return;
  const std::vector<int> rows = selectedRows();
  // Just one profile is edited per request. selectedRows is ascending, so with several rows
  // selected the topmost is taken.
  const OBSERVATORY_INFO* profile = rows.empty() ? nullptr : m_pDlg->ProfileOfRow(rows.front());
  if (!profile) {
    MessageBox("Error", "No items selected.", MessageBoxStyle::kCritical);
    return;
  }
  // The profile is found again by its identity when the pass starts.
  const int id = profile->unique_id;
  // Passing this as context cancels the call if the controller is destroyed first. If the window
  // was merely closed, m_pDlg is null, and if the profile was removed meanwhile, the lookup finds
  // nothing; either way no pass starts.
  QTimer::singleShot(0, this, [this, id] {
    if (!m_pDlg) return;
    if (OBSERVATORY_INFO* edited = FindObservatoryById(m_pDlg->GetSettings(), id)) runPass(edited);
  });
}

// The flag stops a second pass from starting while the sheets of the first are open, for instance
// from a deferred edit; such a request is dropped, not queued.
void WndSettingsObservatory::runPass(OBSERVATORY_INFO* edited) {
  if (!m_pDlg || m_bPassRunning) return;
  m_bPassRunning = true;
  // The window passes itself as the ObservatorySheetRunner, so the pass calls back into
  // RunSiteSheet and RunDetailsSheet below.
  const bool changed = m_pDlg->RunProfilePass(*this, edited);
  m_bPassRunning = false;
  if (changed) doRefresh();
}

int WndSettingsObservatory::RunSiteSheet(OBSERVATORY_INFO& record) { return RunObservatorySheet(kSiteSheet, record); }

int WndSettingsObservatory::RunDetailsSheet(OBSERVATORY_INFO& record) {
  return RunObservatorySheet(kDetailsSheet, record);
}

// Runs one sheet on a copy of the record. The caller's record is overwritten only when the sheet
// ends with 1; any other code becomes 0 and leaves it untouched.
int WndSettingsObservatory::RunObservatorySheet(const char* name, OBSERVATORY_INFO& record) {
  if (!m_pHost) return 0;
  OBSERVATORY_INFO result = record;
  // The first callback attaches the sheet to this window and loads the record into it; the second
  // reads the edited record back. A sheet that is not an ObservatoryInfoSheet skips both
  // transfers, so result stays equal to record. The static_cast requires every link from the host
  // to be a MyWindowController.
  const int64_t code = m_pHost->RunSheet(
      name,
      [&](WindowControllerLink& link) {
        auto& sheet = static_cast<MyWindowController&>(link);
        sheet.setSheetParent(window());
        if (auto* info = dynamic_cast<ObservatoryInfoSheet*>(&link)) info->applyObsInfo(record);
      },
      [&](WindowControllerLink& link) {
        if (auto* info = dynamic_cast<ObservatoryInfoSheet*>(&link)) result = info->getObsInfo();
      });
  if (code == 1) record = result;
  return code == 1 ? 1 : 0;
}
