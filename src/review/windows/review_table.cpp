// The review windows' shared table set-up.
#include "review/windows/review_table.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include "ui/windows/my_table_view.h"

// Gives the review windows' tables one common look and builds the column of widgets that holds
// such a table. BuildReviewResultsColumn creates the label and table as children of the window,
// which therefore owns them, and passes the table through SetUpReviewTable; the returned pointers
// are for access only.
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
  // Where Menlo is not installed, the hint makes Qt look for another monospaced font.
  menlo.setStyleHint(QFont::Monospace);
  table->setFont(menlo);
}

ReviewResultsColumn BuildReviewResultsColumn(QWidget* window, QWidget* menuBar, const std::vector<std::string>& columnIds) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(4, 0, 4, 4);
  layout->setMenuBar(menuBar);
  ReviewResultsColumn column{new QLabel(window), nullptr};
  layout->addWidget(column.text);
  column.table = new MyTableView(window);
  SetUpReviewTable(column.table, columnIds);
  column.table->horizontalHeader()->setSectionsClickable(true);
  // Stretch 1 against the label's default 0 gives the table the extra height.
  layout->addWidget(column.table, 1);
  return column;
}
