// The COBS lookup window.
#include "comets/windows/wnd_comet_object.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <cstdio>

#include "core/window_catalog.h"
#include "core/windows/list_table.h"
#include "core/windows/my_window.h"
#include "ui/windows/my_table_view.h"

namespace {

// Shows a page of comet observations beside the details of the selected one, with a status line
// and paging buttons. The logic object, a CCometObjectDlg, fills both tables through the view
// methods; selecting a row or pressing a paging button calls back into it. Its host is owned by
// the window and must outlive it. The column titles here have to stay in the same order as the
// cells built in SetMeasurementRows and SetDetailRows.
constexpr const char* kCometMeasurementColumns[] = {"Num", "Date", "Mag", "Observer"};
constexpr const char* kDetailColumns[] = {"Key", "Value"};

}  // namespace

WndCometObject::WndCometObject(std::string windowNibName, std::unique_ptr<CometObjectHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndCometObject::~WndCometObject() = default;

void WndCometObject::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_comet_object");
  auto* layout = new QVBoxLayout(w);
  auto* tables = new QHBoxLayout();
  m_tableMeasurements = new MyTableView(w);
  SetUpListTable(m_tableMeasurements, kCometMeasurementColumns);
  // One row at a time, since the detail table describes a single observation and the handler below
  // uses just the first selected row.
  m_tableMeasurements->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tableDetail = new MyTableView(w);
  SetUpListTable(m_tableDetail, kDetailColumns);
  tables->addWidget(m_tableMeasurements, 3);
  tables->addWidget(m_tableDetail, 2);
  layout->addLayout(tables, 1);
  auto* row = new QHBoxLayout();
  m_txtStatus = new QLabel(w);
  m_btnPrev = new QPushButton("< Prev", w);
  m_btnNext = new QPushButton("Next >", w);
  row->addWidget(m_txtStatus, 1);
  row->addWidget(m_btnPrev);
  row->addWidget(m_btnNext);
  layout->addLayout(row);
  w->resize(820, 480);

  m_pDlg = std::make_unique<CCometObjectDlg>(m_pHost.get(), this);
  m_pDlg->SetWnd(this);
  connect(m_btnPrev, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnPrev(); });
  connect(m_btnNext, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnNext(); });
  connect(m_tableMeasurements, &QTableWidget::itemSelectionChanged, this, [this] {
    const std::vector<int> rows = SelectedListRows(m_tableMeasurements);
    // The signal also comes when a selection is cleared; the list is then empty and the details
    // stay as they are.
    if (m_pDlg && !rows.empty()) m_pDlg->ShowDetails(rows.front());
  });
  m_pDlg->OnInitDialog();
}

void WndCometObject::doClose() {
  // A lookup still running keeps its own state; its result message finds no logic and is dropped.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndCometObject::SetStatus(const std::string& text) { m_txtStatus->setText(QString::fromStdString(text)); }

void WndCometObject::EnablePrevNext(bool prev, bool next) {
  m_btnPrev->setEnabled(prev);
  m_btnNext->setEnabled(next);
}

void WndCometObject::SetMeasurementRows(const std::vector<CometObjectRow>& rows) {
  // Refilling is not a choice by the user, so the table's signals are held back and ShowDetails is
  // not called while the rows are half replaced.
  const QSignalBlocker block(m_tableMeasurements);
  // Without this, row 3 of the old page could stay selected, and clicking row 3 of the new page
  // would change no selection and so load no details.
  m_tableMeasurements->clearSelection();
  m_tableMeasurements->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    char num[32], mag[64];
    std::snprintf(num, sizeof num, "%i", rows[i].num);
    // Two decimals are shown, so 9.456 appears as 9.46. The size argument keeps a longer result
    // within the buffer by cutting it.
    std::snprintf(mag, sizeof mag, "%.2f", rows[i].magValue);
    const std::string cells[] = {num, rows[i].date, mag, rows[i].observer};
    SetListRow(m_tableMeasurements, static_cast<int>(i), cells);
  }
}

void WndCometObject::SetDetailRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  // Going from 12 fields to 8 drops the last four rows, so nothing of the previous observation
  // remains below. An empty list empties the table.
  m_tableDetail->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string cells[] = {rows[i].first, rows[i].second};
    SetListRow(m_tableDetail, static_cast<int>(i), cells);
  }
}
