// Checks on an expanded tile-compressed FITS file: the same bytes as funpack's output, and
// checksum cards that hold.
#pragma once

#include <string>

namespace testsupport {

// Both files hold the same bytes, except that the comments of the DATASUM cards and the whole
// CHECKSUM cards may differ: their comments carry the time they were written, and CHECKSUM sums
// the header with that time in it. DATASUM values must agree.
void ExpectSameExpandedFile(const std::string& ours, const std::string& theirs, const std::string& label);

// Every HDU of the file carries a CHECKSUM and DATASUM that hold for its bytes.
void ExpectValidChecksums(const std::string& path);

}  // namespace testsupport
