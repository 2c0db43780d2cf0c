// The known-objects window.
#include "orbits/windows/wnd_known_objects.h"

#include <QBrush>
#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/list_table.h"
#include "orbits/known_objects_csv.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// Shows the known objects in a sortable table, with menus that edit the settings record owned by
// CKnownObjectsDlg. Menu bar and row menu both send action names to performMenuAction, which
// changes the record or calls the dialog and then lets UpdateChecks set the ticks from the record.
// Sorting reorders only the table rows, never the dialog's list. Each row stores its object's list
// index in column 0, and selectedObjects turns selected rows back into these indices, which is
// what the dialog methods receive.
constexpr const char* kKnownObjectColumns[] = {"Item", "Speed", "PA", "Mag", "Dist", "Number",
                                               "Name", "X",     "Y",  "RA",  "Dec"};
// The position in this list is the number in the action "onDisplay<n>" and the index for
// DisplaySwitch, so the two orders must stay the same: 6 is "Endpoints" here and drawEndpoints
// there.
constexpr const char* kDisplayItems[] = {"Overlay", "Designation", "Magnitude",   "Distance", "Speed",
                                         "PA",      "Endpoints",   "Current Pos", "Lines"};

// Display switches 0 to 8 of the settings record, in menu order.
bool* DisplaySwitch(SETTINGS_KNOWN_OBJECTS& s, int index) {
  // The pointers lead into the caller's record, so writing through the result changes the setting
  // itself. The index is not checked and must be 0 to 8.
  bool* switches[] = {&s.overlay,   &s.labelDesignation, &s.labelMagnitude, &s.labelDistance, &s.labelSpeed,
                      &s.labelPA,   &s.drawEndpoints,    &s.drawCurrentPos, &s.drawLines};
  return switches[index];
}

// The column's sort value comparison of two objects: numbers by value, PA by the sort rule, texts
// by text.
int CompareKnownObjectColumn(int column, const OBJ_KNOWN& a, const OBJ_KNOWN& b, bool paByValue) {
  // A three-way result lets the caller reverse the order by testing the opposite sign, while equal
  // values stay equal.
  auto compare = [](double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); };
  switch (static_cast<KnownObjectColumn>(column)) {
    case KnownObjectColumn::kSpeed: return compare(a.speed, b.speed);
    case KnownObjectColumn::kPA: return CompareKnownObjectPA(a.pa, b.pa, paByValue);
    case KnownObjectColumn::kMag: return compare(a.mag, b.mag);
    case KnownObjectColumn::kDist: return compare(a.distance, b.distance);
    // Numbers are compared as text, character by character, so "100" comes before "20".
    case KnownObjectColumn::kNumber: return KnownObjectNumberText(a).compare(KnownObjectNumberText(b));
    case KnownObjectColumn::kName: return KnownObjectNameText(a).compare(KnownObjectNameText(b));
    case KnownObjectColumn::kX: return compare(a.x, b.x);
    case KnownObjectColumn::kY: return compare(a.y, b.y);
    case KnownObjectColumn::kRA: return compare(a.ra, b.ra);
    case KnownObjectColumn::kDec: return compare(a.dec, b.dec);
    // The objects do not carry their list position; sortByColumn compares the indices itself for
    // this column.
    case KnownObjectColumn::kItem: return 0;
  }
  return 0;
}

}  // namespace

WndKnownObjects::WndKnownObjects(std::string windowNibName, std::unique_ptr<KnownObjectsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndKnownObjects::~WndKnownObjects() = default;

void WndKnownObjects::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  m_pDlg = std::make_unique<CKnownObjectsDlg>(m_pHost.get(), this);
  m_pDlg->SetWnd(this);
  // The controls must be complete before Init, since a table refresh writes straight into them.
  // The lambdas connected here use the dialog, which is why it is created first.
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg->Init();
  // The ticks are set last so that they show the settings as Init left them.
  UpdateChecks();
}

