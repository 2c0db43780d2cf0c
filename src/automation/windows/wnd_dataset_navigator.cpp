// The dataset navigator window.
#include "automation/windows/wnd_dataset_navigator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// Builds the navigator window and passes user input on to its logic object, which answers through
// the view methods here. Menu picks arrive as action names in performMenuAction, while buttons,
// context menu and header clicks call the logic directly. Selection changes run through
// onSelectionChanged, which recolours the status cells and then reports the rows. Methods that
// alter the table block its signals first and, where the logic must know, report once at the end.
// The logic exists from the end of windowDidLoad until doClose, so methods that can run outside
// that span check for it.
struct NavigatorMenuEntry {
  const char* submenu;
  const char* label;  // "-" a separator
  const char* action;
};
// Entries of one submenu must stay next to each other, because buildMenuBar starts a new submenu
// whenever the title changes. The action names must match those compared in performMenuAction and
// listed in kMinConfActions.
constexpr NavigatorMenuEntry kNavigatorMenu[] = {
    {"File", "Load Datasets", "onMenuFileLoadDatasets"},
    {"File", "-", ""},
    {"File", "Settings", "onMenuFileSettings"},
    {"Min Confidence", "High", "onMenuMinConfHigh"},
    {"Min Confidence", "Medium", "onMenuMinConfMedium"},
    {"Min Confidence", "Low", "onMenuMinConfLow"},
    {"Min Confidence", "None", "onMenuMinConfNone"},
};
// The minimum-confidence entries by level 4 ... 1.
constexpr const char* kMinConfActions[] = {"onMenuMinConfNone", "onMenuMinConfLow", "onMenuMinConfMedium",
                                           "onMenuMinConfHigh"};

// Without a "Status" column the result is the column count, one past the last index.
// QTableWidget::item then returns null and colourStatusCells skips the cell.
int NavigatorStatusColumn() {
  const auto& columns = DatasetNavigatorColumns();
  return static_cast<int>(std::find(columns.begin(), columns.end(), "Status") - columns.begin());
}

}  // namespace

WndDatasetNavigator::WndDatasetNavigator(std::string windowNibName, std::unique_ptr<DatasetNavigatorHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndDatasetNavigator::~WndDatasetNavigator() {
  // The timer stops and the view is detached before the logic goes, so neither a tick nor the
  // logic's own teardown reaches this window while it is being destroyed. After doClose the
  // pointer is already null and these steps do nothing.
  m_timerRefreshConfig.Stop();
  if (m_pDlgDatasetNavigator) m_pDlgDatasetNavigator->SetView(nullptr);
  m_pDlgDatasetNavigator.reset();
}

void WndDatasetNavigator::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_dataset_navigator");
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar, 8);
  buildMenuBar();

  auto* pathRow = new QHBoxLayout;
  pathRow->setContentsMargins(8, 0, 8, 0);
  m_txtPath = new QLineEdit(w);
  m_btnBrowse = new QPushButton("Browse...", w);
  pathRow->addWidget(m_txtPath, 1);
  pathRow->addWidget(m_btnBrowse);
  layout->addLayout(pathRow);

  m_stackDisplayButtons = new QWidget(w);
  auto* buttons = new QHBoxLayout(m_stackDisplayButtons);
  buttons->setContentsMargins(8, 0, 8, 0);
  m_btnMarkAsReviewed = new QPushButton("Mark as Reviewed", m_stackDisplayButtons);
  m_btnMarkAsReady = new QPushButton("Mark as Ready", m_stackDisplayButtons);
  m_btnArchive = new QPushButton("Archive", m_stackDisplayButtons);
  m_btnDelete = new QPushButton("Delete", m_stackDisplayButtons);
  // The action buttons start disabled and stay so until SetActionButtonsEnabled is called.
  for (QPushButton* b : {m_btnMarkAsReviewed.data(), m_btnMarkAsReady.data(), m_btnArchive.data(), m_btnDelete.data()}) {
    buttons->addWidget(b);
    b->setEnabled(false);
  }
  buttons->addStretch(1);
  layout->addWidget(m_stackDisplayButtons);

  m_tableDatasets = new MyTableView(w);
  std::vector<const char*> titles;
  // The titles borrow the characters of the column names, so those strings must stay alive until
  // SetUpListTable has run.
  for (const std::string& column : DatasetNavigatorColumns()) titles.push_back(column.c_str());
  SetUpListTable(m_tableDatasets, titles);
  m_tableDatasets->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(m_tableDatasets, 1);
  w->resize(900, 480);

  connect(m_btnBrowse, &QPushButton::clicked, this, [this] {
    // A cancelled chooser gives no folder and leaves the path as it was. Choosing one changes the
    // text alone; the datasets are loaded from the File menu.
    if (const auto folder = FileChooser::browseForDirectory()) m_txtPath->setText(QString::fromStdString(*folder));
  });
  // The number is the mark to set, 2 for reviewed and 1 for ready, and must agree with the context
  // menu.
  connect(m_btnMarkAsReviewed, &QPushButton::clicked, this, [this] { m_pDlgDatasetNavigator->MarkSelected(2); });
  connect(m_btnMarkAsReady, &QPushButton::clicked, this, [this] { m_pDlgDatasetNavigator->MarkSelected(1); });
  connect(m_btnArchive, &QPushButton::clicked, this, [this] { m_pDlgDatasetNavigator->Archive(); });
  connect(m_btnDelete, &QPushButton::clicked, this, [this] { m_pDlgDatasetNavigator->Delete(); });
  connect(m_tableDatasets, &QTableWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
  // The section is a logical index, so it still names the right column if the header's visual
  // order differs.
  connect(m_tableDatasets->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const auto& columns = DatasetNavigatorColumns();
    if (section >= 0 && section < static_cast<int>(columns.size())) {
      m_pDlgDatasetNavigator->SortItems(columns[static_cast<size_t>(section)]);
    }
  });

  // The logic is created once the controls exist, because the view methods write to them. It gets
  // its window and view before Init, and the path is read from its settings after Init.
  m_pDlgDatasetNavigator = std::make_unique<CDatasetNavigatorDlg>(m_pHost.get());
  m_pDlgDatasetNavigator->SetWnd(this);
  m_pDlgDatasetNavigator->SetView(this);
  m_pDlgDatasetNavigator->Init();
  m_txtPath->setText(QString::fromUtf8(m_pDlgDatasetNavigator->Settings().rootPath));
  buildContextMenu();
}

