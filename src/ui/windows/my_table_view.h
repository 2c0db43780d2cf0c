// MyTableView, the list table: optional handlers for the Left and Right arrow keys, and a context
// menu that acts on the row that was clicked; with the two helpers that read and write a cell's text.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>



class MyTableView : public QTableWidget {
  Q_OBJECT

 public:
  explicit MyTableView(QWidget* parent = nullptr);

  // Handlers of the arrow keys (an empty one clears it); the keys still move within the table.
  void setBlockLeftArrow(std::function<void()> handler) { m_blockLeftArrow = std::move(handler); }
  void setBlockRightArrow(std::function<void()> handler) { m_blockRightArrow = std::move(handler); }
  // The table's own context menu (not owned).
  void setMenu(QMenu* menu) { m_menu = menu; }
  QMenu* menu() const { return m_menu; }
  // The menu for a right click at pos (viewport coordinates): null where there is no row, else the
  // table's menu, after making the clicked row the only selected one unless it was selected.
  QMenu* menuForEvent(const QPoint& pos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::function<void()> m_blockLeftArrow;
  std::function<void()> m_blockRightArrow;
  QPointer<QMenu> m_menu;
};

// The text of the cell at (row, column) as UTF-8; empty when the table has no such cell.
std::string GetTableCellText(const QTableWidget* table, int row, int column);
// Sets the text of the existing cell at (row, column); nothing when the table has no such cell.
void SetTableCellText(QTableWidget* table, int row, int column, const char* text);
