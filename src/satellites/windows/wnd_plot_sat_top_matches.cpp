// The top satellite matches window.
#include "satellites/windows/wnd_plot_sat_top_matches.h"

#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

#include "core/windows/list_table.h"
#include "ui/windows/my_table_view.h"

// Presents the dialog's list of candidate matches as a table, and turns header clicks and a
// context menu item into calls on that dialog. The dialog owns the items and their order, while
// the table only mirrors them. Row numbers therefore serve as the link between a selection in the
// table and an item in the list.
WndPlotSatTopMatches::WndPlotSatTopMatches(std::string windowNibName, std::unique_ptr<PlotSatTopMatchesHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPlotSatTopMatches::~WndPlotSatTopMatches() = default;

void WndPlotSatTopMatches::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_tblMatches = new MyTableView(w);
  SetUpListTable(m_tblMatches, kTopMatchesColumns);
  // The widget's own sorting would move rows without touching the dialog's items, and row numbers
  // would stop matching them. Sorting goes through SortItems instead.
  m_tblMatches->setSortingEnabled(false);
  layout->addWidget(m_tblMatches, 1);
  w->resize(760, 240);
  w->setFrameAutosaveName("autosave_wnd_plot_sat_top_matches");
  m_pDlgPlotSatTopMatches = std::make_unique<CPlotSatTopMatchesDlg>(m_pHost.get());
  m_pDlgPlotSatTopMatches->SetView(this);
  m_pDlgPlotSatTopMatches->SetWnd(this);
  initTableSortDescriptors();
  m_menu = new QMenu(m_tblMatches);
  m_menu->addAction("Add to TLE Propagator", this, [this] { onAddToTLEPropagator(); });
  m_tblMatches->setMenu(m_menu);
}

void WndPlotSatTopMatches::initTableSortDescriptors() {
  QHeaderView* header = m_tblMatches->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Column -1 means that no column carries the arrow at first. It is set before the connection
  // below, so it starts no sort.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
    // The header can report -1 for no column, which would index kTopMatchesColumns before its
    // start.
    if (!m_pDlgPlotSatTopMatches || column < 0 || column >= kTopMatchesColumnCount) return;
    m_pDlgPlotSatTopMatches->SortItems(kTopMatchesColumns[column], order == Qt::AscendingOrder);
  });
}

void WndPlotSatTopMatches::doClose() {
  m_pDlgPlotSatTopMatches.reset();
  MyWindowController::doClose();
}

// Row n of the table is filled from item n of the dialog. The dialog is used without a check, so
// this may run only between its creation in windowDidLoad and doClose.
void WndPlotSatTopMatches::ReloadTable() {
  const auto& items = m_pDlgPlotSatTopMatches->Items();
  FillListTable(m_tblMatches, items.size(), [&](size_t row, int column) {
    return CPlotSatTopMatchesDlg::CellText(items[row], kTopMatchesColumns[column]);
  });
}

void WndPlotSatTopMatches::onAddToTLEPropagator() {
  if (m_pDlgPlotSatTopMatches) m_pDlgPlotSatTopMatches->OnAddToTLEPropagator(SelectedListRows(m_tblMatches));
}
