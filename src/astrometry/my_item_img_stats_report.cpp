// Rows of the image statistics report's table.
#include "astrometry/my_item_img_stats_report.h"

#include <algorithm>
#include <cstdio>

namespace {

// Builds, prints and sorts the table's rows through one list that pairs a column name with a
// pointer to the row member holding its value. The constructor copies the numbers out of an
// IMG_STAT, and from then on cell texts and sorting read only the row's own copies. Item is an int
// and therefore stands outside the list, so each function that takes a column name handles it
// separately.
struct DoubleColumn {
  const char* name;
  double MyItemImgStatsReport::*field;
};

// The order here is the table's column order after Item. A new entry gets its heading, cell text
// and sorting without further code.
constexpr DoubleColumn kDoubleColumns[] = {
    {"x", &MyItemImgStatsReport::x},         {"y", &MyItemImgStatsReport::y},
    {"tRA", &MyItemImgStatsReport::tRA},     {"tDE", &MyItemImgStatsReport::tDE},
    {"cRA", &MyItemImgStatsReport::cRA},     {"cDE", &MyItemImgStatsReport::cDE},
    {"eRA", &MyItemImgStatsReport::eRA},     {"eDE", &MyItemImgStatsReport::eDE},
    {"MaxRes", &MyItemImgStatsReport::MaxRes}, {"tMag", &MyItemImgStatsReport::tMag},
    {"cMag", &MyItemImgStatsReport::cMag},   {"dMag", &MyItemImgStatsReport::dMag},
    {"adMag", &MyItemImgStatsReport::adMag}, {"Flux", &MyItemImgStatsReport::Flux},
    {"FWHM", &MyItemImgStatsReport::FWHM},   {"SNR", &MyItemImgStatsReport::SNR},
};

// Exact, case-sensitive match; null for "Item" as well as for unknown names.
const DoubleColumn* FindDoubleColumn(const std::string& column) {
  for (const DoubleColumn& c : kDoubleColumns) {
    if (column == c.name) return &c;
  }
  return nullptr;
}

}  // namespace

// stat is dereferenced at once and must not be null. Later changes to it, or a call of
// setItemData, leave the copied values as they are.
MyItemImgStatsReport::MyItemImgStatsReport(const IMG_STAT* stat, int item) : Item(item), m_pItemData(stat) {
  x = stat->ct_x;
  y = stat->ct_y;
  tRA = stat->tRA;
  tDE = stat->tDE;
  cRA = stat->cRA;
  cDE = stat->cDE;
  eRA = stat->eRA;
  eDE = stat->eDE;
  MaxRes = stat->MaxRes;
  tMag = stat->tMag;
  cMag = stat->cMag;
  dMag = stat->dMag;
  adMag = stat->adMag;
  Flux = stat->Flux;
  FWHM = stat->FWHM;
  SNR = stat->SNR_Obj;
}

const std::vector<std::string>& ImgStatsReportColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names = {"Item"};
    for (const DoubleColumn& c : kDoubleColumns) names.emplace_back(c.name);
    return names;
  }();
  return columns;
}

std::string ImgStatsReportCellText(const MyItemImgStatsReport& item, const std::string& column) {
  char text[64] = "";
  if (column == "Item") {
    std::snprintf(text, sizeof text, "%i", item.Item + 1);
  } else if (column == "x" || column == "y") {
    // This branch must precede the list lookup, which would also find x and y and print six
    // decimals. The cast cuts toward zero, so 12.9 shows as 12, while sorting still uses 12.9.
    std::snprintf(text, sizeof text, "%i", static_cast<int>(column == "x" ? item.x : item.y));
  } else if (const DoubleColumn* c = FindDoubleColumn(column)) {
    std::snprintf(text, sizeof text, "%f", item.*(c->field));
  }
  return text;
}

void SortImgStatsReportItems(std::vector<MyItemImgStatsReport>& items, const std::string& column, bool ascending) {
  if (column == "Item") {
    std::stable_sort(items.begin(), items.end(), [&](const MyItemImgStatsReport& a, const MyItemImgStatsReport& b) {
      return ascending ? a.Item < b.Item : b.Item < a.Item;
    });
    return;
  }
  // The column is resolved once before sorting, so the comparisons only follow a member pointer.
  const DoubleColumn* c = FindDoubleColumn(column);
  if (!c) return;
  std::stable_sort(items.begin(), items.end(), [&](const MyItemImgStatsReport& a, const MyItemImgStatsReport& b) {
    return ascending ? a.*(c->field) < b.*(c->field) : b.*(c->field) < a.*(c->field);
  });
}
