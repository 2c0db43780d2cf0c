// Read-only list tables.
#include "core/windows/list_table.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QTableWidget>
#include <algorithm>

// Fills QTableWidget lists and turns row selections into row numbers and back. Set-up comes first,
// because filling and selecting read the column count back from the table. Both ways of filling
// make their cells through MakeListCell, so all cells get the same flags.
void SetUpListTable(QTableWidget* table, std::span<const char* const> columns) {
  table->setColumnCount(static_cast<int>(columns.size()));
  QStringList headers;
  for (const char* column : columns) headers << column;
  table->setHorizontalHeaderLabels(headers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setTextElideMode(Qt::ElideRight);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
}

QTableWidgetItem* MakeListCell(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

void SetListRow(QTableWidget* table, int row, std::span<const std::string> cells) {
  // The row must already exist, as setItem adds none; the table takes ownership of each cell.
  for (size_t column = 0; column < cells.size(); ++column) {
    table->setItem(row, static_cast<int>(column), MakeListCell(cells[column]));
  }
}

std::vector<int> SelectedListRows(const QTableWidget* table) {
  std::vector<int> rows;
  if (!table || !table->selectionModel()) return rows;
  for (const QModelIndex& index : table->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model does not promise ascending order: choosing row 5, then row 2, must still
  // give 2, 5.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void SelectListRows(QTableWidget* table, const std::vector<int>& rows) {
  if (!table || !table->selectionModel()) return;
  // The select call below only adds to the selection, so the old one has to go first.
  table->clearSelection();
  QItemSelection selection;
  for (const int row : rows) {
    if (row < 0 || row >= table->rowCount()) continue;
    // The range spans the first to the last column because selectedRows reports only rows selected
    // in full.
    selection.select(table->model()->index(row, 0), table->model()->index(row, table->columnCount() - 1));
  }
  table->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void FillListTable(QTableWidget* table, size_t rowCount, const std::function<std::string(size_t row, int column)>& cell) {
  // Deletes the old cells but keeps the column headers.
  table->clearContents();
  table->setRowCount(static_cast<int>(rowCount));
  for (size_t row = 0; row < rowCount; ++row)
    for (int column = 0; column < table->columnCount(); ++column)
      table->setItem(static_cast<int>(row), column, MakeListCell(cell(row, column)));
}

int ListColumnOf(std::span<const char* const> columns, const std::string& identifier) {
  for (size_t c = 0; c < columns.size(); ++c) {
    // Compares text, not pointers; with duplicate titles the first one wins.
    if (identifier == columns[c]) return static_cast<int>(c);
  }
  return -1;
}
