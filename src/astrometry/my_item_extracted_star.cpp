// Rows of the star-extraction table.
#include "astrometry/my_item_extracted_star.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The sort value of a column; false for an unknown column.
bool ColumnValue(const MyItemExtractedStar& item, const std::string& column, double* value) {
  // Every column is widened to double, the int ones without loss, so one comparator can sort them
  // all.
  if (column == "Num") *value = item.Num;
  else if (column == "Flux") *value = item.Flux;
  else if (column == "Sat") *value = item.Sat;
  else if (column == "PSF") *value = item.PSF;
  else if (column == "Sky") *value = item.Sky;
  else if (column == "X") *value = item.X;
  else if (column == "Y") *value = item.Y;
  else return false;
  return true;
}

}  // namespace

// The list is built on the first call and then shared, so the returned reference stays valid until
// the program ends.
const std::vector<std::string>& ExtractedStarColumns() {
  static const std::vector<std::string> columns = {"Num", "Flux", "Sat", "PSF", "Sky", "X", "Y"};
  return columns;
}

// Each row points at its element of stars, so the list must outlive the rows and must not move its
// elements while they are in use.
std::vector<MyItemExtractedStar> MakeExtractedStarItems(const ExtractedStarList& stars) {
  std::vector<MyItemExtractedStar> items;
  items.reserve(stars.size());
  for (const EXTRACTED_STAR& star : stars) {
    MyItemExtractedStar item;
    item.star = &star;
    // The size is read before the push, so the first star gets 0 and the rank equals the row's
    // index.
    item.Num = static_cast<int>(items.size());
    item.Flux = star.flux;
    // Sat and PSF are flags of 1 or 0, so sorting by them forms two groups.
    item.Sat = star.refineX > 0 ? 1 : 0;
    item.PSF = star.psfFitted > 0 ? 1 : 0;
    item.Sky = star.sky;
    item.X = star.x;
    item.Y = star.y;
    items.push_back(item);
  }
  return items;
}

std::string ExtractedStarCellText(const MyItemExtractedStar& item, const std::string& column) {
  char text[64] = "";
  if (column == "Num") std::snprintf(text, sizeof text, "%i", item.Num + 1);
  else if (column == "Flux") std::snprintf(text, sizeof text, "%i", item.Flux);
  else if (column == "Sat") std::snprintf(text, sizeof text, "%i", item.Sat);
  else if (column == "PSF") std::snprintf(text, sizeof text, "%i", item.PSF);
  else if (column == "Sky") std::snprintf(text, sizeof text, "%.1f", item.Sky);
  else if (column == "X") std::snprintf(text, sizeof text, "%.2f", item.X);
  else if (column == "Y") std::snprintf(text, sizeof text, "%.2f", item.Y);
  // The buffer starts empty, so a column that matches no branch gives an empty string.
  return text;
}

void SortExtractedStarItems(std::vector<MyItemExtractedStar>& items, const std::string& column, bool ascending) {
  double probe = 0;
  // The name is tested once on the first row, which is why the comparator can ignore ColumnValue's
  // result. The empty check must come first because front() needs an element.
  if (items.empty() || !ColumnValue(items.front(), column, &probe)) return;
  std::stable_sort(items.begin(), items.end(), [&](const MyItemExtractedStar& a, const MyItemExtractedStar& b) {
    double va = 0, vb = 0;
    ColumnValue(a, column, &va);
    ColumnValue(b, column, &vb);
    // Descending order swaps the operands instead of negating the result, so equal values still
    // compare false both ways and keep their order. Sat values 1, 0, 1 sorted descending give the
    // old rows 0, 2, 1.
    return ascending ? va < vb : vb < va;
  });
}
