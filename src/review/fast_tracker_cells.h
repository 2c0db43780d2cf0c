// What the Z.A.Z.O. results table shows: the column identifiers in table order, each cell's text
// and the order of two rows by a column.
#pragma once

#include <string>

#include "review/fast_tracker_row.h"

// Every column in table order.
const FastTrackerColumn* FastTrackerColumns(int* count);
// "Num", "Speed", ... "Distance".
const char* FastTrackerColumnId(FastTrackerColumn column);
// The text of a cell ("---" where the row has no value).
std::string FastTrackerCellText(const FAST_TRACKER_ROW& row, FastTrackerColumn column);
// Orders two rows by a column: numbers by value, texts by byte order. -1, 0 or 1.
int CompareFastTrackerRows(const FAST_TRACKER_ROW& a, const FAST_TRACKER_ROW& b, FastTrackerColumn column);
