// The shared set-up of the photometry windows' star tables.
#include "photometry/windows/row_table_setup.h"

#include <QHeaderView>
#include <QStringList>

#include "ui/windows/my_table_view.h"

// Gives a table one column per name, in the order passed, and makes it a read-only list whose
// clicks select whole rows. The caller chooses the selection mode and adds the rows.
void SetUpRowTable(MyTableView* table, std::initializer_list<const char*> columns,
                   QAbstractItemView::SelectionMode mode) {
  QStringList headers;
  for (const char* c : columns) headers << c;
  // The columns must exist before the labels are set, because QTableWidget ignores labels beyond
  // its column count.
  table->setColumnCount(static_cast<int>(headers.size()));
  table->setHorizontalHeaderLabels(headers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(mode);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
}
