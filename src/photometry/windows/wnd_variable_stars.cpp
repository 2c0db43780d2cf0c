// The known variable stars window.
#include "photometry/windows/wnd_variable_stars.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "astrometry/vizier_mirrors.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// Keeps a list of variable stars in step with a table and turns menu choices, sorting and
// selection into calls on the logic. A table row number is also the index into the star list, so
// whatever changes the list's order or content refills the table. A click or a selection change
// starts a short single-shot timer, and when it runs out the viewer is centred on the selected
// star. The filling flag keeps the table's own updates from starting that timer.
constexpr int kVariableStarSelectionMilliseconds = 100;

// Index 2 gives "onServer2". Building the menu, setting the check marks and carrying out the
// action all use this function, so the names agree.
std::string MirrorAction(int index) { return "onServer" + std::to_string(index); }

}  // namespace

WndVariableStars::WndVariableStars(std::string windowNibName, std::unique_ptr<VariableStarsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// The logic is freed first, while the star list and the widget pointers, declared after it, still
// exist.
WndVariableStars::~WndVariableStars() { m_pDlgVariableStars.reset(); }

void WndVariableStars::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_variable_stars");
  w->resize(1040, 400);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);

  _viewMenuBar = new MyMenuBarView(w);
  MySubmenu* file = _viewMenuBar->addSubmenu("File");
  // The action names given here are compared as text in performMenuAction; a name changed in one
  // place only would make the item do nothing.
  file->addMenuItem("Settings...", this, "onFileSettings", false, true);
  file->addSeparator();
  file->addMenuItem("Export to CSV", this, "onFileExportCSV", false, true);
  MySubmenu* view = _viewMenuBar->addSubmenu("View");
  view->addMenuItem("Show in Image Viewer", this, "onViewShowInImgViewer", false, true);
  view->addSeparator();
  view->addMenuItem("Reload List", this, "onViewReloadList", false, true);
  MySubmenu* server = _viewMenuBar->addSubmenu("Server");
  for (int i = 0; i < GetVizierMirrorCount(); ++i) {
    server->addMenuItem(GetVizierMirrorName(i), this, MirrorAction(i), false, true);
  }
  ReleaseMenuBarOnClose(this, _viewMenuBar);
  layout->setMenuBar(_viewMenuBar);

  _tableStars = new MyTableView(w);
  _tableStars->setObjectName("tableStars");
  SetUpListTable(_tableStars, kVariableStarColumns);
  _tableStars->setSelectionMode(QAbstractItemView::SingleSelection);
  // The table must not sort itself: its rows would move while the star list kept its order, and a
  // row number would then point at the wrong star. The header's indicator signal drives
  // sortByColumn instead.
  _tableStars->setSortingEnabled(false);
  QHeaderView* header = _tableStars->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Column -1 means no sort arrow, as the rows are first shown in the order they were given. It is
  // set before the signal is connected, so it starts no sort.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  connect(header, &QHeaderView::sortIndicatorChanged, this,
          [this](int column, Qt::SortOrder order) { sortByColumn(column, order == Qt::AscendingOrder); });
  layout->addWidget(_tableStars, 1);

  m_contextMenu = new QMenu(_tableStars);
  QAction* info = m_contextMenu->addAction("View Star Info");
  info->setObjectName("onViewStarInfo");
  connect(info, &QAction::triggered, this, [this] { performMenuAction("onViewStarInfo"); });
  _tableStars->setMenu(m_contextMenu);

  m_timerSelectionChanged = new QTimer(this);
  // Each restart begins the wait anew, so quick changes end in one move of the viewer: changes at
  // 0, 60 and 90 ms fire once, at about 190 ms.
  m_timerSelectionChanged->setSingleShot(true);
  connect(m_timerSelectionChanged, &QTimer::timeout, this, [this] { handleSelectedItem(); });
  // A click on the row already selected changes no selection, so this signal is needed to centre
  // the viewer on that star again.
  connect(_tableStars, &QTableWidget::cellClicked, this, [this](int row, int) {
    m_clickedRow = row;
    restartSelectionTimer();
  });
  connect(_tableStars, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!m_bFilling) restartSelectionTimer();
  });

  // Created after the menu, table and timer, because the logic can call the view methods as soon
  // as it is told that the window is loaded.
  m_pDlgVariableStars = std::make_unique<CVariableStarsDlg>(m_pHost.get());
  m_pDlgVariableStars->SetWnd(this);
  m_pDlgVariableStars->OnWindowLoaded(this);
}

void WndVariableStars::doClose() {
  // Stopped before the logic goes, so no pending selection fires during closing.
  if (m_timerSelectionChanged) m_timerSelectionChanged->stop();
  m_pDlgVariableStars.reset();
  m_arrVariableStars.clear();
  MyWindowController::doClose();
}

