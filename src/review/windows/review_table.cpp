// The review windows' shared table set-up.
#include "review/windows/review_table.h"

#include <QFont>
#include <QHeaderView>
#include <QTableWidgetItem>

#include "ui/windows/my_table_view.h"

void SetUpReviewTable(MyTableView* table, const std::vector<std::string>& columnIds) {
  table->setColumnCount(static_cast<int>(columnIds.size()));
  for (size_t c = 0; c < columnIds.size(); ++c) {
    const QString id = QString::fromStdString(columnIds[c]);
    auto* header = new QTableWidgetItem(id);
    header->setData(Qt::UserRole, id);
    table->setHorizontalHeaderItem(static_cast<int>(c), header);
  }
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setTextElideMode(Qt::ElideRight);
  table->verticalHeader()->setVisible(false);
  QFont menlo("Menlo", 11);
  menlo.setStyleHint(QFont::Monospace);
  table->setFont(menlo);
}
