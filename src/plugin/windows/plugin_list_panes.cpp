// The panes the plug-in manager and download windows share.
#include "plugin/windows/plugin_list_panes.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"

// Builds the widgets of a list window and ties the table's signals to the two callbacks. A header
// click is turned from a section number into a column name, and a selection change into a row
// number through FirstSelectedRow, so callers need not handle Qt's signals. A right click selects
// its row before the menu opens, so the menu's actions can go by the selection.
PluginListPanes BuildPluginListPanes(MyWindow* window, std::span<const char* const> columns,
                                     std::function<void(const std::string& column)> onSort,
                                     std::function<void(int row)> onSelect) {
  PluginListPanes panes;
  panes.menuBar = new MyMenuBarView(window);
  auto* layout = AddMenuBarColumn(window, panes.menuBar);
  panes.table = new QTableWidget(window);
  SetUpListTable(panes.table, columns);
  panes.table->setSelectionMode(QAbstractItemView::SingleSelection);
  panes.table->horizontalHeader()->setSectionsClickable(true);
  panes.table->setContextMenuPolicy(Qt::CustomContextMenu);
  // The stretch factors, 3 here and 2 for the text, share the height below the menu bar: of 500
  // pixels the table gets about 300.
  layout->addWidget(panes.table, 3);
  panes.contextMenu = new QMenu(panes.table);
  QTableWidget* table = panes.table;
  QMenu* menu = panes.contextMenu;
  QObject::connect(table, &QWidget::customContextMenuRequested, table, [table, menu](const QPoint& at) {
    // The position is in viewport coordinates, as rowAt expects; below the last row it gives -1
    // and no menu opens.
    const int row = table->rowAt(at.y());
    if (row < 0) return;
    table->selectRow(row);
    menu->popup(table->viewport()->mapToGlobal(at));
  });
  // Copied into strings the handler owns, because the caller's span may be gone when a header is
  // clicked.
  const std::vector<std::string> names(columns.begin(), columns.end());
  QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table,
                   [names, onSort = std::move(onSort)](int section) {
                     if (section >= 0 && section < static_cast<int>(names.size())) onSort(names[static_cast<size_t>(section)]);
                   });
  QObject::connect(table, &QTableWidget::itemSelectionChanged, table,
                   [table, onSelect = std::move(onSelect)] { onSelect(FirstSelectedRow(table)); });
  panes.text = new MyTextView(window);
  layout->addWidget(panes.text, 2);
  window->resize(640, 480);
  return panes;
}

int FirstSelectedRow(const QTableWidget* table) {
  const std::vector<int> rows = SelectedListRows(table);
  return rows.empty() ? -1 : rows.front();
}
