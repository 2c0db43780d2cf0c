// The photometry sets window.
#include "lightcurve/windows/wnd_photometry.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidgetItem>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "core/windows/my_window.h"
#include "core/windows/window_registry_host.h"
#include "lightcurve/windows/wnd_photo_repo.h"
#include "ui/windows/context_menu_entries.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// Shows the loaded photometry sets one to a row and routes menu, key and selection input to
// CPhotometryDlg, which refreshes the table through the view methods. Menu tables name actions as
// strings, and performMenuAction maps each to a call on the logic or to a child window. m_arrItems
// follows the table's rows, and m_bFilling silences selection signals caused by code. On closing,
// the view is detached before the logic is destroyed, and the child windows are closed after that.
constexpr const char* kPhotometrySetColumns[] = {"Set",     "NumDP",  "MagOff", "MagMedian", "ObjNum",
                                                 "ObjName", "MPCDesig", "DateTime", "MPCCode", "Filter",
                                                 "MagBand", "ObsLon", "ObsLat", "ExpJD",     "RA",
                                                 "DE",      "Phase",  "PABL",   "PABB"};
// Taken from the array itself, so a new column needs no second edit. The 19 names give valid
// columns 0 to 18.
constexpr int kPhotometrySetColumnCount = static_cast<int>(std::size(kPhotometrySetColumns));

// These names are the keys for opening and closing the child windows. A child opened under a new
// name must also be added to the list in doClose, or it is not closed there.
constexpr const char* kPhotoRepoWindow = "WndPhotoRepo";
constexpr const char* kPhotoMagOffsetWindow = "WndPhotoMagOffset";
constexpr const char* kExportSimpleWindow = "WndExportSimple";

// Each row gives the menu, the label and the action name; rows with a null label separate groups.
// The action name has to equal a string tested in performMenuAction, since a mismatch is ignored
// without any message.
const MenuBarEntry kPhotometryMenus[] = {
    {"File", "Load from Repository", "onFileLoadFromRepo"},
    {"File", "Load from Auto Save", "onFileLoadFromAutoSave"},
    {"File", "Load...", "onFileLoad"},
    {"File", nullptr, nullptr},
    {"File", "Save to Repository", "onFileSaveToRepo"},
    {"File", "Save...", "onFileSave"},
    {"File", nullptr, nullptr},
    {"File", "Import ALCDEF", "onFileImportALCDEF"},
    {"File", "Import PhotReport...", "onFileImportPhotReport"},
    {"File", nullptr, nullptr},
    {"File", "Export ALCDEF", "onFileExportALCDEF"},
    {"File", "Export ALCDEF (use current metadata)", "onFileExportALCDEF_Cur_Metadata"},
    {"File", "Export Date,Mag,MagErr...", "onFileExportDateMagErr"},
    {"File", "Export PhotReport...", "onFileExportPhotReport"},
    {"File", "Export AAVSO", "onFileExportAAVSO"},
    {"File", nullptr, nullptr},
    {"File", "Search Lightcurve Database...", "onFileSearchDatabase"},
    {"Select", "All", "onSelectAll"},
    {"Select", "None", "onSelectNone"},
    {"Graph", "Plot all sets", "onGraphPlotAll"},
    {"Graph", "Plot selected", "onGraphPlotSelected"},
};

// The menu name is empty because the rows all belong to one context menu. The action names go
// through the same performMenuAction as those of the menu bar.
const MenuBarEntry kPhotometryContext[] = {
    {"", "Custom mag offset", "onMenuCustomMagOffset"},
    {"", "Auto offset (measured)", "onMenuAutoOffsetMeasured"},
    {"", "Auto offset (absolute)", "onMenuAutoOffsetAbsolute"},
    {"", "Reset mag offset", "onMenuResetMagOffset"},
    {"", nullptr, nullptr},
    {"", "Download observations", "onMenuDownloadObservations"},
    {"", "View raw observations", "onMenuViewObservations"},
    {"", "Apply object data", "onMenuApplyObjectData"},
    {"", "Reset object data", "onMenuResetObjectData"},
    {"", "View/Edit Metadata", "onMenuViewEditMetadata"},
    {"", "Load Comp Stars", "onMenuLoadCompStars"},
    {"", "Select Data Points", "onMenuSelectDataPoints"},
    {"", nullptr, nullptr},
    {"", "Sort by date, descending", "onMenuSortByDateDescending"},
    {"", "Sort by date, ascending", "onMenuSortByDateAscending"},
    {"", "Move Up", "onMenuMoveUp"},
    {"", "Move Down", "onMenuMoveDown"},
    {"", nullptr, nullptr},
    {"", "Merge", "onMenuMerge"},
    {"", "Split by JD", "onMenuSplitByJD"},
    {"", nullptr, nullptr},
    {"", "Delete", "onMenuDelete"},
};

}  // namespace

