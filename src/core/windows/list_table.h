// Read-only list tables: whole-row multiple selection, one header per column, cells of plain text
// cut at the tail; and the rows selected, ascending.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

// Sets up the table with these column titles.
void SetUpListTable(QTableWidget* table, std::span<const char* const> columns);
// A selectable, non-editable cell with that UTF-8 text.
QTableWidgetItem* MakeListCell(const std::string& text);
// Fills the row's cells with the texts, from the first column on.
void SetListRow(QTableWidget* table, int row, std::span<const std::string> cells);
std::vector<int> SelectedListRows(const QTableWidget* table);
// The index of the column identifier among the columns; -1 for none.
int ListColumnOf(std::span<const char* const> columns, const std::string& identifier);
// Selects exactly these whole rows; rows outside the table are passed over.
void SelectListRows(QTableWidget* table, const std::vector<int>& rows);
// Replaces the table's rows by rowCount rows of the table's columns, each cell's text from
// cell(row, column).
void FillListTable(QTableWidget* table, size_t rowCount, const std::function<std::string(size_t row, int column)>& cell);
