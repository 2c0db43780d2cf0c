// The Z.A.Z.O. results window.
#include "review/windows/wnd_fast_tracker_results.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "review/fast_tracker_cells.h"
#include "review/windows/review_table.h"
#include "review/track_nav_cells.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// Builds the results window and carries events between its table, menus and timer and
// CFastTrackerResultsDlg. Menu items send action names to performMenuAction, which calls the
// matching logic method; the logic works on the window through the FastTrackerResultsView methods.
// The table's columns and rows stand in the same order as FastTrackerColumns and GetRows, so an
// index means the same on both sides. Selection passes both ways, and m_bApplyingSelection marks
// the changes that come from the logic. The logic exists from windowDidLoad until doClose, and
// most entry points return early without it.
constexpr int kFastAnimationIntervals[] = {250, 300, 400, 500, 750, 1000, 1500, 2000};

// Makes the action name of an interval, so 250 gives "onAnimate250". Building the menu, ticking
// its items and handling the action all use it, so the names must come from here to match.
std::string ResultsIntervalAction(int milliseconds) { return "onAnimate" + std::to_string(milliseconds); }

// Splits a 0xRRGGBB value: 0xFF8000 gives red 255, green 128, blue 0.
QColor ResultsRowColour(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

WndFastTrackerResults::WndFastTrackerResults(std::string windowNibName, std::unique_ptr<FastTrackerResultsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFastTrackerResults::~WndFastTrackerResults() {
  m_animationTimer.Stop();
  // The timer is stopped and the view detached before the logic goes, so neither a tick nor a call
  // from the logic's destructor reaches a half-destroyed window.
  if (m_pDlg) m_pDlg->SetView(nullptr);
  m_pDlg.reset();
}

int WndFastTrackerResults::ColumnOf(const std::string& identifier) {
  int count = 0;
  const FastTrackerColumn* columns = FastTrackerColumns(&count);
  for (int c = 0; c < count; ++c) {
    if (identifier == FastTrackerColumnId(columns[c])) return c;
  }
  return -1;
}

void WndFastTrackerResults::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(1000, 420);
  int count = 0;
  const FastTrackerColumn* columns = FastTrackerColumns(&count);
  std::vector<std::string> ids;
  // The identifiers are listed in FastTrackerColumns order; fillRow and onHeaderClicked rely on
  // table column c being columns[c].
  for (int c = 0; c < count; ++c) ids.push_back(FastTrackerColumnId(columns[c]));
  m_menuBar = buildMenuBar(w);
  const ReviewResultsColumn column = BuildReviewResultsColumn(w, m_menuBar, ids);
  m_txtTrack = column.text;
  m_table = column.table;
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { onTableSelectionChanged(); });
  connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (m_pDlg) m_pDlg->OnDoubleClick(row);
  });
  connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { onHeaderClicked(c); });

  m_pDlg = std::make_unique<CFastTrackerResultsDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  // Runs after SetView and after the table, text and menu bar are built, so the logic can already
  // update them while loading.
  m_pDlg->OnLoad();
  buildContextMenu();
}

// ---- menus

MyMenuBarView* WndFastTrackerResults::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  buildFileMenu(bar->addSubmenu("File"));
  buildFindMenu(bar->addSubmenu("Find Track"));
  buildAnimateMenu(bar->addSubmenu("Animate"));
  buildSettingsMenu(bar->addSubmenu("Settings"));
  ReleaseMenuBarOnClose(this, bar);
  return bar;
}

void WndFastTrackerResults::buildFileMenu(MySubmenu* menu) {
  menu->addMenuItem("Match Asteroids/Comets", this, "onMatchKnownObjects", false, true);
  menu->addMenuItem("Match ArtSats", this, "onMatchArtSats", false, true);
  menu->addSeparator();
  menu->addMenuItem("Export to CSV", this, "onExportCSV", false, true);
  menu->addMenuItem("Save Tracks...", this, "onSaveTracks", false, true);
  menu->addSeparator();
  menu->addMenuItem("Exit", this, "onExit", false, true);
}

void WndFastTrackerResults::buildFindMenu(MySubmenu* menu) {
  menu->addMenuItem("By XY...", this, "onFindXY", false, true);
  menu->addMenuItem("By RA/Dec...", this, "onFindRADec", false, true);
  menu->addMenuItem("By Ephemeris...", this, "onFindEphemeris", false, true);
}

void WndFastTrackerResults::buildAnimateMenu(MySubmenu* menu) {
  // The list of intervals also drives UpdateMenuCheckboxes and performMenuAction, so a value added
  // to it gets its item, its tick and its handling together.
  for (int ms : kFastAnimationIntervals) {
    menu->addMenuItem(std::to_string(ms) + " ms", this, ResultsIntervalAction(ms), false, true);
  }
}

