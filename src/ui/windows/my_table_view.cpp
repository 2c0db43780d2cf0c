// The list table and its cell helpers.
#include "ui/windows/my_table_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <cstring>

MyTableView::MyTableView(QWidget* parent) : QTableWidget(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
}

void MyTableView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left && m_blockLeftArrow) m_blockLeftArrow();
  if (event->key() == Qt::Key_Right && m_blockRightArrow) m_blockRightArrow();
  QTableWidget::keyPressEvent(event);
}

QMenu* MyTableView::menuForEvent(const QPoint& pos) {
  const int row = rowAt(pos.y());
  if (row < 0) return nullptr;
  if (!selectionModel()->isRowSelected(row, QModelIndex())) {
    clearSelection();
    selectRow(row);
  }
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

char* GetTableCellText(const QTableWidget* table, int row, int column, char* out, size_t outSize) {
  if (!out || outSize == 0) return out;
  out[0] = '\0';
  const QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
  if (!item) return out;
  const QByteArray text = item->text().toUtf8();
  size_t n = std::min(static_cast<size_t>(text.size()), outSize - 1);
  // Never end inside a multi-byte character.
  while (n > 0 && n < static_cast<size_t>(text.size()) && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, text.constData(), n);
  out[n] = '\0';
  return out;
}

void SetTableCellText(QTableWidget* table, int row, int column, const char* text) {
  QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
  if (item) item->setText(QString::fromUtf8(text ? text : ""));
}
