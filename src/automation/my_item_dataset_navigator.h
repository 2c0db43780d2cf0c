// MyItemDatasetNavigator, one row of the dataset navigator's table, and the texts of its cells.
#pragma once

#include <string>
#include <vector>

struct DATASET_NAV_ENTRY;

struct MyItemDatasetNavigator {
  int No = 0;  // 0-based
  std::string Path;
  std::string Date;
  std::string Status;
  double ProcTime = -1;  // minutes
  double FWHM = -1;
  double LimMag = -1;
  int Known = -1;
  int Unknown = -1;
  DATASET_NAV_ENTRY* data = nullptr;  // not owned
};

// The column identifiers in table order.
const std::vector<std::string>& DatasetNavigatorColumns();
// The text of a column's cell.
std::string DatasetNavigatorCellText(const MyItemDatasetNavigator& item, const std::string& column);
// The row built from a record ("---" where a value is unknown).
MyItemDatasetNavigator MakeDatasetNavigatorItem(DATASET_NAV_ENTRY& entry, int no);
// Orders the rows ascending by a column (numbers as numbers, texts as texts); stable.
void SortDatasetNavigatorItems(std::vector<MyItemDatasetNavigator>& items, const std::string& column);
// The status cell's background: 0xRRGGBB.
unsigned DatasetNavigatorStatusColour(const std::string& status);
