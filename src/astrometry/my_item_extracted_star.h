// MyItemExtractedStar, one row of the star-extraction table, with the texts of its cells and the
// sort of the rows by a column.
#pragma once

#include <string>
#include <vector>

#include "astrometry/extracted_star.h"

struct MyItemExtractedStar {
  const EXTRACTED_STAR* star = nullptr;  // not owned
  int Num = 0;                           // 0-based extraction rank
  int Flux = 0;
  int Sat = 0;
  int PSF = 0;
  double Sky = 0;
  double X = 0;
  double Y = 0;
};

// The column identifiers, in table order.
const std::vector<std::string>& ExtractedStarColumns();
// One row per star in list order.
std::vector<MyItemExtractedStar> MakeExtractedStarItems(const ExtractedStarList& stars);
// The cell text of the column ("Num" is shown 1-based); empty for an unknown column.
std::string ExtractedStarCellText(const MyItemExtractedStar& item, const std::string& column);
// Stable sort by the column's value; an unknown column leaves the order.
void SortExtractedStarItems(std::vector<MyItemExtractedStar>& items, const std::string& column, bool ascending);
