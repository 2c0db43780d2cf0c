// The active comparison-stars window.
#include "photometry/windows/wnd_comp_stars_active.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/format_text.h"
#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "photometry/windows/row_table_setup.h"
#include "photometry/windows/view_graph_comp_star.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

namespace {

// The entries with check marks: the setting each shows and its value.
struct ActiveCheckEntry {
  const char* label;
  // performMenuAction finds the entry again by comparing this text, so it has to be unique in the
  // table and differ from the fixed action names tested there.
  const char* action;
  bool graphKind;  // else scaling
  // Used in both directions: passed to SetGraphKind or SetScaling when the entry is chosen, and
  // compared with the stored setting to decide whether it is ticked.
  int value;
};
constexpr ActiveCheckEntry kActiveCheckEntries[] = {
    {"SNR vs Time", "onMenuGraphSNRvsTime", true, kCompGraphSnr},
    {"Raw Magnitude vs Time", "onMenuGraphRawMagvsTime", true, kCompGraphRawMagnitude},
    {"Computed Mag vs Time", "onMenuGraphComputedMagvsTime", true, kCompGraphComputedMagnitude},
    {"All Comp Stars (Avg)", "onMenuGraphAllCompsAvg", true, kCompGraphAgainstAverage},
    {"All Comp Stars (Median)", "onMenuGraphAllCompsMedian", true, kCompGraphAgainstMedian},
    {"Automatic", "onMenuScalingAutomatic", false, kCompScaleAuto},
    {"1 Mag", "onMenuScaling1Mag", false, kCompScaleOneMag},
    {"2 Mag", "onMenuScaling2Mag", false, kCompScaleTwoMag},
};

// Check-star rows: amber.
const QColor kActiveCheckStarColour(255, 201, 14);

}  // namespace

WndCompStarsActive::WndCompStarsActive(std::string windowNibName, std::unique_ptr<CompStarsActiveHost> host,
                                       std::unique_ptr<GraphCompStarHost> graphHost)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)), m_pGraphHost(std::move(graphHost)) {}

// Reverse declaration order destroys the logic before m_pHost, to which it was given a raw
// pointer.
WndCompStarsActive::~WndCompStarsActive() = default;

void WndCompStarsActive::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_comp_stars_active");
  w->resize(760, 620);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The menu bar is built before the logic exists. performMenuAction returns at once while
  // m_pDlgCompStarsActive is null, so an early action does no harm.
  initMenuBar(w);
  layout->setMenuBar(m_menuBar);
  auto* split = new QSplitter(Qt::Vertical, w);
  m_table = new MyTableView(split);
  // The column identifiers.
  SetUpRowTable(m_table, {"Num", "RA", "Dec", "Mag", "BV", "VR", "Ident"}, QAbstractItemView::ExtendedSelection);
  m_graph = new ViewGraphCompStar(m_pGraphHost.get(), split);
  m_graph->setMinimumHeight(320);
  layout->addWidget(split);
  // Connected before the logic is created, hence the null test. Each change of selection redraws
  // the graph from the rows then selected, except while RowsReloaded blocks the table's signals.
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
    if (m_pDlgCompStarsActive) m_pDlgCompStarsActive->RefreshGraph();
  });

  // Created after the menu bar, table and graph, so that calls it makes on its view from here on
  // find those controls in place.
  m_pDlgCompStarsActive = std::make_unique<CCompStarsActiveDlg>(m_pHost.get());
  // Two separate links to the same object: the qualified call hands the CWnd base its window, and
  // the next one hands over the CompStarsActiveView interface. The cast selects that base of this
  // class.
  m_pDlgCompStarsActive->CWnd::SetWnd(this);
  m_pDlgCompStarsActive->SetWnd(static_cast<CompStarsActiveView*>(this));
  m_pDlgCompStarsActive->LoadSettings();
  buildTableMenu();
}

