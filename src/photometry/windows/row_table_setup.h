// The set-up the photometry windows' star tables share: named columns, whole-row selection, no
// editing, no row header.
#pragma once

#include <QAbstractItemView>
#include <initializer_list>

class MyTableView;

void SetUpRowTable(MyTableView* table, std::initializer_list<const char*> columns,
                   QAbstractItemView::SelectionMode mode);