WndPhotometry::WndPhotometry(std::string windowNibName, std::unique_ptr<PhotometryHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// When doClose has already run, the logic is null and both steps do nothing. Otherwise the view is
// detached first, so that the save made during the logic's destruction cannot call back into a
// window that is itself being destroyed.
WndPhotometry::~WndPhotometry() {
  if (m_pDlgPhotometry) m_pDlgPhotometry->SetView(nullptr);
  m_pDlgPhotometry.reset();
}

// The comparison is exact and case-sensitive: "Set" gives 0, "MagOff" gives 2, "PABB" gives 18,
// and "magoff" gives -1.
int WndPhotometry::ColumnOf(const std::string& identifier) {
  for (int c = 0; c < kPhotometrySetColumnCount; ++c) {
    if (identifier == kPhotometrySetColumns[c]) return c;
  }
  return -1;
}

void WndPhotometry::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(1100, 300);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);

  _viewMenuBar = buildMenuBar(w);
  layout->setMenuBar(_viewMenuBar);

  _tableSets = new MyTableView(w);
  SetUpListTable(_tableSets, kPhotometrySetColumns);
  _tableSets->horizontalHeader()->setStretchLastSection(false);
  _tableSets->setShowGrid(false);
  _tableSets->installEventFilter(this);
  layout->addWidget(_tableSets, 1);
  connect(_tableSets, &QTableWidget::itemSelectionChanged, this, [this] {
    // Changes made by RowsReloaded and SelectRows are filtered out here, so the logic hears only
    // of selections that did not come from its own calls.
    if (!m_bFilling) tableViewSelectionDidChange();
  });

  m_pDlgPhotometry = std::make_unique<CPhotometryDlg>(*m_pHost);
  m_pDlgPhotometry->SetWnd(this);
  buildContextMenu();
  // The view is attached only now that the table and both menus exist. The rebuild comes after it,
  // because without a view the logic would have nowhere to send the rows.
  m_pDlgPhotometry->SetView(this);
  m_pDlgPhotometry->RebuildSetsTable();
}

MyMenuBarView* WndPhotometry::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  AddMenuBarEntries(bar, kPhotometryMenus, this);
  ReleaseMenuBarOnClose(this, bar);
  return bar;
}

void WndPhotometry::buildContextMenu() {
  // The menu is a child of the table and is deleted with it, so the table must be created first.
  m_contextMenu = new QMenu(_tableSets);
  AddContextMenuEntries(m_contextMenu, kPhotometryContext, this, this);
  _tableSets->setMenu(m_contextMenu);
}

void WndPhotometry::doClose() {
  // Detaching comes before the reset so that nothing done while the logic is destroyed tries to
  // update the table.
  if (m_pDlgPhotometry) m_pDlgPhotometry->SetView(nullptr);
  // Destroying the logic writes the automatic save.
  m_pDlgPhotometry.reset();
  m_arrItems.clear();
  // The request to hide goes out for all three names, whether or not the child was ever opened.
  for (const char* child : {kPhotoMagOffsetWindow, kPhotoRepoWindow, kExportSimpleWindow}) ShowChildWindow(child, false);
  MyWindowController::doClose();
}

// Also called with false by the repository window itself when it wants to close, so opening and
// closing share one path.
void WndPhotometry::showWndPhotoRepo(bool show) { ShowChildWindow(kPhotoRepoWindow, show); }
void WndPhotometry::showWndPhotoMagOffset(bool show) { ShowChildWindow(kPhotoMagOffsetWindow, show); }
void WndPhotometry::showWndExportSimple(bool show) { ShowChildWindow(kExportSimpleWindow, show); }

// Gives null when there is no registry. The result has the base type, so performMenuAction casts
// it, and the cast copes with null as well.
MyWindowController* WndPhotometry::getWndPhotoRepo() const {
  WindowRegistryHost* registry = GetWindowRegistryHost();
  return registry != nullptr ? registry->getWindow(kPhotoRepoWindow) : nullptr;
}

