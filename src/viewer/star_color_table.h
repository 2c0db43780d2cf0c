// The table of display colours of stars by their B-V colour index and its nearest-value look-up.
#pragma once

#include <cstdint>
#include <vector>

struct STAR_COLOR_ENTRY {
  double bv;
  uint32_t color;  // 0x00RRGGBB
};

// Appends the 49 entries from B-V -0.40 to +2.00 in steps of 0.05, ascending.
void BuildStarColorTable(std::vector<STAR_COLOR_ENTRY>& table);
// The table of BuildStarColorTable, built once.
const std::vector<STAR_COLOR_ENTRY>& StarColorTable();
// The colour of the entry nearest to bv (the first one on a tie); 0 for an empty table.
uint32_t LookupStarColor(const std::vector<STAR_COLOR_ENTRY>& table, double bv);
