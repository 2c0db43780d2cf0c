// The track navigator's window.
#include "review/windows/wnd_track_navigator.h"

#include "core/windows/my_window.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <chrono>
#include <thread>
#include <utility>

#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/window_registry_host.h"
#include "platform/dispatch.h"
#include "review/track_nav_cells.h"
#include "review/windows/review_table.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// Connects the navigator's table, menus and keys to the CTrackNavigatorDlg logic. Menu choices
// arrive in performMenuAction as strings; table events go to the logic through small handlers, and
// the logic answers through ReloadTable and ShowSelection. m_bApplyingSelection separates
// selection changes made by code from those made by the user, so that the former are not reported
// back. The logic lives from windowDidLoad to doClose, while the host may have to live longer if
// an observation run is still busy. This constant is the registry key under which the settings
// window is shown, looked up and released.
constexpr const char* kSettingsWindow = "WndSettingsTrackNavigator";

// The action is the string that performMenuAction compares, so an entry and its branch there must
// be changed together; an unknown string is silently ignored.
struct NavMenuEntry {
  const char* label;  // null: separator
  const char* action;
};

const NavMenuEntry kFileMenu[] = {{"Load Known Objects", "onLoadKnownObjects"},
                                  {"Load Star Catalog", "onLoadStarCatalog"},
                                  {"Load Observations", "onLoadObservations"},
                                  {nullptr, nullptr},
                                  {"Save Tracks...", "onSaveTracks"},
                                  {"Export to CSV", "onExportCSV"},
                                  {"Settings...", "onSettings"}};
const NavMenuEntry kFindMenu[] = {
    {"By RA/Dec", "onFindRADec"}, {"By XY coord", "onFindXY"}, {"By Ephemeris", "onFindEphemeris"}};
const NavMenuEntry kActionsMenu[] = {{"Compute Confidence", "onComputeConfidence"},
                                     {nullptr, nullptr},
                                     {"View AltAz Statistics", "onViewAltAzStats"},
                                     {"Toggle AltAz Filter", "onToggleAltAzFilter"},
                                     {"Apply Auto Mask", "onApplyAutoMask"},
                                     {"Apply Filter", "onApplyFilter"},
                                     {"Verify Tracks", "onVerifyTracks"},
                                     {nullptr, nullptr},
                                     {"Evaluate Pd", "onEvaluatePd"},
                                     {"Evaluate Pfa", "onEvaluatePfa"}};
const NavMenuEntry kMetadataMenu[] = {{"View", "onViewMetadata"}};

// The array is taken by reference so that N comes from the table itself: entries can be added
// without keeping a count.
template <size_t N>
void AddNavMenu(MyMenuBarView* bar, const char* title, const NavMenuEntry (&entries)[N], MyMenuReceiver* receiver) {
  MySubmenu* menu = bar->addSubmenu(title);
  for (const NavMenuEntry& entry : entries) {
    if (entry.label == nullptr) {
      menu->addSeparator();
    } else {
      menu->addMenuItem(entry.label, receiver, entry.action, false, true);
    }
  }
}

