// The panes the plug-in manager and download windows share: the in-window menu bar on top, the
// plug-in table with its context menu, and the text view below; with the table's refill from the
// rows of the logic and the first selected row.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/windows/list_table.h"

class MyMenuBarView;
class MyTextView;
class MyWindow;

struct PluginListPanes {
  MyMenuBarView* menuBar = nullptr;
  QTableWidget* table = nullptr;
  QMenu* contextMenu = nullptr;  // filled by the window; opened by a right click on a row
  MyTextView* text = nullptr;
};

// Lays the panes out in the window: menu bar, table with these columns, text view. A click on a
// column's header calls onSort with the column's name; a change of selection calls onSelect with
// the first selected row (-1 for none).
PluginListPanes BuildPluginListPanes(MyWindow* window, std::span<const char* const> columns,
                                     std::function<void(const std::string& column)> onSort,
                                     std::function<void(int row)> onSelect);
// The first selected row; -1 without a selection.
int FirstSelectedRow(const QTableWidget* table);

// Refills the table with one row per item, the columns' texts in order.
template <class Item>
void FillPluginTable(QTableWidget* table, const std::vector<Item>& items) {
  if (!table) return;
  table->clearSelection();
  table->setRowCount(static_cast<int>(items.size()));
  for (size_t row = 0; row < items.size(); ++row) {
    std::vector<std::string> cells;
    for (const char* column : Item::kColumns) cells.push_back(items[row].Text(column));
    SetListRow(table, static_cast<int>(row), cells);
  }
}