// Replaces the whole table. Item r is built from set r and fills row r, so an index in m_arrItems
// is also a table row until the next reload.
void WndPhotometry::RowsReloaded(const std::vector<PHOTOMETRY_SET*>& rows) {
  if (!_tableSets) return;
  // The flag stays set until the last row is written, because clearing the selection and changing
  // the row count can both emit itemSelectionChanged.
  m_bFilling = true;
  m_arrItems.clear();
  for (PHOTOMETRY_SET* set : rows) m_arrItems.push_back(MyItemPhotometrySet::FromSet(set));
  _tableSets->clearSelection();
  _tableSets->setRowCount(static_cast<int>(m_arrItems.size()));
  for (int r = 0; r < static_cast<int>(m_arrItems.size()); ++r) {
    std::vector<std::string> cells;
    // Cells are fetched by column name in header order, so a name added to kPhotometrySetColumns
    // must also be one that CellText knows.
    for (const char* id : kPhotometrySetColumns) cells.push_back(m_arrItems[r].CellText(id));
    SetListRow(_tableSets, r, cells);
  }
  m_bFilling = false;
}

std::vector<int> WndPhotometry::SelectedRows() { return SelectedListRows(_tableSets); }

// The selection is set silently: the logic is not told through OnSelectionChanged, so it must do
// any follow-up work itself.
void WndPhotometry::SelectRows(const std::vector<int>& rows) {
  m_bFilling = true;
  SelectListRows(_tableSets, rows);
  m_bFilling = false;
}

void WndPhotometry::SetMagOffsetCell(int row, const std::string& text) {
  // Rows outside the table are ignored. With three rows, 0 to 2 are valid, while -1 and 3 return
  // here.
  if (!_tableSets || row < 0 || row >= _tableSets->rowCount()) return;
  // Changing one cell in place avoids a full reload, which would clear the user's selection. The
  // column is looked up by name, so reordering the columns does not break it.
  if (QTableWidgetItem* cell = _tableSets->item(row, ColumnOf("MagOff"))) cell->setText(QString::fromStdString(text));
}

std::optional<std::string> WndPhotometry::ChooseOpenFile(const std::string& extension, const std::string& title) {
  return FileChooser::openFileType(extension, title);
}

std::optional<std::string> WndPhotometry::ChooseSaveFile(const std::string& extension, const std::string& title) {
  return FileChooser::saveFileType(extension, title);
}

void WndPhotometry::OpenInTextEditor(const std::string& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void WndPhotometry::tableViewSelectionDidChange() {
  if (m_pDlgPhotometry) m_pDlgPhotometry->OnSelectionChanged();
}

bool WndPhotometry::tableHasSelection() const { return !SelectedListRows(_tableSets).empty(); }

void WndPhotometry::shouldRespondToDelete(bool* respond) {
  // The caller's flag is raised only when this table has the focus and a selected row; otherwise
  // it is left as it was.
  if (m_pDlgPhotometry && _tableSets && IsFirstResponder(_tableSets) && tableHasSelection()) *respond = true;
}

void WndPhotometry::handleDelete() {
  // The same conditions are checked again because the delete may arrive after the focus or the
  // selection has changed.
  if (m_pDlgPhotometry && _tableSets && IsFirstResponder(_tableSets) && tableHasSelection()) {
    m_pDlgPhotometry->DeleteSelectedSets();
  }
}

bool WndPhotometry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _tableSets && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Handles the key directly at the table, with Backspace treated like Delete. If no set is
    // selected the event continues to the base class.
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && m_pDlgPhotometry && tableHasSelection()) {
      m_pDlgPhotometry->DeleteSelectedSets();
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}

