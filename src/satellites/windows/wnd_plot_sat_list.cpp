// The satellite list window.
#include "core/windows/list_table.h"
#include "satellites/windows/wnd_plot_sat_list.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "ui/windows/my_table_view.h"

namespace {

// Columns: identifier (the item value it shows) and title.
constexpr std::pair<const char*, const char*> kSatListColumns[] = {
    {"Num", "#"},           {"CatNum", "Cat #"},       {"Intl", "Intl Des"}, {"Epoch", "Epoch"},
    {"Name", "Name"},       {"Eccentricity", "Ecc"},   {"Inclination", "Incl"}, {"RAAN", "RAAN"},
    {"RevsDay", "Revs/Day"}, {"Alt", "Alt (km)"},      {"Shadow", "Shadow"}};

// The context menu: title and action; an empty title is a separator.
constexpr std::pair<const char*, const char*> kSatListMenuItems[] = {
    {"Add to TLE Propagator", "onAddToTLEPropagator"},
    {"", ""},
    {"Attach to Dataset", "onAttachToDataset"},
    {"Attach to Session Planner", "onAttachToSessionPlanner"},
    {"Attach to Satellite Viewer", "onAttachToSatelliteViewer"}};

}  // namespace

// Only stores the host; the table, the menu and the logic do not exist until windowDidLoad, so the
// table accessors must wait for it.
WndPlotSatList::WndPlotSatList(std::string windowNibName, std::unique_ptr<PlotSatListHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPlotSatList::~WndPlotSatList() = default;

void WndPlotSatList::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_plot_sat_list");
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  m_tblArtSat = new MyTableView(w);
  m_tblArtSat->setColumnCount(static_cast<int>(std::size(kSatListColumns)));
  for (int c = 0; c < static_cast<int>(std::size(kSatListColumns)); ++c) {
    auto* header = new QTableWidgetItem(kSatListColumns[c].second);
    header->setData(Qt::UserRole, QString(kSatListColumns[c].first));
    m_tblArtSat->setHorizontalHeaderItem(c, header);
  }
  m_tblArtSat->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tblArtSat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tblArtSat->verticalHeader()->setVisible(false);
  m_tblArtSat->setTextElideMode(Qt::ElideRight);
  m_tblArtSat->setWordWrap(false);
  m_tblArtSat->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(m_tblArtSat);
  w->resize(1100, 420);
  // Runs before the logic is made, which is one reason why the sort handler tests the pointer.
  initTableSortDescriptors();

  // ReloadTable reads its rows through m_pDlgPlotSatList, so it may be called only once this
  // assignment is complete. The host is passed as a plain pointer and stays owned by this window.
  m_pDlgPlotSatList = std::make_unique<CPlotSatListDlg>(this, m_pHost.get());
  m_pDlgPlotSatList->SetWnd(this);
  initContextMenu();
}

// Uses the header only as an input: a click changes the sort indicator, and the handler passes the
// column's identifier and direction to the logic. Identifiers come from kSatListColumns by
// position, so the table's columns must keep that order.
void WndPlotSatList::initTableSortDescriptors() {
  // The table never sorts its cells itself: the logic sorts its rows and the table is rebuilt.
  m_tblArtSat->setSortingEnabled(false);
  QHeaderView* header = m_tblArtSat->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Column -1 means that no column is marked as sorted. It is set before the connection, so it
  // sends no sort request.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
    if (!m_pDlgPlotSatList || column < 0 || column >= static_cast<int>(std::size(kSatListColumns))) return;
    // A click on "Alt (km)", column 9, sorts by "Alt", with true for ascending.
    m_pDlgPlotSatList->SortItems(kSatListColumns[column].first, order == Qt::AscendingOrder);
  });
}

// Builds the menu from kSatListMenuItems and sends every entry through performMenuAction by its
// action name. A new entry therefore needs both a table row and a matching branch there. The menu
// is a child of the table and is deleted with it.
void WndPlotSatList::initContextMenu() {
  m_menu = new QMenu(m_tblArtSat);
  for (const auto& [title, action] : kSatListMenuItems) {
    if (*title == '\0') {
      m_menu->addSeparator();
      continue;
    }
    // The handler runs long after this loop, so it captures its own copy of the name.
    const std::string name = action;
    QAction* item = m_menu->addAction(title);
    connect(item, &QAction::triggered, this, [this, name] { performMenuAction(name); });
  }
  m_tblArtSat->setMenu(m_menu);
}

// Needs a loaded window, since m_menu is null before that. The list has five actions, with the
// separator at index 1.
QList<QAction*> WndPlotSatList::contextActions() const { return m_menu->actions(); }

void WndPlotSatList::performMenuAction(const std::string& action) {
  CPlotSatListDlg* dlg = m_pDlgPlotSatList.get();
  // Covers the time before loading as well as after closing; before loading, selectedRows would
  // have no table to read.
  if (dlg == nullptr) return;
  // The selection is read when the action runs, and an empty one is passed on as it is. A name
  // that matches no branch does nothing.
  const std::vector<int> rows = selectedRows();
  if (action == "onAddToTLEPropagator") dlg->OnAddToTLEPropagator(rows);
  if (action == "onAttachToDataset") dlg->OnAttachToDataset(rows);
  if (action == "onAttachToSessionPlanner") dlg->OnAttachToSessionPlanner(rows);
  if (action == "onAttachToSatelliteViewer") dlg->OnAttachToSatelliteViewer(rows);
}

void WndPlotSatList::doClose() {
  m_pDlgPlotSatList.reset();
  MyWindowController::doClose();
}

// Rebuilds all cells from the logic's items in their present order. Table row r always shows item
// r, which is what lets selectedRows hand row numbers to the logic as item positions; sorting the
// cells in the table itself would break that match.
void WndPlotSatList::ReloadTable() {
  const std::vector<PlotSatListItem>& items = m_pDlgPlotSatList->Items();
  m_tblArtSat->clearContents();
  m_tblArtSat->setRowCount(static_cast<int>(items.size()));
  for (int r = 0; r < static_cast<int>(items.size()); ++r) {
    for (int c = 0; c < static_cast<int>(std::size(kSatListColumns)); ++c) {
      const std::optional<std::string> text = PlotSatListCellText(items[static_cast<size_t>(r)], kSatListColumns[c].first);
      // A column without a value for this satellite still gets a cell, left empty, so that it has
      // the same flags as the others.
      auto* cell = new QTableWidgetItem(text ? QString::fromStdString(*text) : QString());
      cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      // The table takes ownership of the cell.
      m_tblArtSat->setItem(r, c, cell);
    }
  }
}

std::vector<int> WndPlotSatList::selectedRows() const { return SelectedListRows(m_tblArtSat); }
