// The observation list's window.
#include "reports/windows/wnd_obs_list_ades.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QPalette>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_window.h"
#include "reports/report_parameters_prompt.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// Shows the observations held by a CObsListADESDlg in a table and turns menu choices, context menu
// picks and row selections into calls on it. The logic object is created in windowDidLoad and
// destroyed in doClose, so slots that can run outside that span test the pointer first. Data flows
// one way: ReloadObsTable copies the logic's rows into cells, and user changes go back as row
// numbers or actions, never as cell edits. Selection changes pass through a short single-shot
// timer before the logic hears of them, while a refill bypasses it and resets the logic's
// selection directly.
constexpr const char* kObsListColumns[] = {"Obs", "Tgt", "PermID", "ProvID", "TrkID", "MPCDate",
                                           "RA",  "Dec", "Mag",    "X",      "Y"};
// Taken from the array, so the column loops and the header labels follow it. The cell texts in
// fillRow are listed separately and must keep the same order.
constexpr int kObsListColumnCount = static_cast<int>(std::size(kObsListColumns));
constexpr int kAutoSaveMs = 10000;
constexpr double kQualityTintFraction = 0.8;

// One menu line. The menu title must be set even on a separator, because buildMenuBar compares it
// on each entry.
struct ObsListMenuEntry {
  const char* menu;
  const char* label;  // null: separator
  const char* action;
};

// Entries of one menu must stay adjacent, since buildMenuBar opens a new submenu whenever the
// title differs from the one before. The action strings must match those tested in
// performMenuAction, where an unknown one does nothing; the two Settings strings are also the keys
// updateMenuCheckboxes uses.
const ObsListMenuEntry kObsListMenus[] = {
    {"File", "Save observations to .obs file", "onSaveObs"},
    {"File", "Save observations to .csv file", "onSaveCsv"},
    {"File", nullptr, nullptr},
    {"File", "Load observations from .obs file", "onLoadObs"},
    {"File", "Load observations from Auto Save", "onLoadAutoSave"},
    {"File", "Export to repository (.txt format)", "onExportRepository"},
    {"Select", "All", "onSelectAll"},
    {"Select", "None", "onSelectNone"},
    {"Observations", "Identify Duplicates", "onIdentifyDuplicates"},
    {"Observations", "Identify Single Obs", "onIdentifySingleObs"},
    {"Observations", "Quality Analysis", "onQualityAnalysis"},
    {"Observations", "Refresh", "onRefresh"},
    {"Observations", "Apply Confirmed Links", "onApplyConfirmedLinks"},
    {"Observations", "Remove Unconfirmed", "onRemoveUnconfirmed"},
    {"Observations", "Reset All", "onResetAll"},
    {"Settings", "Keep open during resets", "onKeepOpen"},
    {"Settings", "Auto reset on submit", "onAutoReset"},
    {"Report", "Generate ADES Report", "onGenerateADES"},
    {"Report", "Generate MPC1992 report", "onGenerateMPC1992"},
    {"Report", "Generate IOD report", "onGenerateIOD"},
};

// One context menu line. The kind goes to the logic's PerformAction and is not read for a
// separator.
struct ObsListContextEntry {
  const char* label;  // null: separator
  int kind;
};

const ObsListContextEntry kObsListContext[] = {
    {"View", kObsActionView},
    {"View with Published Observations", kObsActionViewPublished},
    {"View with Published Observations (NEOCP)", kObsActionViewPublishedNEOCP},
    {nullptr, 0},
    {"Check Residuals", kObsActionCheckResiduals},
    {"Check Residuals with Published Observations", kObsActionCheckResidualsPublished},
    {"Check Residuals with Published Observations (NEOCP)", kObsActionCheckResidualsNEOCP},
    {"Check for Possible Link", kObsActionCheckLink},
    {"Perform Link", kObsActionPerformLink},
    {nullptr, 0},
    {"Edit Designation", kObsActionEditDesignation},
    {"Modify Observation", kObsActionModify},
    {"Find in Track Navigator", kObsActionFindInNavigator},
    {nullptr, 0},
    {"Copy to Photometry (create new set)", kObsActionPhotometryNewSet},
    {"Copy to Photometry (add to existing)", kObsActionPhotometryAddToSet},
    {nullptr, 0},
    {"Delete", kObsActionDelete},
};

