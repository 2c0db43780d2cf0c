// The sort order of the review windows' tables.
#include "review/windows/review_table_sort.h"

#include <QHeaderView>

#include "ui/windows/my_table_view.h"

// Keeps the column and direction and mirrors them in the header's indicator; no rows are moved
// here.
bool ReviewTableSort::click(MyTableView* table, int column) {
  // Compared before m_iColumn is overwritten: from a new object, clicks on 2, 2, 5 return true,
  // false, true.
  m_bAscending = column == m_iColumn ? !m_bAscending : true;
  m_iColumn = column;
  show(table);
  return m_bAscending;
}

void ReviewTableSort::sortAscending(MyTableView* table, int column) {
  m_iColumn = column;
  m_bAscending = true;
  show(table);
}

void ReviewTableSort::show(MyTableView* table) const {
  table->horizontalHeader()->setSortIndicatorShown(true);
  table->horizontalHeader()->setSortIndicator(m_iColumn, m_bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
