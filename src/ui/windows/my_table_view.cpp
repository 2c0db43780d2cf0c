// The list table and its cell helpers.
#include "ui/windows/my_table_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

// Extends a row-selecting table with arrow key handlers and a context menu, and reads or writes
// cell text without creating cells.
MyTableView::MyTableView(QWidget* parent) : QTableWidget(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
}

void MyTableView::keyPressEvent(QKeyEvent* event) {
  // The handler runs before the table moves its current cell, so it sees the position from before
  // the key.
  if (event->key() == Qt::Key_Left && m_blockLeftArrow) m_blockLeftArrow();
  if (event->key() == Qt::Key_Right && m_blockRightArrow) m_blockRightArrow();
  QTableWidget::keyPressEvent(event);
}

QMenu* MyTableView::menuForEvent(const QPoint& pos) {
  const int row = rowAt(pos.y());
  if (row < 0) return nullptr;
  // A right click inside a multiple selection keeps it, so the menu can act on all those rows.
  if (!selectionModel()->isRowSelected(row, QModelIndex())) {
    clearSelection();
    selectRow(row);
  }
  // Null as well when no menu was set or the menu has been destroyed, as QPointer clears itself;
  // contextMenuEvent then falls back to the base class.
  return m_menu;
}

void MyTableView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = menuForEvent(event->pos());
  if (!menu) {
    QTableWidget::contextMenuEvent(event);
    return;
  }
  menu->exec(event->globalPos());
}

std::string GetTableCellText(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
  return item ? item->text().toStdString() : std::string();
}

void SetTableCellText(QTableWidget* table, int row, int column, const char* text) {
  QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
  if (item) item->setText(QString::fromUtf8(text ? text : ""));
}