// The format must hold exactly one conversion for a double. For example, "%5.2f" pads 3.14159 to "
// 3.14". Longer results are cut to fit the 64-byte buffer, terminator included.
QString ObsListNumber(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return QString::fromUtf8(text);
}

// Moves each channel from colour toward the other by the given fraction: 0 keeps the first and 1
// gives the second. With 0.8, pure green (0, 255, 0) blended toward a window grey of (240, 240,
// 240) becomes (192, 243, 192), a pale tint.
QColor ObsListBlend(const QColor& colour, const QColor& toward, double fraction) {
  // Adding 0.5 before the cast rounds to the nearest integer. This holds because a fraction
  // between 0 and 1 keeps the mix from going negative.
  auto mix = [&](int a, int b) { return static_cast<int>(a + (b - a) * fraction + 0.5); };
  return QColor(mix(colour.red(), toward.red()), mix(colour.green(), toward.green()), mix(colour.blue(), toward.blue()));
}

}  // namespace

WndObsListADES::WndObsListADES(std::string windowNibName, std::unique_ptr<ReportHost> reportHost,
                               std::unique_ptr<ObsListHost> listHost)
    : MyWindowController(std::move(windowNibName)),
      m_pReportHost(std::move(reportHost)),
      m_pListHost(std::move(listHost)) {}

// Covers a window destroyed without doClose. The timer stops first so that no selection callback
// can follow, and the logic goes while the hosts it points to still exist. After doClose both
// steps do nothing.
WndObsListADES::~WndObsListADES() {
  m_timerSelection.stop();
  m_pDlgObsListADES.reset();
}

// The match is exact and case-sensitive: "RA" gives 6, "ra" gives -1.
int WndObsListADES::ColumnOf(const std::string& identifier) {
  for (int c = 0; c < kObsListColumnCount; ++c) {
    if (identifier == kObsListColumns[c]) return c;
  }
  return -1;
}

// Builds the window in dependency order: logic with its hosts, menu bar, table, signals, and only
// then the view link and the first fill.
void WndObsListADES::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(900, 360);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);

  m_pDlgObsListADES = std::make_unique<CObsListADESDlg>();
  m_pDlgObsListADES->SetWnd(this);
  m_pDlgObsListADES->SetReportHost(m_pReportHost.get());
  m_pDlgObsListADES->SetListHost(m_pListHost.get());

  _viewMenuBar = buildMenuBar(w);
  layout->setMenuBar(_viewMenuBar);

  _tableObsADES = new MyTableView(w);
  _tableObsADES->setColumnCount(kObsListColumnCount);
  QStringList titles;
  for (const char* id : kObsListColumns) titles << id;
  _tableObsADES->setHorizontalHeaderLabels(titles);
  _tableObsADES->setEditTriggers(QAbstractItemView::NoEditTriggers);
  _tableObsADES->setSelectionBehavior(QAbstractItemView::SelectRows);
  _tableObsADES->setSelectionMode(QAbstractItemView::ExtendedSelection);
  _tableObsADES->setTextElideMode(Qt::ElideRight);
  _tableObsADES->setAlternatingRowColors(true);
  _tableObsADES->setShowGrid(false);
  _tableObsADES->verticalHeader()->setVisible(false);
  layout->addWidget(_tableObsADES, 1);

  m_timerSelection.setSingleShot(true);
  m_timerSelection.setInterval(1);
  // Both selection signals below start this one timer. Starting a running timer restarts it, so a
  // burst of changes reaches the logic as a single call once the event loop is free again.
  connect(&m_timerSelection, &QTimer::timeout, this, [this] { onSelectionTimer(); });
  // Changes made while ReloadObsTable refills the table are ignored, because that method tells the
  // logic about the empty selection itself.
  connect(_tableObsADES, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!m_bFilling) m_timerSelection.start();
  });
  // Clicking a row that is already the sole selection changes nothing and emits no selection
  // signal, so the click is connected as well and the logic still hears of it.
  connect(_tableObsADES, &QTableWidget::cellClicked, this, [this](int, int) { m_timerSelection.start(); });
  buildContextMenu();

  // The view is attached once the table and menus exist, so a callback from the logic finds them
  // in place.
  m_pDlgObsListADES->SetView(this);
  m_pDlgObsListADES->StartAutoSaveTimer();
  updateMenuCheckboxes();
  ReloadObsTable();
}