void WndPhotometry::performMenuAction(const std::string& action) {
  // Actions that arrive before the logic is made or after doClose has dropped it are ignored.
  if (!m_pDlgPhotometry) return;
  CPhotometryDlg& dlg = *m_pDlgPhotometry;
  if (action == "onFileLoadFromRepo" || action == "onFileSaveToRepo") {
    // The window is shown before it is looked up, since its logic exists only once it has loaded.
    // If the lookup or the cast fails, the mode is left untouched and nothing more happens.
    showWndPhotoRepo(true);
    auto* repo = dynamic_cast<WndPhotoRepo*>(getWndPhotoRepo());
    if (CPhotoRepoDlg* logic = repo != nullptr ? repo->getDlgPhotoRepo() : nullptr) {
      const bool save = action == "onFileSaveToRepo";
      // Appending is switched on only for loading; a save leaves that setting alone.
      if (!save) logic->SetAppendOnLoad(1);
      // Mode 1 saves and mode 0 loads. For "onFileSaveToRepo" save is true, so the logic gets mode
      // 1 and no append call.
      logic->SetMode(save ? 1 : 0);
      // The repository window already set a title while loading, before this mode was known, so
      // the title is set again after SetMode.
      logic->SetActionTitle();
    }
  } else if (action == "onFileLoadFromAutoSave") {
    dlg.Sets().LoadAutoSave();
  } else if (action == "onFileLoad") {
    dlg.LoadFromMenu();
  } else if (action == "onFileSave") {
    dlg.SaveFromMenu();
  } else if (action == "onFileImportALCDEF") {
    dlg.ImportAlcdefFromMenu();
  } else if (action == "onFileImportPhotReport") {
    dlg.ImportPhotReportFromMenu();
  } else if (action == "onFileExportALCDEF") {
    dlg.OpenAlcdefExport();
  } else if (action == "onFileExportALCDEF_Cur_Metadata") {
    dlg.ExportAlcdef();
  } else if (action == "onFileExportDateMagErr") {
    // The export window opens only when the check passes; a false result ends the action here.
    if (dlg.CheckExportable()) showWndExportSimple(true);
  } else if (action == "onFileExportPhotReport") {
    if (dlg.CheckExportable()) dlg.ExportPhotReport();
  } else if (action == "onFileExportAAVSO") {
    dlg.OpenAavsoExport();
  } else if (action == "onFileSearchDatabase") {
    dlg.OpenLightcurveSearch();
  } else if (action == "onSelectAll") {
    dlg.SelectAll();
  } else if (action == "onSelectNone") {
    dlg.SelectNone();
  } else if (action == "onGraphPlotAll" || action == "onGraphPlotSelected") {
    // Two actions share this call: the argument is true for all sets and false for the selected
    // ones.
    dlg.PlotSets(action == "onGraphPlotAll");
  } else if (action == "onMenuCustomMagOffset") {
    showWndPhotoMagOffset(true);
  } else if (action == "onMenuAutoOffsetMeasured" || action == "onMenuAutoOffsetAbsolute") {
    // The argument is true for the absolute variant and false for the measured one.
    dlg.AutoMagOffset(action == "onMenuAutoOffsetAbsolute");
  } else if (action == "onMenuResetMagOffset") {
    // Resetting is simply setting the offset to zero.
    dlg.SetMagOffset(0);
  } else if (action == "onMenuDownloadObservations") {
    dlg.DownloadObservations();
  } else if (action == "onMenuViewObservations") {
    dlg.ViewObservations();
  } else if (action == "onMenuApplyObjectData") {
    dlg.OpenApplyObjectData();
  } else if (action == "onMenuResetObjectData") {
    dlg.ResetObjectData();
  } else if (action == "onMenuViewEditMetadata") {
    dlg.OpenMetadataEditor();
  } else if (action == "onMenuLoadCompStars") {
    dlg.LoadCompStars();
  } else if (action == "onMenuSelectDataPoints") {
    // The light-curve window takes the points once it exists; without it nothing happens.
  } else if (action == "onMenuSortByDateDescending" || action == "onMenuSortByDateAscending") {
    // True asks for descending order and false for ascending.
    dlg.SortSelectedSetsByDate(action == "onMenuSortByDateDescending");
  } else if (action == "onMenuMoveUp" || action == "onMenuMoveDown") {
    // True moves the selected sets up and false moves them down.
    dlg.MoveSelectedSets(action == "onMenuMoveUp");
  } else if (action == "onMenuMerge") {
    dlg.MergeSelectedSets();
  } else if (action == "onMenuSplitByJD") {
    dlg.SplitSetsByJD();
  } else if (action == "onMenuDelete") {
    // The menu entry ends in the same call as the Delete key and handleDelete, but without their
    // focus and selection tests, so the logic may be called here with nothing selected.
    dlg.DeleteSelectedSets();
  }
}