void WndFastTrackerResults::buildSettingsMenu(MySubmenu* menu) {
  menu->addMenuItem("ArtSat match configuration...", this, "onArtSatMatchConfig", false, true);
  menu->addSeparator();
  menu->addMenuItem("Colorize Confidence", this, "onColorizeConfidence", false, true);
  menu->addMenuItem("Enable Animation", this, "onEnableAnimation", false, true);
  menu->addSeparator();
  menu->addMenuItem("Double-click Track to Animate", this, "onDoubleClickToAnimate", false, true);
  menu->addMenuItem("Animate All Hits", this, "onAnimateAllHits", false, true);
  menu->addMenuItem("Follow Object", this, "onFollowObject", false, true);
}

void WndFastTrackerResults::buildContextMenu() {
  m_contextMenu = new QMenu(m_table);
  m_contextMenu->addAction("Add to TLE Propagator", this, [this] {
    if (m_pDlg) m_pDlg->AddToTLEPropagator();
  });
  m_contextMenu->addAction("Show Top 5 Matches...", this, [this] {
    if (m_pDlg) m_pDlg->ShowTopMatches();
  });
  m_contextMenu->addSeparator();
  m_contextMenu->addAction("Fast follow-up", this, [this] {
    if (m_pDlg) m_pDlg->CreateObservations();
  });
  m_table->setMenu(m_contextMenu);
}

void WndFastTrackerResults::UpdateMenuCheckboxes() {
  if (!m_menuBar || !m_pDlg) return;
  const SETTINGS_FAST_TRACKER_RESULTS& s = m_pDlg->GetSettings();
  // At most one interval is ticked; a stored value that is not in the list, such as 600, leaves
  // them all unticked.
  for (int ms : kFastAnimationIntervals) m_menuBar->checkMenuItem(ResultsIntervalAction(ms), s.animationInterval == ms);
  m_menuBar->checkMenuItem("onColorizeConfidence", s.colorizeConfidence != 0);
  m_menuBar->checkMenuItem("onEnableAnimation", s.enableAnimation != 0);
  m_menuBar->checkMenuItem("onDoubleClickToAnimate", s.doubleClickToAnimate != 0);
  m_menuBar->checkMenuItem("onAnimateAllHits", s.animateAllHits != 0);
  m_menuBar->checkMenuItem("onFollowObject", s.followObject != 0);
}

void WndFastTrackerResults::performMenuAction(const std::string& action) {
  if (!m_pDlg) return;
  CFastTrackerResultsDlg& dlg = *m_pDlg;
  // Interval actions are recognised by rebuilding each name and comparing, so no number has to be
  // parsed from the text. An action that matches nothing here or below is ignored.
  for (int ms : kFastAnimationIntervals) {
    if (action == ResultsIntervalAction(ms)) {
      dlg.SetAnimationInterval(ms);
      return;
    }
  }
  if (action == "onMatchKnownObjects") {
    dlg.MatchKnownObjects();
  } else if (action == "onMatchArtSats") {
    dlg.StartMatchArtSats();
  } else if (action == "onExportCSV") {
    // Without a path from the chooser nothing is exported.
    if (auto path = FileChooser::saveFileType("csv", "CSV files")) dlg.ExportTracksCSVFromMenu(*path);
  } else if (action == "onSaveTracks") {
    if (auto path = FileChooser::saveFileType("trk", "Track Files")) dlg.SaveTrackFilesFromMenu(*path);
  } else if (action == "onArtSatMatchConfig") {
    dlg.ShowArtSatMatchSettings();
  } else if (action == "onExit") {
    // Nothing after this may use dlg, because doClose destroys the logic it refers to.
    requestClose();
  } else if (action == "onFindXY") {
    dlg.FindTrackByXY();
  } else if (action == "onFindRADec") {
    dlg.FindTrackByRADec();
  } else if (action == "onFindEphemeris") {
    dlg.FindTrackByEphemeris();
  } else if (action == "onColorizeConfidence") {
    dlg.ToggleColorizeConfidence();
  } else if (action == "onEnableAnimation") {
    dlg.ToggleEnableAnimation();
  } else if (action == "onDoubleClickToAnimate") {
    dlg.ToggleDoubleClickToAnimate();
  } else if (action == "onAnimateAllHits") {
    dlg.ToggleAnimateAllHits();
  } else if (action == "onFollowObject") {
    dlg.ToggleFollowObject();
  }
}

void WndFastTrackerResults::doClose() {
  // The order matters: no more ticks, then no more view calls, then the logic is destroyed, and
  // only then does the base class close the window.
  m_animationTimer.Stop();
  if (m_pDlg) m_pDlg->SetView(nullptr);
  // The logic waits for its running known-object match.
  m_pDlg.reset();
  MyWindowController::doClose();
}

// ---- timer

void WndFastTrackerResults::StartTimerAnimation(int milliseconds) {
  // Start takes seconds; dividing by 1000.0 keeps the fraction, so 250 gives 0.25 where integer
  // division would give 0.
  m_animationTimer.Start(milliseconds / 1000.0, true, [this] {
    if (m_pDlg) m_pDlg->OnAnimationTick();
  });
}

