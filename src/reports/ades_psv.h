// Observation files in the pipe-separated form of ADES (PSV): the header's column map and the
// data lines.
#pragma once

#include <cstdint>
#include <string>

#include "reports/obs_file_line.h"

// The column codes of an ADES header: 6000 + the zero-based column index of each known column, or
// 0 when the header lacks it.
struct ADESColumns {
  int32_t permID, provID, trkSub, stn, obsTime, ra, dec, mag, pos1, pos2, pos3, notes, remarks,
      logSNR, band;
};

// Clears columns and fills them from a header line (names separated by "|", trimmed, compared
// without regard to case; the line ends at NUL, CR or LF). True when the map is valid: obsTime and
// at least one of permID, provID and trkSub are present.
bool ParseADESHeader(const char* text, ADESColumns& columns);
// Fills record (zero-filled first) from a data line. True when the line holds an observation time
// with a year from 1800 to 3000 and a month from 1 to 12; the record then also gets its
// designation field, marks and notes.
bool ParseADESLine(const char* text, const ADESColumns& columns, OBS_FILE_LINE& record);
// True when a line that does not begin with "#" or "!" is a valid header.
bool IsADESPSVFile(const std::string& path);
// Appends every data line of the file that holds an observation, in file order. False when the
// file cannot be read or holds no valid header.
bool ReadADESPSVFile(const std::string& path, ObsFileLineList& list);