MyMenuBarView* WndObsListADES::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  MySubmenu* menu = nullptr;
  std::string title;
  for (const ObsListMenuEntry& entry : kObsListMenus) {
    // The title starts empty, so the first entry always opens a submenu and menu is set before it
    // is used.
    if (title != entry.menu) {
      title = entry.menu;
      menu = bar->addSubmenu(title);
    }
    if (entry.label == nullptr) {
      menu->addSeparator();
    } else {
      menu->addMenuItem(entry.label, this, entry.action, false, true);
    }
  }
  ReleaseMenuBarOnClose(this, bar);
  return bar;
}

// The menu is a child of the table and is deleted with it, after which the QPointer member reads
// null.
void WndObsListADES::buildContextMenu() {
  m_contextMenu = new QMenu(_tableObsADES);
  for (const ObsListContextEntry& entry : kObsListContext) {
    if (entry.label == nullptr) {
      m_contextMenu->addSeparator();
      continue;
    }
    // The kind is captured by value, so each action keeps its own. The logic pointer is tested at
    // the time of the click, since the logic may be gone by then.
    m_contextMenu->addAction(entry.label, this, [this, kind = entry.kind] {
      if (m_pDlgObsListADES) m_pDlgObsListADES->PerformAction(kind);
    });
  }
  _tableObsADES->setMenu(m_contextMenu);
}

// The view is detached before the logic is destroyed, so the logic holds no pointer to this window
// during its own teardown. The base class closes last.
void WndObsListADES::doClose() {
  m_timerSelection.stop();
  if (m_pDlgObsListADES) m_pDlgObsListADES->SetView(nullptr);
  m_pDlgObsListADES.reset();
  MyWindowController::doClose();
}

// Reads the state back from the logic instead of flipping the marks, so they show what the
// settings really hold. Any nonzero byte counts as checked.
void WndObsListADES::updateMenuCheckboxes() {
  if (!_viewMenuBar || !m_pDlgObsListADES) return;
  const SETTINGS_OBS_LIST_ADES& settings = m_pDlgObsListADES->GetSettings();
  _viewMenuBar->checkMenuItem("onKeepOpen", settings.keep_open != 0);
  _viewMenuBar->checkMenuItem("onAutoReset", settings.auto_reset != 0);
}

// Needs the logic to exist. If the analysis has run but the row is out of range or has no entry,
// the table's own colours are used.
QColor WndObsListADES::backgroundColorForObs(int row) const {
  const QPalette palette = _tableObsADES ? _tableObsADES->palette() : QPalette();
  const std::vector<OBS_LIST_ROW>& rows = m_pDlgObsListADES->GetRows();
  if (m_pDlgObsListADES->IsQualityDone() && row >= 0 && row < static_cast<int>(rows.size()) && rows[row].entry) {
    const int flags = rows[row].entry->flags;
    // Grey remains for an analysed observation with none of the three quality flags. If several
    // flags are set, good wins over bad, and bad over medium.
    QColor colour(Qt::gray);
    if (flags & OBS_FLAG_QUALITY_GOOD) {
      colour = Qt::green;
    } else if (flags & OBS_FLAG_QUALITY_BAD) {
      colour = Qt::red;
    } else if (flags & OBS_FLAG_QUALITY_MEDIUM) {
      colour = Qt::yellow;
    }
    return ObsListBlend(colour, palette.color(QPalette::Window), kQualityTintFraction);
  }
  if (_tableObsADES && _tableObsADES->alternatingRowColors()) {
    // Row parity reproduces the striping: row 0 gets the base colour, row 1 the alternate one.
    return palette.color(row % 2 == 0 ? QPalette::Base : QPalette::AlternateBase);
  }
  return palette.color(QPalette::Base);
}