void WndFastTrackerResults::StopTimerAnimation() { m_animationTimer.Stop(); }

// ---- table

void WndFastTrackerResults::SetTrackText(const std::string& text) {
  if (m_txtTrack) m_txtTrack->setText(QString::fromStdString(text));
}

void WndFastTrackerResults::ReloadTable() {
  if (!m_table || !m_pDlg) return;
  // Stays set until the rows are filled and coloured, so that onTableSelectionChanged does not
  // send the logic's own selection back to it.
  m_bApplyingSelection = true;
  {
    QSignalBlocker blocker(m_table);
    m_table->clearSelection();
    m_table->setRowCount(static_cast<int>(m_pDlg->GetRows().size()));
    // The rows are gathered into one selection and applied in a single step. Each range runs from
    // the first to the last column, because selectedRows returns only rows selected in full.
    QItemSelection selection;
    for (int r : m_pDlg->GetSelectedRows()) {
      selection.select(m_table->model()->index(r, 0), m_table->model()->index(r, m_table->columnCount() - 1));
    }
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }
  // Filling comes before colouring: recolourRows needs the items to exist, and new items carry no
  // colours. The selection is already set by then, which decides the rows that get a colour.
  for (int r = 0; r < m_table->rowCount(); ++r) fillRow(r);
  recolourRows();
  m_bApplyingSelection = false;
  m_table->resizeColumnsToContents();
}

void WndFastTrackerResults::fillRow(int row) {
  const std::vector<FAST_TRACKER_ROW>& rows = m_pDlg->GetRows();
  // The row must exist both in the logic and in the table, whose sizes can differ until
  // setRowCount has run.
  if (row < 0 || row >= static_cast<int>(rows.size()) || row >= m_table->rowCount()) return;
  const FAST_TRACKER_ROW& data = rows[static_cast<size_t>(row)];
  int count = 0;
  const FastTrackerColumn* columns = FastTrackerColumns(&count);
  QSignalBlocker blocker(m_table);
  for (int c = 0; c < count; ++c) {
    auto* item = new QTableWidgetItem(QString::fromStdString(FastTrackerCellText(data, columns[c])));
    // The table owns the new item and deletes the old one, including its colours, so a caller that
    // refills a row has to recolour it.
    m_table->setItem(row, c, item);
  }
}

void WndFastTrackerResults::recolourRows() {
  if (!m_table || !m_pDlg) return;
  // If the column is not found this is -1, item() returns null for each row and no colour is set.
  const int column = ColumnOf("Confidence");
  const std::vector<FAST_TRACKER_ROW>& rows = m_pDlg->GetRows();
  const bool colorize = m_pDlg->GetSettings().colorizeConfidence != 0;
  QSignalBlocker blocker(m_table);
  for (int r = 0; r < m_table->rowCount() && r < static_cast<int>(rows.size()); ++r) {
    QTableWidgetItem* item = m_table->item(r, column);
    if (item == nullptr) continue;
    const int confidence = rows[static_cast<size_t>(r)].confidence;
    // The colour shows only on unselected rows, so that the selection stays readable.
    if (colorize && confidence != 0 && !m_table->selectionModel()->isRowSelected(r, QModelIndex())) {
      item->setBackground(QBrush(ResultsRowColour(TrackNavConfidenceColour(confidence))));
      item->setForeground(QBrush(Qt::black));
    } else {
      // Empty brushes clear the item's own colours, so the table's normal and selection colours
      // show again.
      item->setBackground(QBrush());
      item->setForeground(QBrush());
    }
  }
}

// Returns the fully selected rows in ascending order, since the selection model gives them in no
// fixed order; the list is empty when the table is gone.
std::vector<int> WndFastTrackerResults::selectedRows() const {
  std::vector<int> rows;
  if (!m_table) return rows;
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void WndFastTrackerResults::onTableSelectionChanged() {
  // Recolouring comes before the guard because it depends on the selection, whoever changed it: a
  // row that loses the selection gets its confidence colour back, and a newly selected one drops
  // it.
  recolourRows();
  if (m_bApplyingSelection || !m_pDlg) return;
  m_pDlg->OnSelectionChanged(selectedRows());
}

void WndFastTrackerResults::SelectRow(int row) {
  if (!m_table || row < 0 || row >= m_table->rowCount()) return;
  // Unlike ReloadTable, this blocks no signals, so a changed selection goes through
  // onTableSelectionChanged and reaches the logic.
  m_table->selectRow(row);
  if (QTableWidgetItem* item = m_table->item(row, 0)) m_table->scrollToItem(item);
}

void WndFastTrackerResults::onHeaderClicked(int column) {
  int count = 0;
  const FastTrackerColumn* columns = FastTrackerColumns(&count);
  // The test comes before m_sort.click, so a click that cannot be sorted leaves the sort state as
  // it was.
  if (!m_pDlg || column < 0 || column >= count) return;
  m_pDlg->SortRows(columns[column], m_sort.click(m_table, column));
}
