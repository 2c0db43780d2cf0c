// The set-up the review windows' track tables share.
#pragma once

#include <string>
#include <vector>

class MyTableView;

// One column per identifier (its header item shows it and carries it as Qt::UserRole data); whole
// rows selected, several at once; not editable; texts truncated at the tail; no row header; Menlo 11.
void SetUpReviewTable(MyTableView* table, const std::vector<std::string>& columnIds);
