// Reading the summary fields of a TLE store item from a TLE text file (an optional name line,
// line 1 and line 2, in any line-end convention).
#pragma once

#include <string>

#include "satellites/my_tle_list_item.h"

// Fills the catalogue text, designator, name, the four main elements and the epoch of item from
// the file at path; with clear set the item is zeroed first. True when both element lines were
// found; false for a missing file, a file without both lines, or a line 2 whose inclination,
// node, eccentricity and mean motion are all 0 (reading stops there).
bool ReadTLEFile(const std::string& path, MY_TLE_LIST_ITEM* item, bool clear);
