// Reading an observation file of either form, MPC 80-column or ADES PSV.
#pragma once

#include <string>

#include "reports/obs_file_line.h"

// Reads the file as MPC 80-column lines when any line is one, else as ADES PSV when it has a valid
// header; the records are appended in file order. False when it is neither or cannot be read.
bool ReadObservationFile(const std::string& path, ObsFileLineList& list);
