// The dataset navigator's table rows.
#include "automation/my_item_dataset_navigator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "automation/dataset_nav_entry.h"
#include "core/time_utils.h"

namespace {

// Turns navigator records into table rows, and rows into cell texts, a sort order and a status
// colour. A number the record lacks becomes -1 in the row; the cell text shows it as dashes while
// sorting still compares it as a number. Column identifiers choose the branch in both places, so a
// new column needs a case in each. A row points back to its record, which must outlive any use of
// that pointer.
std::string FormatNavCell(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

const std::vector<std::string>& DatasetNavigatorColumns() {
  static const std::vector<std::string> columns = {"No",   "Path",   "Date",  "Status", "ProcTime",
                                                   "FWHM", "LimMag", "Known", "Unknown"};
  return columns;
}

std::string DatasetNavigatorCellText(const MyItemDatasetNavigator& item, const std::string& column) {
  if (column == "No") return std::to_string(item.No + 1);
  if (column == "Path") return item.Path;
  if (column == "Date") return item.Date;
  if (column == "Status") return item.Status;
  // A time of zero is a real value and shows as "0.00", whereas zero for FWHM or LimMag counts as
  // unknown and shows dashes.
  if (column == "ProcTime") return item.ProcTime >= 0 ? FormatNavCell("%.2f", item.ProcTime) : "---";
  if (column == "FWHM") return item.FWHM > 0 ? FormatNavCell("%.2f", item.FWHM) : "---";
  if (column == "LimMag") return item.LimMag > 0 ? FormatNavCell("%.1f", item.LimMag) : "---";
  if (column == "Known") return item.Known >= 0 ? std::to_string(item.Known) : "---";
  if (column == "Unknown") return item.Unknown >= 0 ? std::to_string(item.Unknown) : "---";
  return "";
}

MyItemDatasetNavigator MakeDatasetNavigatorItem(DATASET_NAV_ENTRY& e, int no) {
  MyItemDatasetNavigator item;
  item.No = no;
  item.Path = e.path;
  item.Date = "---";
  if (e.hasDateObs) {
    int y, mo, d, h, mi, s;
    // Flooring goes to the earlier second for times before 1970 too: -0.5 gives -1, where a plain
    // cast would give 0.
    SplitUnixTime(static_cast<int64_t>(std::floor(e.dateObs)), &y, &mo, &d, &h, &mi, &s);
    char text[64];
    std::snprintf(text, sizeof text, "%i-%02i-%02i %02i:%02i", y, mo, d, h, mi);
    item.Date = text;
  }
  item.Status = e.status == 2 ? "Reviewed" : e.status == 1 ? "Ready" : "---";
  // Seconds become minutes here: 90 gives 1.5, shown as "1.50".
  item.ProcTime = e.hasProcTime ? e.procTime / 60.0 : -1;
  item.FWHM = e.hasFwhm ? e.fwhm : -1;
  item.LimMag = e.hasLimMag ? e.limMag : -1;
  item.Known = e.knownValid ? e.knownCount : -1;
  item.Unknown = e.unknownValid ? e.unknownCount : -1;
  item.data = &e;
  return item;
}

void SortDatasetNavigatorItems(std::vector<MyItemDatasetNavigator>& items, const std::string& column) {
  auto number = [&column](const MyItemDatasetNavigator& i) -> double {
    if (column == "No") return i.No;
    if (column == "ProcTime") return i.ProcTime;
    if (column == "FWHM") return i.FWHM;
    if (column == "LimMag") return i.LimMag;
    if (column == "Known") return i.Known;
    return i.Unknown;
  };
  // Dates can be compared as text because month, day, hour and minute are zero-padded and run from
  // largest unit to smallest. "---" sorts ahead of them, as '-' comes before the digits.
  const bool text = column == "Path" || column == "Date" || column == "Status";
  std::stable_sort(items.begin(), items.end(), [&](const MyItemDatasetNavigator& a, const MyItemDatasetNavigator& b) {
    if (text) return DatasetNavigatorCellText(a, column) < DatasetNavigatorCellText(b, column);
    // Unknown numbers are -1 and so come first.
    return number(a) < number(b);
  });
}

unsigned DatasetNavigatorStatusColour(const std::string& status) {
  if (status == "Ready") return (226u << 16) | (247u << 8) | 115u;
  if (status == "Reviewed") return (115u << 16) | (247u << 8) | 124u;
  return (196u << 16) | (196u << 8) | 196u;
}
