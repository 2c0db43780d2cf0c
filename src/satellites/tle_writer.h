// Writing two-line element text: the checksum column, line 2 rewritten from fitted elements, and
// both lines of an initial TLE with the fixed values of the fields observations cannot give.
#pragma once

#include <string>

#include "satellites/initial_tle_work.h"
#include "satellites/tle_record.h"

// Writes the checksum digit into column 69 and ends the line there (69 characters). A line
// shorter than 68 characters is padded with blanks first.
void ComputeTLEChecksum(std::string* line);

// Keeps the first eight characters of line2 (line number and satellite number) and rewrites the
// rest from the record's elements, with a new checksum. Line 1 is not touched.
void WriteTLE(const TLE_RECORD& tle, std::string* line2);

// Writes both lines of the work record's elements into its output lines: epoch, satellite
// number and elements from the record; designator "0000000", drag terms and counters fixed.
void WriteInitialTLE(INITIAL_TLE_WORK* work);