// Unpacks a colour stored as 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0.
QColor NavColour(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

WndTrackNavigator::WndTrackNavigator(std::string windowNibName, std::unique_ptr<TrackNavigatorHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndTrackNavigator::~WndTrackNavigator() {
  // The view is detached first, so that the logic cannot call back into a window that is being
  // destroyed. After an earlier doClose m_pDlg is already null and this step is skipped.
  if (m_pDlg) m_pDlg->SetView(nullptr);
  m_pDlg.reset();
  releaseHost();
}

// Must run after the logic is gone. If no run is busy, the host simply stays in m_pHost and dies
// with this object. If one is, ownership moves into the lambda and m_pHost becomes null, so the
// second call, from the destructor after doClose, returns at once. The worker polls every 10 ms
// and frees the host when the flag drops.
void WndTrackNavigator::releaseHost() {
  if (!m_pHost || !m_pObsBusy || !m_pObsBusy->load()) return;
  // An observation run of the closed navigator still talks to the host: it goes with the last
  // of the run, on a worker, once the run has let go of it.
  platform::DispatchAsync([host = std::shared_ptr<TrackNavigatorHost>(std::move(m_pHost)), busy = m_pObsBusy] {
    while (busy->load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
}

// The index serves as a table column because windowDidLoad builds the table from the same
// TrackNavColumns list in the same order.
int WndTrackNavigator::ColumnOf(const std::string& identifier) {
  int count = 0;
  const TrackNavColumn* columns = TrackNavColumns(&count);
  for (int c = 0; c < count; ++c) {
    if (identifier == TrackNavColumnId(columns[c])) return c;
  }
  return -1;
}

void WndTrackNavigator::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(980, 420);
  int count = 0;
  const TrackNavColumn* columns = TrackNavColumns(&count);
  std::vector<std::string> ids;
  for (int c = 0; c < count; ++c) ids.push_back(TrackNavColumnId(columns[c]));
  m_menuBar = buildMenuBar(w);
  const ReviewResultsColumn column = BuildReviewResultsColumn(w, m_menuBar, ids);
  m_txtTracks = column.text;
  m_table = column.table;
  // Lets eventFilter see the table's key presses before the table does.
  m_table->installEventFilter(this);
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { onTableSelectionChanged(); });
  connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    if (m_pDlg) m_pDlg->OnDoubleClick();
  });
  connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { onHeaderClicked(c); });
  buildContextMenu();

  m_pDlg = std::make_unique<CTrackNavigatorDlg>(m_pHost.get());
  // The shared flag is kept here because releaseHost reads it after the logic has been destroyed.
  m_pObsBusy = m_pDlg->GetObservationBusyFlag();
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  // The window and view are set before OnLoad, so the logic already has them while it loads. The
  // explicit reload then fills the table from whatever rows it holds.
  m_pDlg->OnLoad();
  ReloadTable();
}

MyMenuBarView* WndTrackNavigator::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  AddNavMenu(bar, "File", kFileMenu, this);
  AddNavMenu(bar, "Find Object", kFindMenu, this);
  AddNavMenu(bar, "Actions", kActionsMenu, this);
  AddNavMenu(bar, "Metadata", kMetadataMenu, this);
  ReleaseMenuBarOnClose(this, bar);
  return bar;
}

// Each action tests m_pDlg, since the menu belongs to the table and can outlast the logic.
void WndTrackNavigator::buildContextMenu() {
  m_contextMenu = new QMenu(m_table);
  m_contextMenu->addAction("Verify Track", this, [this] {
    if (m_pDlg) m_pDlg->VerifyTrack();
  });
  m_contextMenu->addAction("Create Observations", this, [this] {
    if (m_pDlg) m_pDlg->CreateObservations();
  });
  m_contextMenu->addAction("Download Observations", this, [this] {
    if (m_pDlg) m_pDlg->DownloadObservations();
  });
  m_contextMenu->addSeparator();
  m_contextMenu->addAction("Delete Track", this, [this] {
    if (m_pDlg) m_pDlg->DeleteSelectedTracks();
  });
  m_table->setMenu(m_contextMenu);
}

void WndTrackNavigator::doClose() {
  // The order matters: detach the view, destroy the logic, release the settings window, then hand
  // over the host. Releasing the host earlier would test the busy flag before the logic had
  // cancelled its run, and could take the host away from logic still using it.
  if (m_pDlg) m_pDlg->SetView(nullptr);
  // Destroying the logic cancels its observation run, which holds its own share of the state.
  m_pDlg.reset();
  if (WindowRegistryHost* registry = GetWindowRegistryHost()) registry->releaseWindowControllerByKey(kSettingsWindow, this);
  releaseHost();
  MyWindowController::doClose();
}

