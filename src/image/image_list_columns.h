// The image list table's columns: identifiers in order, cell texts and alignment.
#pragma once

#include <string>
#include <vector>

struct IMG_MGR_ENTRY;

// "Num", "Path", ..., "EPH_IN_FOV", in table order.
const std::vector<std::string>& ImageListColumnIds();
// The cell text of the entry in that column; every "EPH_" column shows "---" without an
// ephemeris line; an unknown column gives "".
std::string ImageListCellText(const IMG_MGR_ENTRY& entry, const std::string& column);
// Whether the column's cells are centred.
bool IsImageListColumnCentred(const std::string& column);