void WndDatasetNavigator::doClose() {
  m_timerRefreshConfig.Stop();
  if (m_pDlgDatasetNavigator) m_pDlgDatasetNavigator->SetView(nullptr);
  m_pDlgDatasetNavigator.reset();
  MyWindowController::doClose();
}

void WndDatasetNavigator::buildMenuBar() {
  MySubmenu* submenu = nullptr;
  for (const NavigatorMenuEntry& entry : kNavigatorMenu) {
    // Compares with the submenu opened last. The three "File" entries share one submenu, and the
    // fourth entry, "Min Confidence", opens the second.
    if (submenu == nullptr || submenu->getTitle() != entry.submenu) submenu = m_viewMenuBar->addSubmenu(entry.submenu);
    if (std::string(entry.label) == "-") {
      submenu->addSeparator();
    } else {
      submenu->addMenuItem(entry.label, this, entry.action, false, true);
    }
  }
  ReleaseMenuBarOnClose(this, m_viewMenuBar);
}

void WndDatasetNavigator::buildContextMenu() {
  // The table is the menu's parent and deletes it, so the table must be built first.
  m_contextMenu = new QMenu(m_tableDatasets);
  m_contextMenu->addAction("Mark as Ready", this, [this] { m_pDlgDatasetNavigator->MarkSelected(1); });
  m_contextMenu->addAction("Mark as Reviewed", this, [this] { m_pDlgDatasetNavigator->MarkSelected(2); });
  m_contextMenu->addSeparator();
  m_contextMenu->addAction("Archive", this, [this] { m_pDlgDatasetNavigator->Archive(); });
  m_contextMenu->addAction("Delete", this, [this] { m_pDlgDatasetNavigator->Delete(); });
  m_tableDatasets->setMenu(m_contextMenu);
}

void WndDatasetNavigator::performMenuAction(const std::string& action) {
  if (!m_pDlgDatasetNavigator) return;
  if (action == "onMenuFileLoadDatasets") {
    m_pDlgDatasetNavigator->LoadDatasets(GetRootText());
  } else if (action == "onMenuFileSettings") {
    m_pDlgDatasetNavigator->ShowSettingsWindow();
  } else {
    // Level n belongs to kMinConfActions[n - 1]: "onMenuMinConfMedium" is at index 2 and sets
    // level 3. An unknown action matches nothing and is ignored.
    for (int level = 1; level <= 4; ++level) {
      if (action == kMinConfActions[level - 1]) m_pDlgDatasetNavigator->SetMinConfidence(level);
    }
  }
}

std::string WndDatasetNavigator::GetRootText() { return m_txtPath ? m_txtPath->text().toStdString() : std::string(); }