void WndVariableStars::performMenuAction(const std::string& action) {
  if (!m_pDlgVariableStars) return;
  CVariableStarsDlg& dlg = *m_pDlgVariableStars;
  if (action == "onFileSettings") {
    dlg.ShowSettings();
  } else if (action == "onFileExportCSV") {
    dlg.ExportCsv();
  } else if (action == "onViewShowInImgViewer") {
    dlg.ToggleShowInViewer();
  } else if (action == "onViewReloadList") {
    // Empties the table first, so the old stars can't be picked while the list is being loaded
    // again.
    ShowRows({});
    dlg.ReloadList();
  } else if (action == "onViewStarInfo") {
    if (const MyVariableStar* star = getSelectedStar()) dlg.ShowStarInfo(star->X, star->Y);
  } else if (action.starts_with("onServer")) {
    // The names are built and compared, not parsed for a number, so an action for an index outside
    // the mirror list matches nothing and is ignored.
    for (int i = 0; i < GetVizierMirrorCount(); ++i) {
      if (action == MirrorAction(i)) dlg.SetServer(i);
    }
  }
}

void WndVariableStars::UpdateMenuItems(const SETTINGS_VARIABLE_STARS& settings) {
  if (!_viewMenuBar) return;
  _viewMenuBar->checkMenuItem("onViewShowInImgViewer", settings.showInViewer);
  // Sets or clears the mark of every mirror, which leaves at most one checked.
  for (int i = 0; i < GetVizierMirrorCount(); ++i) _viewMenuBar->checkMenuItem(MirrorAction(i), settings.server == i);
}

void WndVariableStars::SetWindowTitle(const std::string& title) {
  window()->setWindowTitle(QString::fromStdString(title));
}

void WndVariableStars::ShowRows(std::vector<MyVariableStar> rows) {
  m_arrVariableStars = std::move(rows);
  // The clicked row belonged to the old list and must be forgotten before the new one is shown.
  m_clickedRow = -1;
  reloadTable();
}

void WndVariableStars::reloadTable() {
  if (!_tableStars) return;
  // Clearing and filling can both emit a selection change; the flag keeps those from starting the
  // timer.
  m_bFilling = true;
  _tableStars->clearSelection();
  FillListTable(_tableStars, m_arrVariableStars.size(), [this](size_t row, int column) {
    return VariableStarCellText(m_arrVariableStars[row], kVariableStarColumns[column]);
  });
  m_bFilling = false;
}

void WndVariableStars::sortByColumn(int column, bool ascending) {
  // The header reports column -1 when no column is sorted, which has no entry in the column table.
  if (column < 0 || column >= static_cast<int>(std::size(kVariableStarColumns))) return;
  SortVariableStarRows(m_arrVariableStars, kVariableStarColumns[column], ascending);
  // After sorting, the same row number can hold another star, so the click is forgotten here and
  // reloadTable clears the selection.
  m_clickedRow = -1;
  reloadTable();
}

// Leaves the filling flag down, so a changed selection starts the timer and the viewer follows. A
// row outside the table is ignored.
void WndVariableStars::SelectRow(int row) {
  if (!_tableStars || row < 0 || row >= _tableStars->rowCount()) return;
  m_clickedRow = row;
  SelectListRows(_tableStars, {row});
  if (QTableWidgetItem* cell = _tableStars->item(row, 0)) _tableStars->scrollToItem(cell);
}

void WndVariableStars::restartSelectionTimer() {
  if (m_timerSelectionChanged) m_timerSelectionChanged->start(kVariableStarSelectionMilliseconds);
}

// The result points into the star list and holds only until the rows are replaced, sorted or
// cleared. It is null when no row is selected.
const MyVariableStar* WndVariableStars::getSelectedStar() {
  if (!_tableStars) return nullptr;
  if (m_clickedRow >= 0 && m_clickedRow < static_cast<int>(m_arrVariableStars.size())) {
    const std::vector<int> selected = SelectedListRows(_tableStars);
    if (selected.size() != 1 || selected[0] != m_clickedRow) {
      // This selection is made by the code, not the user; without the flag it would start the
      // timer again from within the timer's own action.
      m_bFilling = true;
      SelectListRows(_tableStars, {m_clickedRow});
      m_bFilling = false;
    }
  }
  // Read again, since the step above may have changed the selection.
  const std::vector<int> selected = SelectedListRows(_tableStars);
  if (selected.empty() || selected[0] >= static_cast<int>(m_arrVariableStars.size())) return nullptr;
  return &m_arrVariableStars[static_cast<size_t>(selected[0])];
}

void WndVariableStars::handleSelectedItem() {
  if (!m_pDlgVariableStars) return;
  if (const MyVariableStar* star = getSelectedStar()) m_pDlgVariableStars->CenterViewerOn(star->X, star->Y);
}

std::optional<std::string> WndVariableStars::ChooseSaveFile(const std::string& extension, const std::string& title) {
  return FileChooser::saveFileType(extension, title);
}