void WndCompStarsActive::initMenuBar(QWidget* parent) {
  m_menuBar = new MyMenuBarView(parent);
  MySubmenu* file = m_menuBar->addSubmenu("File");
  file->addMenuItem("Export...", this, "onMenuFileExport", false, true);
  file->addMenuItem("Import...", this, "onMenuFileImport", false, true);
  file->addSeparator();
  file->addMenuItem("Exit", this, "onMenuFileExit", false, true);
  MySubmenu* graph = m_menuBar->addSubmenu("Graph");
  graph->addMenuItem("Generate Data", this, "onMenuGraphGenerateData", false, true);
  graph->addSeparator();
  MySubmenu* scaling = m_menuBar->addSubmenu("Scaling");
  // One pass fills two menus: entries with graphKind set go under Graph, the others under Scaling.
  // Each item is stored at its table index, which UpdateMenuCheckboxes relies on, so m_checkItems
  // needs as many slots as the table has rows.
  for (size_t i = 0; i < std::size(kActiveCheckEntries); ++i) {
    const ActiveCheckEntry& e = kActiveCheckEntries[i];
    // Index 3 is "All Comp Stars (Avg)", so the line separates the first three graph kinds from
    // the average and median ones. An entry inserted ahead of it would shift the split.
    if (i == 3) graph->addSeparator();
    m_checkItems[i] = (e.graphKind ? graph : scaling)->addMenuItem(e.label, this, e.action, false, true);
  }
  ReleaseMenuBarOnClose(this, m_menuBar);
}

void WndCompStarsActive::buildTableMenu() {
  m_tableMenu = new QMenu(m_table);
  // A row with a null label stands for a separator. The action names must match the strings
  // compared in onTableMenu.
  const std::pair<const char*, const char*> items[] = {{"Set as Check Star", "onMenuSetAsCheckStar"},
                                                        {"Set as Comp Star", "onMenuSetAsCompStar"},
                                                        {nullptr, nullptr},
                                                        {"Remove", "onMenuRemove"}};
  for (const auto& [label, action] : items) {
    if (label == nullptr) {
      m_tableMenu->addSeparator();
      continue;
    }
    QAction* a = m_tableMenu->addAction(label);
    a->setObjectName(action);
    // A named copy for the handler, which outlives this loop; C++17 doesn't let a lambda capture a
    // structured binding directly.
    const std::string name = action;
    connect(a, &QAction::triggered, this, [this, name] { onTableMenu(name); });
  }
  m_table->setMenu(m_tableMenu);
}

void WndCompStarsActive::onTableMenu(const std::string& action) {
  if (!m_pDlgCompStarsActive) return;
  // The selection is turned into marks first, because the calls below take no rows: SetCheckStar
  // receives just the new state and RemoveMarked nothing at all. Without this step they would work
  // on marks from an earlier command.
  m_pDlgCompStarsActive->MarkSelectedRows(SelectedRows());
  if (action == "onMenuSetAsCheckStar") {
    m_pDlgCompStarsActive->SetCheckStar(true);
  } else if (action == "onMenuSetAsCompStar") {
    m_pDlgCompStarsActive->SetCheckStar(false);
  } else if (action == "onMenuRemove") {
    m_pDlgCompStarsActive->RemoveMarked();
  }
}

void WndCompStarsActive::performMenuAction(const std::string& action) {
  CCompStarsActiveDlg* dlg = m_pDlgCompStarsActive.get();
  if (dlg == nullptr) return;
  if (action == "onMenuFileExport") {
    dlg->ExportList();
  } else if (action == "onMenuFileImport") {
    dlg->ImportList();
  } else if (action == "onMenuFileExit") {
    // Only hidden: the list, its series and its chart identifier stay.
    OrderOut();
  } else if (action == "onMenuGraphGenerateData") {
    dlg->GenerateData();
  } else {
    // Names not handled above are looked up in the table: "onMenuScaling2Mag" has graphKind false
    // and so calls SetScaling with kCompScaleTwoMag. An unknown name falls out of the loop without
    // effect.
    for (const ActiveCheckEntry& e : kActiveCheckEntries) {
      if (action != e.action) continue;
      if (e.graphKind) {
        dlg->SetGraphKind(e.value);
      } else {
        dlg->SetScaling(e.value);
      }
      return;
    }
  }
}

