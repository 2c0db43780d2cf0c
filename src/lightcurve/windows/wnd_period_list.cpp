// The period list window.
#include "lightcurve/windows/wnd_period_list.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "core/windows/my_window.h"

// Shows candidate periods in a table and passes selection changes and header clicks to
// CPeriodListDlg, which holds the rows. windowDidLoad makes the table first, then the logic, then
// the connections. The logic's rows come back through ReloadTable, and m_reloading keeps selection
// signals raised by that refill from returning to the logic.
WndPeriodList::WndPeriodList(std::string windowNibName, std::unique_ptr<PeriodWindowsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPeriodList::~WndPeriodList() = default;

void WndPeriodList::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  _tablePeriods = new QTableWidget(w);
  SetUpListTable(_tablePeriods, kPeriodListColumns);
  layout->addWidget(_tablePeriods);
  w->resize(680, 320);
  w->setFrameAutosaveName("autosave_wnd_period_list");
  m_pDlg = std::make_unique<CPeriodListDlg>(*m_pHost, this);
  m_pDlg->SetWnd(this);
  connect(_tablePeriods, &QTableWidget::itemSelectionChanged, this, [this] {
    if (m_pDlg && !m_reloading) m_pDlg->OnSelectionChanged();
  });
  connect(_tablePeriods->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    constexpr int kColumns = static_cast<int>(std::size(kPeriodListColumns));
    if (!m_pDlg || column < 0 || column >= kColumns) return;
    // Another click on the current column flips the direction, a different column starts
    // ascending. From the initial -1, three clicks on column 2 give ascending, descending,
    // ascending.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    m_pDlg->SortRows(kPeriodListColumns[column], m_sortAscending);
  });
}

void WndPeriodList::doClose() {
  // reset() empties m_pDlg before destroying the logic, so signals and ReloadTable calls from here
  // on stop at their null checks.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndPeriodList::ReloadTable() {
  if (!_tablePeriods || !m_pDlg) return;
  m_reloading = true;
  const std::vector<MyItemPeriodList>& rows = m_pDlg->Rows();
  FillListTable(_tablePeriods, rows.size(), [&rows](size_t row, int column) {
    return rows[row].CellText(kPeriodListColumns[column]);
  });
  m_reloading = false;
}

void WndPeriodList::SetPeriodColumnTitle(const std::string& title) {
  if (!_tablePeriods) return;
  // Index 1 is the second column; if it has no header item the title is dropped.
  if (QTableWidgetItem* header = _tablePeriods->horizontalHeaderItem(1)) header->setText(QString::fromStdString(title));
}

std::vector<int> WndPeriodList::SelectedRows() {
  return _tablePeriods ? SelectedListRows(_tablePeriods) : std::vector<int>{};
}