// Requires a non-null entry and a row that the table already has.
void WndObsListADES::fillRow(int row, const OBS_LIST_ROW& item) {
  const OBSERVATION_ENTRY& e = *item.entry;
  // The order must match kObsListColumns. The stored index counts from zero and is shown from one,
  // so index 0 reads "1".
  const QString cells[kObsListColumnCount] = {QString::number(item.index + 1),
                                              QString::number(item.target),
                                              QString::fromUtf8(e.permID),
                                              QString::fromUtf8(e.provID),
                                              QString::fromUtf8(e.trkSub),
                                              QString::fromStdString(item.mpcDate),
                                              QString::fromUtf8(e.raText),
                                              QString::fromUtf8(e.decText),
                                              QString::fromStdString(item.magnitude),
                                              ObsListNumber("%5.2f", e.x),
                                              ObsListNumber("%5.2f", e.y)};
  const QColor background = backgroundColorForObs(row);
  const bool tinted = m_pDlgObsListADES->IsQualityDone();
  for (int c = 0; c < kObsListColumnCount; ++c) {
    auto* cell = new QTableWidgetItem(cells[c]);
    if (c == 0) cell->setTextAlignment(Qt::AlignCenter);
    // Set only after the analysis; otherwise the cell keeps no background of its own and the view
    // paints its alternating rows.
    if (tinted) cell->setBackground(background);
    // The table takes ownership of the new item and deletes the one it replaces, so repeated
    // reloads do not pile up items.
    _tableObsADES->setItem(row, c, cell);
  }
}

// Rebuilds the whole table from the logic's rows, keeping table row r equal to element r. The row
// numbers later sent back as the selection rely on that. Does nothing before the window has loaded
// or after it has closed.
void WndObsListADES::ReloadObsTable() {
  if (!_tableObsADES || !m_pDlgObsListADES) return;
  // Keeps clearSelection and the row changes below from starting the selection timer.
  m_bFilling = true;
  const std::vector<OBS_LIST_ROW>& rows = m_pDlgObsListADES->GetRows();
  _tableObsADES->clearSelection();
  _tableObsADES->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) fillRow(static_cast<int>(r), rows[r]);
  const int focus = m_pDlgObsListADES->GetFocusRow();
  // A focus row outside the table, such as -1, leaves the scroll position alone.
  if (focus >= 0 && focus < _tableObsADES->rowCount()) _tableObsADES->scrollToItem(_tableObsADES->item(focus, 0));
  // The signal for the cleared selection was suppressed, so the logic is told here. Without this
  // it would keep row numbers from before the reload, which may now belong to other observations.
  m_pDlgObsListADES->SetSelectedRows({});
  m_bFilling = false;
}