void WndCompStarsActive::UpdateMenuCheckboxes() {
  if (!m_pDlgCompStarsActive) return;
  const SETTINGS_COMP_STARS_ACTIVE& s = m_pDlgCompStarsActive->GetSettings();
  for (size_t i = 0; i < std::size(kActiveCheckEntries); ++i) {
    const ActiveCheckEntry& e = kActiveCheckEntries[i];
    // Each entry is compared with the setting of its own group, so Graph and Scaling behave as two
    // radio groups: choosing another graph kind moves the tick there and leaves the scaling tick
    // in place.
    if (m_checkItems[i]) m_checkItems[i]->setChecked((e.graphKind ? s.graphKind : s.scaling) == e.value);
  }
  if (m_menuBar) m_menuBar->update();
}

void WndCompStarsActive::RowsReloaded(int rowToSelect) {
  if (!m_table || !m_pDlgCompStarsActive) return;
  const std::vector<COMP_STAR_ACTIVE_ROW>& rows = m_pDlgCompStarsActive->GetRows();
  // Holds back itemSelectionChanged until this method returns, so clearing and refilling don't
  // make the logic refresh the graph from a half-built table.
  const QSignalBlocker block(m_table);
  m_table->clearContents();
  m_table->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    const COMP_STAR_ACTIVE_ROW& row = rows[r];
    // The order must match the column headers set in windowDidLoad. The number is shown from one,
    // so num 0 appears as "1"; the last three texts come from the row unchanged.
    const std::string texts[] = {FormatText("%i", row.num + 1), FormatText("%f", row.ra), FormatText("%f", row.dec),
                                 FormatText("%7.3f", row.mag), row.bv, row.vr, row.ident};
    for (size_t c = 0; c < std::size(texts); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(texts[c]));
      if (row.checkStar) item->setBackground(QBrush(kActiveCheckStarColour));
      m_table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // A negative row means nothing is to be selected. No selection signal will then refresh the
  // graph, so it is reset here and given its idle status.
  if (rowToSelect < 0) {
    if (CGraphCompStarCtrl* graph = Graph()) {
      graph->Reset();
      graph->SetStatus(true, "Ready.");
    }
    return;
  }
  // The table selects its row once it has been rebuilt.
  QTimer::singleShot(0, m_table, [this, rowToSelect] {
    if (!m_table || rowToSelect >= m_table->rowCount()) return;
    m_table->clearSelection();
    m_table->selectRow(rowToSelect);
    m_table->scrollToItem(m_table->item(rowToSelect, 0));
  });
}

std::optional<std::string> WndCompStarsActive::ChooseExportPath() {
  return FileChooser::saveFileType("txt", "Text files");
}

std::optional<std::string> WndCompStarsActive::ChooseImportPath() { return FileChooser::browseForAnyFile(); }

CGraphCompStarCtrl* WndCompStarsActive::Graph() { return m_graph ? m_graph->getGraphCompStarCtrl() : nullptr; }

// Returns ascending row positions, sorted because selectedRows promises no order. An empty list
// means no selection or no table.
std::vector<int> WndCompStarsActive::SelectedRows() {
  std::vector<int> rows;
  if (!m_table) return rows;
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Resetting the logic first makes the menu, selection and reload handlers return early from then
// on. The item pointers are plain, not QPointer, so they are cleared here before the base class
// closes the window.
void WndCompStarsActive::doClose() {
  m_pDlgCompStarsActive.reset();
  m_checkItems.fill(nullptr);
  if (m_graph) m_graph->willClose();
  MyWindowController::doClose();
}