void WndDatasetNavigator::ReloadTable() {
  if (!m_tableDatasets || !m_pDlgDatasetNavigator) return;
  // The selected row numbers are taken before the rebuild, which clears the selection.
  std::vector<int> selected = SelectedListRows(m_tableDatasets);
  const auto& items = m_pDlgDatasetNavigator->GetItems();
  {
    // Keeps itemSelectionChanged from firing during the rebuild, when the logic would be told of
    // half-finished selections. The selection model is a separate object and goes on working.
    const QSignalBlocker block(m_tableDatasets);
    const auto& columns = DatasetNavigatorColumns();
    m_tableDatasets->clearContents();
    m_tableDatasets->setRowCount(static_cast<int>(items.size()));
    std::vector<std::string> cells(columns.size());
    for (size_t i = 0; i < items.size(); ++i) {
      for (size_t c = 0; c < columns.size(); ++c) cells[c] = DatasetNavigatorCellText(items[i], columns[c]);
      SetListRow(m_tableDatasets, static_cast<int>(i), cells);
    }
    // The selection stays on the same row numbers, as far as the rows still exist.
    m_tableDatasets->clearSelection();
    // Drops the rows that no longer exist: with rows 1 and 4 selected and the list shrunk to 3
    // items, row 1 alone remains.
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&items](int r) { return r >= static_cast<int>(items.size()); }),
                   selected.end());
    // Select without a clear flag adds to the selection, so several rows can be restored one by
    // one; Rows widens the one index to the full row.
    for (int r : selected) {
      m_tableDatasets->selectionModel()->select(m_tableDatasets->model()->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  // Runs even when the same rows are selected, since the new cells have no status colour yet and
  // the items behind the row numbers may differ.
  onSelectionChanged();
}

void WndDatasetNavigator::SelectOnlyRow(int row) {
  if (!m_tableDatasets) return;
  {
    // Clearing and selecting would otherwise report twice, first with an empty selection. The call
    // after this block reports the final state once.
    const QSignalBlocker block(m_tableDatasets);
    m_tableDatasets->clearSelection();
    m_tableDatasets->selectionModel()->select(m_tableDatasets->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  onSelectionChanged();
}

void WndDatasetNavigator::ClearTableSelection() {
  if (!m_tableDatasets) return;
  // The change stays silent: neither the recolouring nor the logic's OnSelectionChanged runs from
  // here, unlike in SelectOnlyRow.
  const QSignalBlocker block(m_tableDatasets);
  m_tableDatasets->clearSelection();
}

void WndDatasetNavigator::onSelectionChanged() {
  if (!m_pDlgDatasetNavigator) return;
  const std::vector<int> rows = SelectedListRows(m_tableDatasets);
  // Colours are set before the logic is told, because the logic may call back into the view and
  // change the table.
  colourStatusCells(rows);
  m_pDlgDatasetNavigator->OnSelectionChanged(rows);
}

void WndDatasetNavigator::colourStatusCells(const std::vector<int>& selected) {
  const int column = NavigatorStatusColumn();
  for (int r = 0; r < m_tableDatasets->rowCount(); ++r) {
    QTableWidgetItem* cell = m_tableDatasets->item(r, column);
    // A cell that was not filled, or a missing status column, gives null here.
    if (cell == nullptr) continue;
    const bool isSelected = std::find(selected.begin(), selected.end(), r) != selected.end();
    if (isSelected) {
      // Empty brushes remove the cell's own colours, so the normal selection highlight shows.
      cell->setBackground(QBrush());
      cell->setForeground(QBrush());
    } else {
      // The colour is packed as red, green and blue from the high byte down: 0x336699 gives 51,
      // 102 and 153.
      const unsigned rgb = DatasetNavigatorStatusColour(cell->text().toStdString());
      cell->setBackground(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
      cell->setForeground(Qt::black);
    }
  }
}

void WndDatasetNavigator::UpdateMinConfidenceChecks(int level) {
  if (!m_viewMenuBar) return;
  // Sets all four entries, so the former check goes away. Level 3 checks "onMenuMinConfMedium"; a
  // level outside 1 to 4 leaves none checked.
  for (int l = 1; l <= 4; ++l) m_viewMenuBar->checkMenuItem(kMinConfActions[l - 1], l == level);
  m_viewMenuBar->update();
}

void WndDatasetNavigator::SetActionButtonsEnabled(bool enabled) {
  for (QPushButton* b : {m_btnMarkAsReviewed.data(), m_btnMarkAsReady.data(), m_btnArchive.data(), m_btnDelete.data()}) {
    if (b) b->setEnabled(enabled);
  }
}

void WndDatasetNavigator::SetButtonRowVisible(bool visible) {
  if (m_stackDisplayButtons) m_stackDisplayButtons->setVisible(visible);
}

void WndDatasetNavigator::SetRefreshTimer(int ms) {
  m_timerRefreshConfig.Stop();
  // Dividing by 1000.0 keeps fractions of a second: 1500 ms becomes 1.5 s, where integer division
  // would give 1.
  m_timerRefreshConfig.Start(ms / 1000.0, false, [this] {
    if (m_pDlgDatasetNavigator) m_pDlgDatasetNavigator->OnTimerRefreshConfig();
  });
}
