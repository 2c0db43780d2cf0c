// Observation files of MPC 80-column lines: recognising, reading and writing them.
#pragma once

#include <string>

#include "reports/obs_file_line.h"

// True when any line of the file is an MPC first line; false when it cannot be read.
bool IsMPC80File(const std::string& path);
// Appends the file's observations in file order. Lines that are not observations are skipped; a
// satellite, roving or radar observation takes the next line as its second line and is dropped
// when that line is missing or carries another designation. False only when the file cannot be
// read.
bool ReadMPC1992File(const std::string& path, ObsFileLineList& list);
// With writeLines, writes every record of the list as its line(s) (WriteMPC80Line), after the
// file's present content when appending, else in place of it. Without writeLines an existing file
// stays as it is when appending and is emptied otherwise. The file is replaced through a temporary
// file; false when that fails.
bool WriteMPC1992File(const std::string& path, const ObsFileLineList& list, bool append,
                      bool writeLines, bool replaceDesignation, const char* designation);
