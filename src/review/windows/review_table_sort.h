// ReviewTableSort, the sort order a review table's header shows: a click on a column's header
// sorts by it ascending, a second click on the same column reverses the order.
#pragma once

class MyTableView;

class ReviewTableSort {
 public:
  // Takes a click on that column's header and shows the order there; true for ascending.
  bool click(MyTableView* table, int column);
  // Sorts by that column ascending and shows it.
  void sortAscending(MyTableView* table, int column);

 private:
  void show(MyTableView* table) const;

  int m_iColumn = -1;
  bool m_bAscending = true;
};
