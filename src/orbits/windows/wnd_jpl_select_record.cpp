// The record choice of the JPL Horizons window.
#include "orbits/windows/wnd_jpl_select_record.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

namespace {

// Lists the records held by CJPLSelectRecordDlg in a read-only table and reports the user's choice
// back to it as a row number. doRefresh writes the rows in the order GetRecords returns them, so a
// row number is also the record's index. The table must not be sorted on its own.
QTableWidgetItem* RecordCell(const QString& text, bool centred) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (centred) item->setTextAlignment(Qt::AlignCenter);
  return item;
}

}  // namespace

WndJPLSelectRecord::WndJPLSelectRecord(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndJPLSelectRecord::~WndJPLSelectRecord() = default;

void WndJPLSelectRecord::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->resize(460, 300);
  auto* layout = new QVBoxLayout(w);
  m_tableRecords = new QTableWidget(w);
  m_tableRecords->setColumnCount(4);
  m_tableRecords->setHorizontalHeaderLabels({"Num", "RecordNum", "EpochYear", "PrimaryDesig"});
  m_tableRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Single selection of whole rows means the selected cells all lie in one row, which the Select
  // handler relies on.
  m_tableRecords->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tableRecords->verticalHeader()->setVisible(false);
  layout->addWidget(m_tableRecords, 1);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "Select", RowDefault::kNone);
  m_btnCancel = buttons.secondary;
  m_btnSelect = buttons.primary;
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // The dialog must exist before doRefresh at the end of this method, which asks it for the
  // records.
  m_pDlgJPLSelectRecord = std::make_unique<CJPLSelectRecordDlg>();
  m_pDlgJPLSelectRecord->SetWnd(this);
  connect(m_btnSelect, &QPushButton::clicked, this, [this] {
    const QList<QTableWidgetItem*> selected = m_tableRecords->selectedItems();
    // Any selected cell gives the right row, so the first will do. With nothing selected the
    // dialog receives -1.
    m_pDlgJPLSelectRecord->OnSelectRecord(selected.isEmpty() ? -1 : selected.front()->row());
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlgJPLSelectRecord->CloseWnd(); });
  doRefresh();
}

void WndJPLSelectRecord::doRefresh() {
  // Removing all rows first also clears the selection, so after a refresh Select passes -1 until
  // the user picks a row again.
  m_tableRecords->setRowCount(0);
  // Declared without a reference, so the records are a local copy and stay valid while the rows
  // are written.
  const auto records = m_pDlgJPLSelectRecord->GetRecords();
  m_tableRecords->setRowCount(static_cast<int>(records.size()));
  for (int row = 0; row < static_cast<int>(records.size()); ++row) {
    const JPL_RECORD& record = records[static_cast<size_t>(row)];
    m_tableRecords->setItem(row, 0, RecordCell(QString::number(row + 1), true));
    m_tableRecords->setItem(row, 1, RecordCell(QString::fromLatin1(record.recordNumber), false));
    m_tableRecords->setItem(row, 2, RecordCell(QString::fromLatin1(record.epochYear), false));
    m_tableRecords->setItem(row, 3, RecordCell(QString::fromLatin1(record.primaryDesig), false));
  }
}