void WndTrackNavigator::performMenuAction(const std::string& action) {
  // This test also covers m_pHost, which is given away only after the logic has been destroyed.
  if (!m_pDlg) return;
  CTrackNavigatorDlg& nav = *m_pDlg;
  if (action == "onLoadKnownObjects") {
    nav.LoadKnownObjects();
  } else if (action == "onLoadStarCatalog") {
    nav.LoadStarCatalog();
  } else if (action == "onLoadObservations") {
    loadObservations();
  } else if (action == "onSaveTracks") {
    chooseAndSaveTracks();
  } else if (action == "onExportCSV") {
    chooseAndExportCSV();
  } else if (action == "onSettings") {
    showWndSettingsTrackNavigator(true);
  } else if (action == "onFindRADec") {
    nav.FindByRADec();
  } else if (action == "onFindXY") {
    nav.FindByXY();
  } else if (action == "onFindEphemeris") {
    nav.FindByEphemeris();
  } else if (action == "onComputeConfidence") {
    // A false result is the only sign that nothing could be computed, so it is turned into a
    // notice for the user.
    if (!nav.ComputeConfidence()) nav.ShowNotice("Confidence computation is not available");
  } else if (action == "onViewAltAzStats") {
    nav.ViewAltAzStats();
  } else if (action == "onToggleAltAzFilter") {
    nav.ToggleAltAzFilter();
  } else if (action == "onApplyAutoMask") {
    nav.ApplyAutoMask();
  } else if (action == "onApplyFilter") {
    m_pHost->ShowNamedWindow("WndTrackFilter", true);
  } else if (action == "onVerifyTracks") {
    nav.VerifyTrack();
  } else if (action == "onEvaluatePd") {
    nav.EvaluateInjection();
  } else if (action == "onEvaluatePfa") {
    nav.EvaluatePfa();
  } else if (action == "onViewMetadata") {
    m_pHost->ShowNamedWindow("WndTrackerMetaData", true);
  }
}

void WndTrackNavigator::showWndSettingsTrackNavigator(bool show) {
  if (WindowRegistryHost* registry = GetWindowRegistryHost()) registry->showChildWindow(kSettingsWindow, show, this);
}

// Returns null when there is no registry, as well as when the registry has no such window.
MyWindowController* WndTrackNavigator::getWndSettingsTrackNavigator() const {
  WindowRegistryHost* registry = GetWindowRegistryHost();
  return registry != nullptr ? registry->getWindow(kSettingsWindow) : nullptr;
}

void WndTrackNavigator::chooseAndSaveTracks() {
  // An empty result from the chooser means no path, and nothing is written.
  if (auto path = FileChooser::saveFileType("trk", "Save Tracks")) m_pDlg->SaveTracksFromMenu(*path);
}

void WndTrackNavigator::chooseAndExportCSV() {
  if (auto path = FileChooser::saveFileType("csv", "Export to CSV")) m_pDlg->ExportCSVFromMenu(*path);
}

void WndTrackNavigator::loadObservations() {
  // The observation list has to be available before a file is asked for, so the user does not pick
  // one in vain. Choosing no file ends quietly; a failed load is reported.
  if (!m_pHost->ShowObservationList()) {
    MessageBox("Error", "The observation list is not available", MessageBoxStyle::kCritical);
    return;
  }
  if (auto path = FileChooser::browseForAnyFile()) {
    if (!m_pHost->LoadObservationFile(*path)) {
      MessageBox("Error", "Unable to load the observation file", MessageBoxStyle::kCritical);
    }
  }
}

// ---- table

void WndTrackNavigator::ReloadTable() {
  if (!m_table || !m_pDlg) return;
  // Clearing the selection runs onTableSelectionChanged at once. The flag stops that handler
  // before it tells the logic that the user deselected everything.
  m_bApplyingSelection = true;
  m_table->clearSelection();
  const int rows = static_cast<int>(m_pDlg->GetRows().size());
  m_table->setRowCount(rows);
  for (int r = 0; r < rows; ++r) fillRow(r);
  m_bApplyingSelection = false;
  // The remembered indices refer to the old rows and mean nothing for the new ones.
  m_prevSelectedIndices.clear();
  updateTitle();
}

void WndTrackNavigator::fillRow(int row) {
  const std::vector<TRACK_NAV_ROW>& rows = m_pDlg->GetRows();
  // Both limits are needed because the logic's rows may already have changed while the table still
  // has its old count. With 10 table rows and 4 new data rows, deselecting old row 7 during
  // ReloadTable asks for row 7 here, and it is skipped.
  if (row < 0 || row >= static_cast<int>(rows.size()) || row >= m_table->rowCount()) return;
  const TRACK_NAV_ROW& data = rows[static_cast<size_t>(row)];
  const bool selected = m_table->selectionModel()->isRowSelected(row, QModelIndex());
  // The highlight shows only on unselected rows, so that the selection stays readable.
  const bool highlight = m_pDlg->GetSettings().highlightConfidence != 0 && data.confidence != 0 && !selected;
  int count = 0;
  const TrackNavColumn* columns = TrackNavColumns(&count);
  for (int c = 0; c < count; ++c) {
    // A fresh item is made for each cell; setItem takes ownership and deletes the old one, which
    // also removes any earlier highlight.
    auto* item = new QTableWidgetItem(QString::fromStdString(TrackNavCellText(data, columns[c])));
    if (columns[c] == TrackNavColumn::kNum) item->setTextAlignment(Qt::AlignCenter);
    if (columns[c] == TrackNavColumn::kConfidence && highlight) {
      item->setBackground(QBrush(NavColour(TrackNavConfidenceColour(data.confidence))));
      item->setForeground(QBrush(Qt::black));
    }
    // Keeps the table from announcing each replaced cell as a change.
    QSignalBlocker blocker(m_table);
    m_table->setItem(row, c, item);
  }
}

