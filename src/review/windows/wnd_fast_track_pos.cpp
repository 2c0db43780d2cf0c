// The Z.A.Z.O. track positions window.
#include "review/windows/wnd_fast_track_pos.h"

#include <QHeaderView>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/window_catalog.h"
#include "review/windows/review_table.h"

namespace {

// Shows the logic's track positions in a table and reports the user's row selection back.
// ReloadTable copies the rows from CFastTrackPosDlg into the cells; onTableSelectionChanged sends
// the selected row numbers the other way. Reloading keeps its own selection changes from the
// logic, so only later ones reach it.
const char* const kFastTrackPosColumns[] = {"Img", "X", "Y", "DateObs"};

// Formats one double with a printf format; "%.0f" shows 12.7 as "13".
QString FastPosNumber(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return QString(text);
}

}  // namespace

WndFastTrackPos::WndFastTrackPos(std::string windowNibName, std::unique_ptr<FastTrackPosHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFastTrackPos::~WndFastTrackPos() {
  // The view is detached first, so the logic cannot call back into a window that is going away
  // while it is being destroyed.
  if (m_pDlg) m_pDlg->SetView(nullptr);
  m_pDlg.reset();
}

void WndFastTrackPos::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(380, 220);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 4, 4, 4);
  m_table = new MyTableView(w);
  SetUpReviewTable(m_table, {std::begin(kFastTrackPosColumns), std::end(kFastTrackPosColumns)});
  layout->addWidget(m_table, 1);
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { onTableSelectionChanged(); });

  m_pDlg = std::make_unique<CFastTrackPosDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
}

void WndFastTrackPos::doClose() {
  if (m_pDlg) m_pDlg->SetView(nullptr);
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndFastTrackPos::ReloadTable() {
  if (!m_table || !m_pDlg) return;
  // The flag and the signal blocker both keep the clearing of the selection below from reaching
  // OnSelectionChanged as if the user had done it.
  m_bReloading = true;
  QSignalBlocker blocker(m_table);
  m_table->clearSelection();
  const std::vector<FAST_TRACK_POS_ROW>& rows = m_pDlg->GetRows();
  // Rows beyond the new count are removed with their items; setItem replaces the items of those
  // that stay.
  m_table->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const FAST_TRACK_POS_ROW& row = rows[static_cast<size_t>(r)];
    m_table->setItem(r, 0, new QTableWidgetItem(QString::number(row.img)));
    m_table->setItem(r, 1, new QTableWidgetItem(FastPosNumber("%.0f", row.x)));
    m_table->setItem(r, 2, new QTableWidgetItem(FastPosNumber("%.0f", row.y)));
    m_table->setItem(r, 3, new QTableWidgetItem(QString::fromStdString(row.dateObs)));
  }
  m_bReloading = false;
}

void WndFastTrackPos::onTableSelectionChanged() {
  if (m_bReloading || !m_pDlg || !m_table) return;
  std::vector<int> rows;
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model promises no row order, so rows picked as 5, then 2, are passed as 2, 5.
  std::sort(rows.begin(), rows.end());
  m_pDlg->OnSelectionChanged(rows);
}