void WndKnownObjects::BuildControls() {
  MyWindow* w = window();
  w->resize(820, 420);
  auto* grid = new QGridLayout(w);
  m_menuBar = new MyMenuBarView(w);
  m_menus[0] = m_menuBar->addSubmenu("File");
  m_menus[0]->addMenuItem("Export to CSV", this, "onExportCsv", false, true);
  m_menus[1] = m_menuBar->addSubmenu("Settings");
  m_menus[1]->addMenuItem("Sort PA by Closest to 0 degrees", this, "onSortPA", false, true);
  m_menus[2] = m_menuBar->addSubmenu("Display");
  for (int k = 0; k < 9; ++k) {
    // The separators split the entries into Overlay (0), the five label parts (1 to 5) and the
    // three drawing switches (6 to 8).
    if (k == 1 || k == 6) m_menus[2]->addSeparator();
    m_menus[2]->addMenuItem(kDisplayItems[k], this, "onDisplay" + std::to_string(k), false, true);
  }
  m_menus[3] = m_menuBar->addSubmenu("Filter");
  m_menus[3]->addMenuItem("Apply Filter", this, "onApplyFilter", false, true);
  m_menus[3]->addMenuItem("Options", this, "onFilterOptions", false, true);
  m_menus[4] = m_menuBar->addSubmenu("Toggle");
  m_menus[4]->addMenuItem("Selected", this, "onToggleSelected", false, true);
  m_menus[4]->addMenuItem("Reset toggle", this, "onResetToggle", false, true);
  m_menus[5] = m_menuBar->addSubmenu("Label");
  for (int k = 0; k < 8; ++k) {
    // The action carries the index into kKnownObjectLabelOffsets, not the pixel value;
    // performMenuAction looks the value up again.
    m_menus[5]->addMenuItem("Offset " + std::to_string(kKnownObjectLabelOffsets[k]) + " pixels", this,
                            "onLabelOffset" + std::to_string(k), false, true);
  }
  m_menus[6] = m_menuBar->addSubmenu("Stack");
  m_menus[6]->addMenuItem("Auto Stack on Highlight", this, "onAutoStack", false, true);
  m_menus[6]->addMenuItem("Stack all images", this, "onStackAll", false, true);
  grid->setMenuBar(m_menuBar);
  ReleaseMenuBarOnClose(this, m_menuBar);

  m_table = new QTableWidget(w);
  SetUpListTable(m_table, kKnownObjectColumns);
  grid->addWidget(m_table, 0, 0);
  connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // A click on the current sort column reverses it, and any other column starts ascending:
    // Speed, Speed, Mag gives ascending, descending, ascending.
    sortByColumn(column, m_sortColumn == column ? !m_sortAscending : true);
  });
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
    const std::vector<int> rows = selectedObjects();
    // With several rows selected only the first counts. An emptied selection is not passed on. The
    // value is a list index, not the table row.
    if (!rows.empty()) m_pDlg->SelectRow(rows.front());
  });

  m_rowMenu = new QMenu(m_table);
  const std::pair<const char*, const char*> rowItems[] = {
      {"Toggle", "onToggleSelected"},
      {"View Stacked Image", "onViewStackedImage"},
      {nullptr, nullptr},
      {"Download Observations", "onDownloadObservations"},
      {"Download Observations (NEOCP)", "onDownloadObservationsNeocp"},
      {"Apply Object Information", "onApplyObjectInformation"},
      {"Add to Track Navigator", "onAddToTrackNavigator"}};
  for (const auto& [title, action] : rowItems) {
    // The entry without a title stands for a separator and must be caught before addAction.
    if (title == nullptr) {
      m_rowMenu->addSeparator();
      continue;
    }
    // The lambda owns a copy of the action name. Going through performMenuAction gives these
    // entries the same handling as the menu bar, including the null test; the selection is read
    // when the entry is chosen.
    m_rowMenu->addAction(title, this, [this, a = std::string(action)] { performMenuAction(a); });
  }
  m_table->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_table, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_rowMenu->popup(m_table->viewport()->mapToGlobal(at)); });
}

