// The table of matching small-body records that a JPL Horizons reply gives instead of an
// ephemeris when the target is ambiguous.
#pragma once

#include <string>
#include <vector>

struct JPL_RECORD {
  char recordNumber[40];   // as it stands in the reply, blanks included
  char epochYear[40];
  char primaryDesig[40];
};
static_assert(sizeof(JPL_RECORD) == 120);

// Appends the records of the reply's table: the header holds "Record #  Epoch-yr", "Epoch-yr" and
// "Primary Desig" (any letter case) and gives their columns; rows of dashes are skipped; a line of
// at most 9 characters ends the table. A missing file or no header gives nothing.
void ReadRecordTable(const std::string& replyPath, std::vector<JPL_RECORD>& list);
