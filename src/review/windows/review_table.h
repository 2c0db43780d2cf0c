// The set-up the review windows' track tables share.
#pragma once

#include <string>
#include <vector>

class MyTableView;
class QLabel;
class QWidget;

// One column per identifier (its header item shows it and carries it as Qt::UserRole data); whole
// rows selected, several at once; not editable; texts truncated at the tail; no row header; Menlo 11.
void SetUpReviewTable(MyTableView* table, const std::vector<std::string>& columnIds);

// The column of a track-results window: no top margin, the menu bar, a line of text, then a table
// of these columns (set up as above) with clickable headers, which takes the spare height.
struct ReviewResultsColumn {
  QLabel* text;
  MyTableView* table;
};
ReviewResultsColumn BuildReviewResultsColumn(QWidget* window, QWidget* menuBar, const std::vector<std::string>& columnIds);
