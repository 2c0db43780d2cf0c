// The satellite position comparison window.
#include "satellites/windows/wnd_plot_sat_compare.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

#include "core/windows/list_table.h"
#include "ui/windows/my_table_view.h"

// Shows paired satellite points in a table with a summary line below, both filled by a dialog
// object through ReloadTable and SetSummaryText. Selecting a row sends its index back to the
// dialog. The dialog is made after the widgets it fills and is destroyed before the base class
// closes the window.
WndPlotSatCompare::WndPlotSatCompare(std::string windowNibName, std::unique_ptr<PlotSatViewerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)), m_font("Menlo", 11) {}

WndPlotSatCompare::~WndPlotSatCompare() = default;

void WndPlotSatCompare::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  m_tblCompare = new MyTableView(w);
  SetUpListTable(m_tblCompare, kCompareColumns);
  m_tblCompare->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tblCompare->setFont(m_font);
  layout->addWidget(m_tblCompare, 1);
  m_txt24HourMatch = new QLineEdit(w);
  m_txt24HourMatch->setReadOnly(true);
  layout->addWidget(m_txt24HourMatch);
  w->resize(900, 420);
  w->setFrameAutosaveName("autosave_wnd_plot_sat_compare");
  m_pDlgPlotSatCompare = std::make_unique<CPlotSatCompareDlg>(m_pHost.get());
  m_pDlgPlotSatCompare->SetView(this);
  m_pDlgPlotSatCompare->SetWnd(this);
  connect(m_tblCompare->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { tableViewSelectionDidChange(); });
  // Runs last, when the table, the summary line and the view link it may use are all in place.
  m_pDlgPlotSatCompare->ShowSummary();
}

void WndPlotSatCompare::doClose() {
  m_pDlgPlotSatCompare.reset();
  MyWindowController::doClose();
}

void WndPlotSatCompare::ReloadTable() {
  // Uses the dialog without a null test, so it may run only between its creation and doClose. The
  // rows are read by reference while the table is filled.
  const auto& items = m_pDlgPlotSatCompare->Items();
  FillListTable(m_tblCompare, items.size(), [&](size_t row, int column) {
    return CPlotSatCompareDlg::CellText(items[row], kCompareColumns[column]);
  });
}

void WndPlotSatCompare::SetSummaryText(const std::string& text) {
  m_txt24HourMatch->setText(QString::fromStdString(text));
}

void WndPlotSatCompare::tableViewSelectionDidChange() {
  // A selection change can still arrive after doClose has dropped the dialog.
  if (!m_pDlgPlotSatCompare) return;
  const std::vector<int> rows = SelectedListRows(m_tblCompare);
  // An empty selection, such as a cleared one, is not passed on, so the dialog keeps its last row.
  if (!rows.empty()) m_pDlgPlotSatCompare->OnSelectionChanged(rows.front());
}