void WndTrackNavigator::refreshRows(const std::set<int>& rows) {
  for (int r : rows) fillRow(r);
}

std::set<int> WndTrackNavigator::selectedRows() const {
  std::set<int> rows;
  if (!m_table) return rows;
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.insert(index.row());
  return rows;
}

// Redraws the rows whose highlight may have changed, that is the union of the old and new
// selections: going from {2, 3} to {3, 5} refills 2, 3 and 5. The redraw and the remembered set
// are updated even for changes made by code; only the report to the logic is left out then.
void WndTrackNavigator::onTableSelectionChanged() {
  if (!m_pDlg) return;
  const std::set<int> current = selectedRows();
  std::set<int> changed = m_prevSelectedIndices;
  changed.insert(current.begin(), current.end());
  refreshRows(changed);
  m_prevSelectedIndices = current;
  if (m_bApplyingSelection) return;
  m_pDlg->OnSelectionChanged(current);
  updateTitle();
}

// Shows a selection chosen by the logic without reporting it back. Rows outside the table are
// skipped, and an empty set clears the selection.
void WndTrackNavigator::ShowSelection(const std::set<int>& rows) {
  if (!m_table) return;
  m_bApplyingSelection = true;
  QItemSelection selection;
  for (int r : rows) {
    if (r < 0 || r >= m_table->rowCount()) continue;
    // Each range runs from the first to the last column, so that whole rows are selected, as
    // selectedRows and isRowSelected require.
    selection.select(m_table->model()->index(r, 0), m_table->model()->index(r, m_table->columnCount() - 1));
  }
  // One call replaces the old selection, so no intermediate state is shown.
  m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  // The set is ordered, so begin is the topmost requested row.
  if (!rows.empty() && *rows.begin() < m_table->rowCount()) m_table->scrollToItem(m_table->item(*rows.begin(), 0));
  m_bApplyingSelection = false;
  // Needed here because onTableSelectionChanged returned before its own title update.
  updateTitle();
}

void WndTrackNavigator::updateTitle() {
  if (m_txtTracks && m_pDlg) m_txtTracks->setText(QString::fromStdString(m_pDlg->GetTitle()));
}

void WndTrackNavigator::onHeaderClicked(int column) {
  int count = 0;
  const TrackNavColumn* columns = TrackNavColumns(&count);
  if (!m_pDlg || column < 0 || column >= count) return;
  // The sort helper updates the header state and returns the direction; the logic does the actual
  // sorting of the rows.
  m_pDlg->SortRows(columns[column], m_sort.click(m_table, column));
}

void WndTrackNavigator::sortByColumn(const std::string& identifier) {
  const int column = ColumnOf(identifier);
  if (column < 0 || !m_pDlg) return;
  int count = 0;
  const TrackNavColumn* columns = TrackNavColumns(&count);
  // Sets the helper to ascending to match the true passed to the logic, whatever direction earlier
  // header clicks had left.
  m_sort.sortAscending(m_table, column);
  m_pDlg->SortRows(columns[column], true);
}

// ---- delete

bool WndTrackNavigator::hasFocus() const {
  return m_table && isWindowLoaded() && IsFirstResponder(m_table);
}

void WndTrackNavigator::shouldRespondToDelete(bool* respond) {
  if (hasFocus() && !selectedRows().empty()) *respond = true;
}

void WndTrackNavigator::handleDelete() {
  // Must start as false, because shouldRespondToDelete never clears it.
  bool respond = false;
  shouldRespondToDelete(&respond);
  if (respond && m_pDlg) m_pDlg->DeleteSelectedTracks();
}

bool WndTrackNavigator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_table && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
      handleDelete();
      // The key is consumed even when no track was deleted, so it goes no further.
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}
