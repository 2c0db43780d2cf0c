// Readers of the R.D.E. and U.K. fixed-column satellite observation files into OBS_FILE_LINE
// records (international designation, station, UTC calendar time, J2000 position, magnitude).
#pragma once

#include <string>

#include "reports/obs_file_line.h"

// Appends each observation of an R.D.E. file (day lines, station headers, observation lines);
// false only when the file cannot be read.
bool ReadRDEFile(const std::string& path, ObsFileLineList& list);
// Appends each observation of a U.K. file (lines of 50 characters or more with position format
// 1, 2 or 3 in column 34); false only when the file cannot be read.
bool ReadUKFile(const std::string& path, ObsFileLineList& list);
// The piece letters of an international designation: 1-26 "A"-"Z", then base 26 with "A" as
// the first digit ("AA" for 27), at most three letters, padded with blanks to three; three
// blanks for 0 or less.
std::string PieceLetters(int piece);