// Replaces the selection with the given rows; an empty list just clears it. The filling flag is
// not set, so the change comes back to the logic through the timer like a user's selection.
void WndObsListADES::SelectObsRows(const std::vector<int>& rows) {
  if (!_tableObsADES) return;
  _tableObsADES->clearSelection();
  QItemSelection selection;
  for (const int row : rows) {
    // Rows outside the table are skipped: {2, -1, 5} in a table of five rows selects only row 2.
    if (row < 0 || row >= _tableObsADES->rowCount()) continue;
    selection.select(_tableObsADES->model()->index(row, 0),
                     _tableObsADES->model()->index(row, _tableObsADES->columnCount() - 1));
  }
  // Applying the gathered ranges in one call avoids a separate selection change for each row.
  _tableObsADES->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void WndObsListADES::onSelectionTimer() {
  if (!m_pDlgObsListADES || !_tableObsADES) return;
  std::vector<int> rows;
  for (const QModelIndex& index : _tableObsADES->selectionModel()->selectedRows()) rows.push_back(index.row());
  // Qt does not promise selected rows in table order, so they are sorted before the logic gets
  // them.
  std::sort(rows.begin(), rows.end());
  // The rows must be stored before OnSelectionChanged, which takes no arguments. An empty
  // selection is passed on too.
  m_pDlgObsListADES->SetSelectedRows(rows);
  m_pDlgObsListADES->OnSelectionChanged();
}

std::optional<std::string> WndObsListADES::ChooseObsSavePath() {
  return FileChooser::saveFileType("obs", "Observation Files");
}

// A cancelled chooser returns an empty optional and nothing is written. The other file commands
// below skip their work in the same way.
void WndObsListADES::saveObs() {
  if (const auto path = ChooseObsSavePath()) m_pDlgObsListADES->SaveToObsFile(*path);
}

void WndObsListADES::saveCsv() {
  if (const auto path = FileChooser::saveFileType("csv", "CSV Files")) m_pDlgObsListADES->SaveToCsvFile(*path, nullptr);
}

void WndObsListADES::loadObs() {
  if (const auto path = FileChooser::openFileType("obs", "Observation Files")) m_pDlgObsListADES->LoadFromObsFile(*path);
}

void WndObsListADES::exportToRepository() {
  std::string folder;
  // The folder is used only when the host reports that a repository was chosen.
  if (m_pListHost->SelectRepository(&folder)) m_pDlgObsListADES->ExportToRepository(folder);
}

// Dispatches a menu line by its action string. After the window has closed, every action is
// ignored.
void WndObsListADES::performMenuAction(const std::string& action) {
  if (!m_pDlgObsListADES) return;
  CObsListADESDlg& list = *m_pDlgObsListADES;
  if (action == "onSaveObs") {
    saveObs();
  } else if (action == "onSaveCsv") {
    saveCsv();
  } else if (action == "onLoadObs") {
    loadObs();
  } else if (action == "onLoadAutoSave") {
    list.LoadFromAutoSave();
  } else if (action == "onExportRepository") {
    exportToRepository();
  } else if (action == "onSelectAll") {
    // The logic is not called here or for "None"; it learns of the change through the selection
    // signal and timer.
    _tableObsADES->selectAll();
  } else if (action == "onSelectNone") {
    _tableObsADES->clearSelection();
  } else if (action == "onIdentifyDuplicates") {
    list.IdentifyDuplicates(true);
  } else if (action == "onIdentifySingleObs") {
    list.IdentifySingleObservations();
  } else if (action == "onQualityAnalysis") {
    list.StartQualityAnalysis();
  } else if (action == "onApplyConfirmedLinks") {
    list.ApplyConfirmedLinks();
  } else if (action == "onRemoveUnconfirmed") {
    list.RemoveUnconfirmed();
  } else if (action == "onRefresh") {
    list.RefreshTable();
  } else if (action == "onResetAll") {
    list.Reset(true);
  } else if (action == "onKeepOpen") {
    list.ToggleKeepOpen();
    updateMenuCheckboxes();
  } else if (action == "onAutoReset") {
    list.ToggleAutoReset();
    updateMenuCheckboxes();
  } else if (action == "onGenerateADES" || action == "onGenerateMPC1992") {
    // A report the user asks for first offers to replace the placeholder people.
    if (list.GetReportHost() != nullptr && !ConfirmReportParameters(*list.GetReportHost())) return;
    if (action == "onGenerateADES") {
      list.GenerateADESReport();
    } else {
      list.GenerateMPC1992Report();
    }
  } else if (action == "onGenerateIOD") {
    list.GenerateIODReport();
  }
}
