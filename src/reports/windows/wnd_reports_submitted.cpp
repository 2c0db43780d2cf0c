// The submitted-reports browser's layout and table.
#include "reports/windows/wnd_reports_submitted.h"

#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"

namespace {

// The record's index in the dlg's list rides on every cell; the Date cell sorts by the time.
constexpr int kSubmittedIndexRole = Qt::UserRole;
// Kept apart from the displayed text, so the order by date does not depend on how the date is
// written.
constexpr int kSubmittedTimeRole = Qt::UserRole + 1;

// Table cell that sorts by the time stored under kSubmittedTimeRole instead of by its text.
class SubmittedDateItem : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem& other) const override {
    // Compares as 64-bit integers, so 900 comes before 1000, where a text comparison would put
    // "1000" first. A cell without a stored time counts as 0.
    return data(kSubmittedTimeRole).toLongLong() < other.data(kSubmittedTimeRole).toLongLong();
  }
};

}  // namespace

WndReportsSubmitted::WndReportsSubmitted(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndReportsSubmitted::~WndReportsSubmitted() = default;

void WndReportsSubmitted::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(820, 520);
  auto* layout = new QVBoxLayout(w);
  auto* split = new QSplitter(Qt::Horizontal, w);
  m_tblReports = new QTableWidget(0, 2, split);
  m_tblReports->setHorizontalHeaderLabels({"Num", "Date"});
  m_tblReports->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tblReports->setSelectionMode(QAbstractItemView::SingleSelection);
  m_tblReports->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tblReports->verticalHeader()->hide();
  m_tblReports->horizontalHeader()->setStretchLastSection(true);
  m_txtContents = new MyTextView(split);
  m_txtContents->setReadOnly(true);
  m_txtContents->setLineWrapMode(QPlainTextEdit::NoWrap);
  split->setStretchFactor(1, 1);
  layout->addWidget(split);

  // Created after both widgets, because SetReportRows and SetContentsText silently do nothing
  // while their widget is missing.
  m_pDlg = std::make_unique<CReportsSubmittedDlg>(this);
  m_pDlg->SetWnd(this);
  m_pDlg->LoadReportList();
  // Set before sorting is enabled, since enabling sorts at once by the current indicator: the list
  // starts in ascending Num order.
  m_tblReports->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
  m_tblReports->setSortingEnabled(true);
  SetContentsText(kNoReportSelectedText);
  // Connected last, so selection changes during the fill and first sort do not reach the logic.
  connect(m_tblReports, &QTableWidget::itemSelectionChanged, this, [this] { m_pDlg->ShowSelectedReport(); });
}

void WndReportsSubmitted::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndReportsSubmitted::SetReportRows(const std::vector<SUBMITTED_REPORT_MPC>& records) {
  if (!m_tblReports) return;
  const bool sorting = m_tblReports->isSortingEnabled();
  // With sorting on, setItem may move a row as soon as its sort cell is set. In descending Num
  // order, number 2 put in row 1 would jump to row 0, and its date, set next at row 1, would land
  // beside number 1.
  m_tblReports->setSortingEnabled(false);
  m_tblReports->setRowCount(static_cast<int>(records.size()));
  for (int row = 0; row < static_cast<int>(records.size()); ++row) {
    const SUBMITTED_REPORT_MPC& r = records[static_cast<size_t>(row)];
    auto* num = new QTableWidgetItem();
    // Stored as an integer rather than text, so the column sorts 9 before 10.
    num->setData(Qt::DisplayRole, row + 1);
    // Ties the cell to its record however the rows are sorted: with three records in descending
    // Num order, the top row still carries index 2.
    num->setData(kSubmittedIndexRole, row);
    auto* date = new SubmittedDateItem(QString::fromStdString(SubmittedReportDateText(r)));
    date->setData(kSubmittedIndexRole, row);
    date->setData(kSubmittedTimeRole, static_cast<qlonglong>(r.time));
    m_tblReports->setItem(row, 0, num);
    m_tblReports->setItem(row, 1, date);
  }
  // Restores the earlier state; if sorting was on, this also sorts the new rows by the header's
  // current column and order.
  m_tblReports->setSortingEnabled(sorting);
}

// Returns the position in the list given to SetReportRows, not the visible row, or -1 when nothing
// is selected. Row selection yields an item for each cell, so the smallest row is taken and its
// index read from the Num cell.
int WndReportsSubmitted::SelectedReportIndex() const {
  if (!m_tblReports) return -1;
  const QList<QTableWidgetItem*> selected = m_tblReports->selectedItems();
  if (selected.isEmpty()) return -1;
  int first = selected.front()->row();
  for (const QTableWidgetItem* item : selected) first = std::min(first, item->row());
  const QTableWidgetItem* cell = m_tblReports->item(first, 0);
  return cell ? cell->data(kSubmittedIndexRole).toInt() : -1;
}

void WndReportsSubmitted::SetContentsText(const std::string& text) {
  if (m_txtContents) m_txtContents->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
