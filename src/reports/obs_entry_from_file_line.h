// An observation read from an MPC 80-column or ADES PSV file as an entry of the observation list.
#pragma once

#include "reports/obs_file_line.h"
#include "reports/observation_entry.h"
#include "reports/observations_file.h"

// Fills out (cleared first) from the record: the designations (an 80-column number unpacked), the
// position and its texts, the magnitude and the time as both frames' start with no exposure; the
// entry has no motion, unknown rms values and the catalogue codes of `codes`; it is known when it
// has a number.
void ObservationFromFileLine(const OBS_FILE_LINE& line, const OBS_DEFAULT_CODES& codes, OBSERVATION_ENTRY& out);

// Whether the file starts with the version word of an observations file (0x1FFFF up to 0x2FFFF)
// rather than text.
bool IsObservationsObsFile(const std::string& path);