void WndKnownObjects::UpdateChecks() {
  SETTINGS_KNOWN_OBJECTS& s = m_pDlg->GetSettings();
  // Finds entries by action name, so a name that differs from the one given to addMenuItem leaves
  // the tick unchanged without any error.
  auto check = [](MySubmenu* menu, const std::string& action, bool on) {
    for (const auto& item : menu->getMenuItems()) {
      if (item->getAction() == action) item->setChecked(on);
    }
  };
  // The tick is the inverse of the setting, because the entry names the other rule: it is on while
  // PA is not sorted by plain value.
  check(m_menus[1], "onSortPA", !s.paSortByValue);
  for (int k = 0; k < 9; ++k) check(m_menus[2], "onDisplay" + std::to_string(k), *DisplaySwitch(s, k));
  check(m_menus[3], "onApplyFilter", s.applyFilter);
  // The offsets behave like a radio group, as only entries equal to the setting are ticked. A
  // stored value that is not in the table leaves them all unticked.
  for (int k = 0; k < 8; ++k) check(m_menus[5], "onLabelOffset" + std::to_string(k), s.labelOffset == kKnownObjectLabelOffsets[k]);
  check(m_menus[6], "onAutoStack", s.autoStackOnHighlight);
  // Zero in stackSelected means that all images are stacked.
  check(m_menus[6], "onStackAll", s.stackSelected == 0);
  m_menuBar->update();
}

void WndKnownObjects::doClose() {
  // With the dialog gone, performMenuAction returns before it touches the settings.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndKnownObjects::RefreshTable() {
  // Clearing and refilling would otherwise emit selection changes, and the handler would call
  // SelectRow in the middle of the rebuild.
  QSignalBlocker block(m_table);
  m_table->clearContents();
  // The row count has to be set here, because sortByColumn writes one row for each object but
  // never changes the count.
  m_table->setRowCount(static_cast<int>(m_pDlg->GetShownObjects().size()));
  // The rows follow the list (the item column) until the user sorts by another column.
  sortByColumn(m_sortColumn < 0 ? 0 : m_sortColumn, m_sortAscending);
}

void WndKnownObjects::sortByColumn(int column, bool ascending) {
  const std::vector<OBJ_KNOWN*>& shown = m_pDlg->GetShownObjects();
  m_sortColumn = column;
  m_sortAscending = ascending;
  // Indices are sorted instead of objects. Speeds 3, 1, 2 at indices 0, 1, 2 give the order 1, 2,
  // 0 when ascending, so row 0 shows object 1.
  std::vector<int> order(shown.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  const bool byValue = m_pDlg->GetSettings().paSortByValue;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = column == 0 ? (a < b ? -1 : (a > b ? 1 : 0))
                              : CompareKnownObjectColumn(column, *shown[a], *shown[b], byValue);
    // Both directions use a strict test, as std::stable_sort requires. Negating the ascending test
    // instead would put equal objects before each other. Objects that tie keep their list order
    // either way.
    return ascending ? c < 0 : c > 0;
  });
  QSignalBlocker block(m_table);
  for (int row = 0; row < static_cast<int>(order.size()); ++row) {
    std::vector<std::string> cells;
    const int index = order[row];
    for (int c = 0; c < static_cast<int>(std::size(kKnownObjectColumns)); ++c) {
      // The table column number is cast directly to KnownObjectColumn, so the header titles must
      // follow the order of that enum. The item text is made from the list index and so moves with
      // its object.
      cells.push_back(KnownObjectCellText(static_cast<KnownObjectColumn>(c), index, *shown[index]));
    }
    SetListRow(m_table, row, cells);
    // This is the link from a sorted row back to the object; without it selectedObjects would
    // return wrong indices after a sort.
    m_table->item(row, 0)->setData(Qt::UserRole, index);
    const bool toggled = (shown[index]->flags & kObjKnownUserToggled) != 0;
    for (int c = 0; c < m_table->columnCount(); ++c) {
      // Cells of objects that are not toggled get an empty brush, which removes the colour left by
      // an object shown in this row before.
      m_table->item(row, c)->setBackground(toggled ? QBrush(QColor::fromRgbF(1.0, 100.0 / 255.0, 0.0)) : QBrush());
    }
  }
}

std::vector<int> WndKnownObjects::selectedObjects() const {
  std::vector<int> objects;
  for (const int row : SelectedListRows(m_table)) {
    // In the speed example above, selecting row 0 yields index 1. A row without a cell in column 0
    // is skipped.
    if (const QTableWidgetItem* item = m_table->item(row, 0)) objects.push_back(item->data(Qt::UserRole).toInt());
  }
  return objects;
}

void WndKnownObjects::OnSortPA() {
  SETTINGS_KNOWN_OBJECTS& s = m_pDlg->GetSettings();
  s.paSortByValue = !s.paSortByValue;
  m_pDlg->SettingsChanged();
  const int pa = static_cast<int>(KnownObjectColumn::kPA);
  // PA becomes the sort column, ascending unless it already was, in which case it turns
  // descending. Coming from Mag, the first choice gives ascending and the second descending, and
  // the rule flips both times. The tick is updated by performMenuAction afterwards.
  sortByColumn(pa, !(m_sortColumn == pa && m_sortAscending));
}

void WndKnownObjects::performMenuAction(const std::string& action) {
  if (!m_pDlg) return;
  SETTINGS_KNOWN_OBJECTS& s = m_pDlg->GetSettings();
  // The selection is read before any action runs, since an action may refill the table.
  const std::vector<int> selected = selectedObjects();
  // Single-object actions use the first selected object; without a selection they pass -1 on to
  // the dialog.
  const int first = selected.empty() ? -1 : selected.front();
  if (action == "onExportCsv") {
    // A cancelled chooser returns no path, and nothing is exported.
    if (const auto path = FileChooser::saveFileType("csv", "known_objects.csv")) m_pDlg->ExportCsv(*path);
  } else if (action == "onSortPA") {
    OnSortPA();
  } else if (action.rfind("onDisplay", 0) == 0) {
    // "onDisplay" has 9 characters, so "onDisplay6" yields 6 and flips drawEndpoints. std::stoi
    // throws on a name without digits, so this prefix is reserved for numbered actions.
    bool* on = DisplaySwitch(s, std::stoi(action.substr(9)));
    *on = !*on;
    m_pDlg->SettingsChanged();
  } else if (action == "onApplyFilter") {
    s.applyFilter = !s.applyFilter;
    m_pDlg->SettingsChanged();
    // The filter decides which objects are listed, so the table has to be rebuilt, while the
    // display switches leave the list as it is.
    m_pDlg->ApplyFilterAndRefresh();
  } else if (action == "onFilterOptions") {
    m_pHost->ShowFilterWindow();
  } else if (action == "onToggleSelected") {
    m_pDlg->ToggleRows(selected);
  } else if (action == "onResetToggle") {
    m_pDlg->ResetToggle();
  } else if (action.rfind("onLabelOffset", 0) == 0) {
    // The prefix has 13 characters: "onLabelOffset3" selects the entry at index 3 of the offsets.
    s.labelOffset = kKnownObjectLabelOffsets[std::stoi(action.substr(13))];
    m_pDlg->SettingsChanged();
  } else if (action == "onAutoStack") {
    s.autoStackOnHighlight = !s.autoStackOnHighlight;
    m_pDlg->SettingsChanged();
  } else if (action == "onStackAll") {
    // Zero becomes 1, and any other value goes back to 0.
    s.stackSelected = s.stackSelected == 0 ? 1 : 0;
    m_pDlg->SettingsChanged();
  } else if (action == "onViewStackedImage") {
    m_pDlg->ViewStackedImage(first);
  } else if (action == "onDownloadObservations" || action == "onDownloadObservationsNeocp") {
    m_pDlg->DownloadObservations(first, action == "onDownloadObservationsNeocp");
  } else if (action == "onApplyObjectInformation") {
    m_pDlg->ApplyObjectInformation(first);
  } else if (action == "onAddToTrackNavigator") {
    m_pDlg->AddToTrackNavigator(selected);
  }
  // Runs after each action, so the ticks follow the record even where a branch changed nothing.
  UpdateChecks();
}
